#include "ClipCapture.h"

#include "ClipKeys.h"
#include "Formats.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "VbText.h"

#include <algorithm>
#include <array>

namespace zentalo::clipcapture {

namespace {

// The marks in the order of the options' scroll bar, index 1 first.
const std::array<QString, 66>& marks() {
    static const std::array<QString, 66> table{
        QStringLiteral("(改)"),   QStringLiteral("<改>"),   QStringLiteral("{改}"),
        QStringLiteral("[改]"),   QStringLiteral("‘改’"),   QStringLiteral("\"改\""),
        QStringLiteral("《改》"), QStringLiteral("「改」"), QStringLiteral("『改』"),
        QStringLiteral("【改】"), QStringLiteral("〝改〟"), QStringLiteral("〇"),
        QStringLiteral("♂"),      QStringLiteral("♀"),      QStringLiteral("☆"),
        QStringLiteral("★"),      QStringLiteral("●"),      QStringLiteral("◎"),
        QStringLiteral("◇"),      QStringLiteral("◆"),      QStringLiteral("□"),
        QStringLiteral("■"),      QStringLiteral("△"),      QStringLiteral("▲"),
        QStringLiteral("▽"),      QStringLiteral("▼"),      QStringLiteral("〒"),
        QStringLiteral("→"),      QStringLiteral("←"),      QStringLiteral("↑"),
        QStringLiteral("↓"),      QStringLiteral("？"),     QStringLiteral("！"),
        QStringLiteral("＋"),     QStringLiteral("－"),     QStringLiteral("±"),
        QStringLiteral("×"),      QStringLiteral("÷"),      QStringLiteral("＝"),
        QStringLiteral("≠"),      QStringLiteral("≦"),      QStringLiteral("≧"),
        QStringLiteral("∞"),      QStringLiteral("∴"),      QStringLiteral("≒"),
        QStringLiteral("≡"),      QStringLiteral("￣"),     QStringLiteral("＿"),
        QStringLiteral("／"),     QStringLiteral("＼"),     QStringLiteral("～"),
        QStringLiteral("∥"),      QStringLiteral("｜"),     QStringLiteral("＃"),
        QStringLiteral("＆"),     QStringLiteral("＊"),     QStringLiteral("＠"),
        QStringLiteral("§"),      QStringLiteral("※"),      QStringLiteral("〓"),
        QStringLiteral("♯"),      QStringLiteral("♭"),      QStringLiteral("♪"),
        QStringLiteral("†"),      QStringLiteral("‡"),      QStringLiteral("¶"),
    };
    return table;
}

// A key of [ClipBord] as a number; absent or unreadable gives the default.
int readNumber(const SettingsStore& store, QLatin1StringView key, int fallback) {
    const std::optional<QString> text = store.find(sections::ClipBord, key);
    if (!text)
        return fallback;
    return vbtext::parseInt16(*text).value_or(fallback);
}

} // namespace

qsizetype byteSize(const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A surrogate pair is one character (an emoji): count it once.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        n += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    }
    return n;
}

SizeIcon sizeIcon(qsizetype bytes) {
    if (bytes > kVeryLargeText)
        return SizeIcon::VeryLarge;
    if (bytes > kLargeText)
        return SizeIcon::Large;
    return bytes > 0 ? SizeIcon::Text : SizeIcon::Empty;
}

QString newLineMark(int index) {
    if (index < 1 || index > int(marks().size()))
        return {};
    return marks()[std::size_t(index - 1)];
}

int replaceLimited(QString& text, const QString& find, const QString& replacement, int maximum) {
    if (find.isEmpty())
        return 0;
    if (maximum <= 0)
        maximum = 30000;
    int count = 0;
    qsizetype from = 0;
    while (count < maximum) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        text.replace(at, find.size(), replacement);
        from = at + replacement.size();
        ++count;
    }
    return count;
}

QString listLine(const QString& text, const QString& mark, int maximum) {
    // Built in one pass: a large text with many breaks would make repeated
    // in-place replacements quadratic.
    const QStringView start = QStringView(text).left(kListLineLength);
    QString line;
    line.reserve(start.size());
    int replaced = 0;
    qsizetype i = 0;
    while (i < start.size() && replaced < maximum) {
        const QChar c = start[i];
        if (c == u'\r' || c == u'\n') {
            i += (c == u'\r' && i + 1 < start.size() && start[i + 1] == u'\n') ? 2 : 1;
            line += mark;
            ++replaced;
        } else {
            line += c;
            ++i;
        }
    }
    line += start.mid(i);
    return line;
}

Settings Settings::read(const SettingsStore& store) {
    Settings s;
    s.sizeLimit = readNumber(store, clipkeys::GetSize, 0) == 0;
    s.getNum =
        std::clamp(readNumber(store, clipkeys::GetNum, kGetNumDefault), kGetNumMin, kGetNumMax);
    s.newLineMark = clipcapture::newLineMark(readNumber(store, clipkeys::NewLine, kNewLineDefault));
    return s;
}

Result capture(const QString& clipText, const QString& title, const QDateTime& now,
               const Settings& settings, const History& history) {
    // A text ends at its first NUL, as the store reads it back: the entry
    // must be the same text before and after a restart.
    const qsizetype nul = clipText.indexOf(QChar(0));
    const QString text = nul < 0 ? clipText : clipText.left(nul);

    Result r;
    r.bytes = byteSize(text);
    r.icon = sizeIcon(r.bytes);
    if (r.bytes > kSizeLimit && settings.sizeLimit)
        return r;
    if (text.isEmpty() || text == history.lastClipText)
        return r;

    int slot = 0;
    while (slot < history.slotTable.size() && !history.slotTable[slot].text.isEmpty())
        ++slot;
    if (slot >= kSlotCount)
        return r; // every slot taken: the history is out of step, leave it be

    const qsizetype titleEnd = title.indexOf(QChar(0));
    const QString source = titleEnd < 0 ? title : title.left(titleEnd);

    r.record = true;
    r.slot = slot;
    r.entry.text = text;
    r.entry.stamp = FormatStamp(ole::fromDateTime(ole::wholeSecond(now)));
    r.entry.source = source.isEmpty() ? kUnknownSource : source;
    r.line = listLine(text, settings.newLineMark,
                      r.bytes > kLargeText ? kMarksInLargeLine : kMarksInLine);
    r.dropFromBottom = std::max(0, history.rows + 1 - settings.getNum);
    return r;
}

} // namespace zentalo::clipcapture
