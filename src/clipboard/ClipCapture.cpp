#include "ClipCapture.h"

#include "ClipKeys.h"
#include "Formats.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "VbText.h"

#include <algorithm>
#include <array>
#include <cstdint>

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
    // Two passes the compiler turns into vector code: a text of 50 MB is
    // measured in a few milliseconds. Every unit counts 2 but the half-width
    // ones (ASCII, half-width katakana, and the yen sign and the overline,
    // which the code page stores in one byte) 1 ...
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype halfWidth = 0;
    qsizetype surrogates = 0;
    // Counted in 16-bit lanes, a block at a time so that no lane overflows.
    constexpr qsizetype kBlock = 0xFFFF;
    for (qsizetype start = 0; start < size; start += kBlock) {
        const qsizetype end = std::min(size, start + kBlock);
        std::uint16_t blockHalf = 0;
        std::uint16_t blockSurrogates = 0;
        for (qsizetype i = start; i < end; ++i) {
            const char16_t c = units[i];
            blockHalf += std::uint16_t(isSingleByte(c));
            blockSurrogates += std::uint16_t((c & 0xF800) == 0xD800);
        }
        halfWidth += blockHalf;
        surrogates += blockSurrogates;
    }
    qsizetype n = 2 * size - halfWidth;
    // ... and a surrogate pair is one character (an emoji): 2, not 4.
    if (surrogates > 0) {
        for (qsizetype i = 0; i + 1 < size; ++i) {
            if (QChar::isHighSurrogate(units[i]) && QChar::isLowSurrogate(units[i + 1])) {
                n -= 2;
                ++i;
            }
        }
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
    // Searching on just after each replacement is searching on in the
    // original text after the match: one pass builds the result, where
    // editing in place would move the rest of the text at every match.
    qsizetype at = text.indexOf(find, 0, Qt::CaseSensitive);
    if (at < 0)
        return 0;
    QString result;
    result.reserve(text.size());
    int count = 0;
    qsizetype from = 0;
    while (at >= 0 && count < maximum) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
        ++count;
        at = count < maximum ? text.indexOf(find, from, Qt::CaseSensitive) : -1;
    }
    result += QStringView(text).mid(from);
    text = std::move(result);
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
