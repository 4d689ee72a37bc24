#pragma once

#include <QString>

// Where the program keeps what it remembers. Every location comes from the
// XDG folders, so tests and scripts can point the program elsewhere.
namespace zentalo::paths {

// $XDG_CONFIG_HOME/Windows_ZENTALO/settings.sqlite3
QString settingsFile();
// $XDG_DATA_HOME/Windows_ZENTALO/ — always ends in "/".
QString ProgramDir();
// Creates ProgramDir (private to the user); false when it cannot be made.
bool ensureProgramDir(QString* error = nullptr);

// Names below ProgramDir, spelled as the records have always been.
inline constexpr char16_t kCumulativeLog[] = u"累積稼動.log";
inline constexpr char16_t kJobFolder[] = u"稼動内容";
inline constexpr char16_t kUseFailFolder[] = u"使用Fail";
inline constexpr char16_t kDiskFolder[] = u"Disk容量";
inline constexpr char16_t kClipFolder[] = u"CLIPDATA";
inline constexpr char16_t kMyFileFolder[] = u"MY FILE";
inline constexpr char16_t kWaveFile[] = u"001.WAV";

// "2002_6.LOG"
QString monthLogName(int year, int month);

// The existing entry of `folder` whose name equals `name` without regard to
// case, or `folder`/`name` itself when there is none.
QString resolveNoCase(const QString& folder, const QString& name);

} // namespace zentalo::paths
