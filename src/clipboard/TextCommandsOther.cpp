#include "TextCommandsOther.h"

#include "ClipCapture.h"
#include "LineEngine.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unicode/ucol.h>
#include <utility>
#include <vector>

// A "character" in these commands is a Unicode code point: an emoji or any
// other character outside the Basic Multilingual Plane is one character, its
// surrogate pair is never split (reverse keeps the pair in order, a column
// never ends in its middle, the sort key is never cut inside it). Combining
// marks are characters of their own, as they are in the text.
namespace zentalo::textcommands {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The length in code units of the character that starts at `at`.
qsizetype characterLength(QStringView text, qsizetype at) {
    if (at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate())
        return 2;
    return 1;
}

// The code unit offset after the first `characters` characters of `text`, or
// nothing when the text has fewer.
std::optional<qsizetype> offsetAfter(QStringView text, qsizetype characters) {
    qsizetype at = 0;
    for (qsizetype c = 0; c < characters; ++c) {
        if (at >= text.size())
            return std::nullopt;
        at += characterLength(text, at);
    }
    return at;
}

// The first `characters` characters of `text`, or all of it when shorter.
QStringView leftCharacters(QStringView text, qsizetype characters) {
    return text.left(offsetAfter(text, characters).value_or(text.size()));
}

// Keys compare by their UTF-16 code units; a prefix is smaller. Done on
// char16_t directly so that no locale or code point rule can creep in.
bool keyLess(const QString& a, const QString& b) {
    const std::u16string_view x(reinterpret_cast<const char16_t*>(a.constData()), size_t(a.size()));
    const std::u16string_view y(reinterpret_cast<const char16_t*>(b.constData()), size_t(b.size()));
    return x < y;
}

// The quicksort that decides where lines with equal keys go: its exact
// pivot and partition fix their order, so a stable sort would give other
// results. Sorts `keys` and `order` together. The larger part of every
// partition waits on the stack and the smaller is worked on at once, which
// keeps the stack to about log2 of the number of lines.
void quicksort(std::vector<QString>& keys, std::vector<qsizetype>& order) {
    if (keys.size() < 2)
        return;
    std::vector<std::pair<qsizetype, qsizetype>> stack;
    stack.emplace_back(0, qsizetype(keys.size()) - 1);
    while (!stack.empty()) {
        auto [lo, hi] = stack.back();
        stack.pop_back();
        while (lo < hi) {
            const QString pivot = keys[size_t((lo + hi) / 2)];
            qsizetype i = lo;
            qsizetype j = hi;
            do {
                while (keyLess(keys[size_t(i)], pivot))
                    ++i;
                while (keyLess(pivot, keys[size_t(j)]))
                    --j;
                if (i <= j) {
                    std::swap(keys[size_t(i)], keys[size_t(j)]);
                    std::swap(order[size_t(i)], order[size_t(j)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - lo >= hi - i) {
                if (lo < j)
                    stack.emplace_back(lo, j);
                lo = i;
            } else {
                if (i < hi)
                    stack.emplace_back(i, hi);
                hi = j;
            }
        }
    }
}

// The column prompts' numeric test: a plain decimal number with an optional
// sign and an optional fraction, blanks around it allowed. Rounded to a
// whole number with halves going to the even neighbour, worked out on the
// digits themselves so that "2.5000000000000001" is not taken for 2.5. A
// number too large for the range is returned as a value outside it.
std::optional<qint64> parseWholeNumber(const QString& answer) {
    const QString text = answer.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qint64 whole = 0;
    qsizetype digits = 0;
    for (; at < text.size() && isDigit(text.at(at)); ++at, ++digits)
        whole = std::min<qint64>(whole * 10 + (text.at(at).unicode() - u'0'), 1'000'000'000);
    QStringView fraction;
    if (at < text.size() && text.at(at) == u'.') {
        const qsizetype start = ++at;
        while (at < text.size() && isDigit(text.at(at)))
            ++at;
        fraction = QStringView(text).mid(start, at - start);
    }
    if (at != text.size() || digits + fraction.size() == 0)
        return std::nullopt;
    if (!fraction.isEmpty()) {
        const QChar first = fraction.at(0);
        const bool restZero =
            std::all_of(fraction.begin() + 1, fraction.end(), [](QChar c) { return c == u'0'; });
        if (first > u'5' || (first == u'5' && (!restZero || whole % 2 == 1)))
            ++whole;
    }
    return negative ? -whole : whole;
}

constexpr qint64 kMinimumColumn = 1;
constexpr qint64 kMaximumColumn = 1000;

// The start and count of the column commands, or the message that stops the
// command. The start is checked completely before the count, as its prompt
// comes first.
struct Columns {
    qsizetype start = 0;
    qsizetype count = 0;
    QString message;
};

Columns columns(const Arguments& arguments) {
    const QString notNumber[] = {QStringLiteral("数値と認められませんでした"),
                                 QStringLiteral("数値と認められませんでした！")};
    qint64 values[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const std::optional<qint64> value = parseWholeNumber(arguments.answers.value(k));
        if (!value)
            return {0, 0, notNumber[k]};
        if (*value < kMinimumColumn || *value > kMaximumColumn)
            return {0, 0, QStringLiteral("数値が有効範囲内にありませんでした！")};
        values[k] = *value;
    }
    return {qsizetype(values[0]), qsizetype(values[1]), {}};
}

// The characters of `line` whose first column lies from `c.start` to
// `c.start + c.count - 1` (`inside`), or the others. Columns are counted as
// the Japanese code page counts bytes: a half-width character takes one, a
// full-width one (an emoji too) two, so that text lined up in a fixed-width
// font is cut where it is seen. A full-width character across the edge
// belongs to the side of its first column.
QString inColumns(const QString& line, const Columns& c, bool inside) {
    QString kept;
    kept.reserve(line.size());
    qsizetype column = 1;
    for (qsizetype at = 0; at < line.size();) {
        const qsizetype length = characterLength(line, at);
        const bool within = column >= c.start && column < c.start + c.count;
        if (within == inside)
            kept += QStringView(line).mid(at, length);
        column += (length == 1 && clipcapture::isSingleByte(line.at(at).unicode())) ? 1 : 2;
        at += length;
    }
    return kept;
}

} // namespace

Outcome reverse(const QString& text, const Arguments&) {
    QString result;
    result.reserve(text.size());
    qsizetype end = text.size();
    while (end > 0) {
        // Walk back over one character: a low surrogate with its high one
        // before it is one character and is copied in its own order.
        qsizetype start = end - 1;
        if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
            --start;
        const QChar c = text.at(start);
        if (c == u'\r')
            result += u'\n';
        else if (c == u'\n')
            result += u'\r';
        else
            result += QStringView(text).mid(start, end - start);
        end = start;
    }
    // A final CR LF of the source now stands first; it belongs at the end.
    if (result.startsWith(kCrLf))
        result = result.mid(2) + kCrLf;
    return {result, {}};
}

Outcome replace(const QString& text, const Arguments& arguments) {
    QString result = text;
    clipcapture::replaceLimited(result, arguments.answers.value(0), arguments.answers.value(1),
                                30000);
    return {result, {}};
}

Outcome sortLines(const QString& text, const Arguments& arguments) {
    constexpr qsizetype kKeyLength = 120;
    const QStringList lines = lineengine::split(text);
    std::vector<QString> keys;
    std::vector<qsizetype> order;
    keys.reserve(size_t(lines.size()));
    order.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView key = leftCharacters(lines.at(i), kKeyLength);
        keys.push_back(arguments.caseSensitive ? key.toString() : key.toString().toLower());
        order.push_back(i);
    }
    quicksort(keys, order);
    if (arguments.descending)
        std::reverse(order.begin(), order.end());

    QString result;
    result.reserve(text.size() + 2);
    for (const qsizetype index : order) {
        result += lines.at(index);
        result += kCrLf;
    }
    if (!text.endsWith(kCrLf))
        result.chop(2);
    return {result, {}};
}

Outcome countCharacters(const QString& text, const Arguments&) {
    // One count per distinct character in a single pass: the same entries as
    // counting the whole text again for every position, without the square.
    QHash<char32_t, qsizetype> counts;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = characterLength(text, at);
        const char32_t c = length == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                                       : char32_t(text.at(at).unicode());
        ++counts[c];
        at += length;
    }

    QStringList entries;
    entries.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString k = QString::number(it.value());
        switch (it.key()) {
        case U'\n':
            break;
        case U'\t':
            entries << QStringLiteral("タブ\t\t") + k;
            break;
        case U'\r':
            entries << QStringLiteral("改行\t\t") + k;
            break;
        case U' ':
            entries << QStringLiteral("半角ｽﾍﾟｰｽ\t") + k;
            break;
        case U'\u3000':
            entries << QStringLiteral("全角ｽﾍﾟｰｽ\t") + k;
            break;
        default: {
            // Built from the code units themselves: a lone surrogate stays
            // what it is instead of turning into a replacement character.
            const char32_t c = it.key();
            QString entry;
            if (QChar::requiresSurrogates(c))
                entry = QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
            else
                entry = QChar(char16_t(c));
            entries << entry + QStringLiteral("\t\t\t") + k;
        }
        }
    }

    // Alphabetical and not case-sensitive, as a Japanese user's sorted list
    // shows it (accents still count, case and width do not); entries the
    // collation takes for equal keep a fixed order by their code units.
    // Each entry's collation key is made once into one buffer and the keys
    // compared as bytes: with thousands of different kanji in the text,
    // comparing through the collator again and again costs several times
    // the whole count.
    std::vector<qsizetype> order(size_t(entries.size()));
    std::iota(order.begin(), order.end(), 0);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, decltype(&ucol_close)> collator(ucol_open("ja_JP", &status),
                                                                     &ucol_close);
    if (U_SUCCESS(status)) {
        ucol_setStrength(collator.get(), UCOL_SECONDARY);
        struct Key {
            quint64 head; // the first eight bytes, big-endian: most comparisons end here
            size_t offset;
            size_t length;
        };
        std::string buffer;
        std::vector<Key> keys;
        keys.reserve(size_t(entries.size()));
        for (const QString& entry : std::as_const(entries)) {
            const auto* units = reinterpret_cast<const UChar*>(entry.constData());
            const size_t offset = buffer.size();
            buffer.resize(offset + 64);
            auto* out = reinterpret_cast<uint8_t*>(buffer.data() + offset);
            int32_t length = ucol_getSortKey(collator.get(), units, int32_t(entry.size()), out, 64);
            if (length > 64) {
                buffer.resize(offset + size_t(length));
                out = reinterpret_cast<uint8_t*>(buffer.data() + offset);
                length = ucol_getSortKey(collator.get(), units, int32_t(entry.size()), out, length);
            }
            quint64 head = 0;
            for (int32_t i = 0; i < 8; ++i)
                head = head << 8 | (i < length ? out[i] : 0u);
            buffer.resize(offset + size_t(length));
            keys.push_back({head, offset, size_t(length)});
        }
        const std::string_view all(buffer);
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const Key& x = keys[size_t(a)];
            const Key& y = keys[size_t(b)];
            if (x.head != y.head)
                return x.head < y.head;
            const int c = all.substr(x.offset, x.length).compare(all.substr(y.offset, y.length));
            return c != 0 ? c < 0 : keyLess(entries.at(a), entries.at(b));
        });
    } else {
        std::sort(order.begin(), order.end(),
                  [&](qsizetype a, qsizetype b) { return keyLess(entries.at(a), entries.at(b)); });
    }

    QString result;
    for (const qsizetype index : order) {
        result += entries.at(index);
        result += kCrLf;
    }
    if (!text.endsWith(kCrLf))
        result.chop(2);
    return {result, {}};
}

Outcome deleteColumns(const QString& text, const Arguments& arguments) {
    const Columns c = columns(arguments);
    if (!c.message.isEmpty())
        return {{}, c.message};
    return {lineengine::apply(text,
                              [&c](const QString& line, qsizetype) -> std::optional<QString> {
                                  return inColumns(line, c, false);
                              }),
            {}};
}

Outcome extractColumns(const QString& text, const Arguments& arguments) {
    const Columns c = columns(arguments);
    if (!c.message.isEmpty())
        return {{}, c.message};
    return {lineengine::apply(text,
                              [&c](const QString& line, qsizetype) -> std::optional<QString> {
                                  return inColumns(line, c, true);
                              }),
            {}};
}

} // namespace zentalo::textcommands
