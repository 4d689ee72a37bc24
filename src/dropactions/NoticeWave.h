#pragma once

#include <QByteArray>
#include <QString>

namespace zentalo {

// The program's own notice sound, "001.WAV" in the program's folder: a short
// two-note chime drawn in code, so that no sound file needs to ship.
namespace noticewave {

// The file name the default Wave_Name points to.
QString defaultPath();
// The chime as a complete WAV file (PCM, 16-bit mono, 22050 Hz, 0.3 s).
QByteArray chime();
// Writes the chime to `path` when `path` is the default file and it is
// missing; any other path is the user's own and is left alone. False when
// the default file is missing and could not be written.
bool ensure(const QString& path);

} // namespace noticewave
} // namespace zentalo
