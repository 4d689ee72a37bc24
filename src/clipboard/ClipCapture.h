#pragma once

#include "ClipStore.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What one look at the clipboard decides: whether the text becomes a new
// history entry, and if so its stamp, source, slot and list line. Plain
// logic: the caller reads the clipboard, the window title and the clock and
// applies the result to the history and the window.
namespace zentalo {

class SettingsStore;

namespace clipcapture {

// The history's slot table: entries keep their slot while they exist, a slot
// whose text is empty is free.
inline constexpr int kSlotCount = 101;
// Texts over this many bytes are left alone while the size limit is on.
inline constexpr qsizetype kSizeLimit = 500000;
// Texts over this many bytes get only a few marks in their list line.
inline constexpr qsizetype kLargeText = 1000000;
inline constexpr qsizetype kVeryLargeText = 2000000;
inline constexpr int kMarksInLine = 38;
// A list line holds the start of its text only: more than a screen's width
// is never seen, and a text of many megabytes laid out as one row would hold
// the list up for seconds.
inline constexpr qsizetype kListLineLength = 2000;
inline constexpr int kMarksInLargeLine = 5;
inline constexpr int kGetNumMin = 2;
inline constexpr int kGetNumMax = 100;
inline constexpr int kGetNumDefault = 15;
inline constexpr int kNewLineDefault = 1;
// The source of an entry when the window in front has no title.
inline const QString kUnknownSource = QStringLiteral("不　明");

// Whether a UTF-16 code unit is a character the Japanese code page stores in
// one byte (ASCII, half-width katakana, the yen sign, the overline).
constexpr bool isSingleByte(char16_t c) {
    return c < 0x80 || char16_t(c - 0xFF61) <= 0x3E || c == 0xA5 || c == 0x203E;
}

// The Japanese byte size: a half-width character (ASCII, half-width katakana,
// the yen sign U+00A5 and the overline U+203E) counts 1, every other
// character 2, an emoji included: the code page's length of every character
// it has.
qsizetype byteSize(const QString& text);

// The four pictures of the clipboard-size icon.
enum class SizeIcon { Empty, Text, Large, VeryLarge };
SizeIcon sizeIcon(qsizetype bytes);

// The mark for a line break with index 1 to 66 of the options; empty outside.
QString newLineMark(int index);

// Replaces from left to right at most `maximum` occurrences of `find` (0 or
// less: 30000), going on just after each replacement, and returns how many
// were replaced. An empty `find` replaces nothing. Exact matching.
int replaceLimited(QString& text, const QString& find, const QString& replacement, int maximum);

// The one-line form of a text for the list: its first `maximum` line breaks
// (CR LF, or a lone LF or CR as Linux programs copy them) become `mark`,
// later ones stay. Made of the first kListLineLength characters only.
QString listLine(const QString& text, const QString& mark, int maximum);

// The options a capture follows.
struct Settings {
    bool sizeLimit = true; // GetSize 0
    int getNum = kGetNumDefault;
    QString newLineMark = clipcapture::newLineMark(kNewLineDefault);

    static Settings read(const SettingsStore& store);
};

// The part of the history a capture looks at.
struct History {
    QString lastClipText;
    QList<ClipEntry> slotTable; // up to kSlotCount; missing slots are free
    int rows = 0;               // entries in the display order
};

struct Result {
    // Always set, also when nothing is recorded: the window shows the icon.
    qsizetype bytes = 0;
    SizeIcon icon = SizeIcon::Empty;

    bool record = false;
    // Set when recorded: LastClipText becomes entry.text, the entry goes to
    // `slot` and a row (slot, line, stamp, source) is put on top.
    ClipEntry entry;
    int slot = -1;
    QString line;
    // Rows to take off the bottom (freeing their slots) after the insert so
    // that no more than GetNum remain.
    int dropFromBottom = 0;
};

// One look at the clipboard holding `clipText`, with `title` the title of the
// window in front and `now` the moment of the look.
Result capture(const QString& clipText, const QString& title, const QDateTime& now,
               const Settings& settings, const History& history);

} // namespace clipcapture
} // namespace zentalo
