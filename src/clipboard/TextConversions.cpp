#include "TextConversions.h"

#include <array>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

namespace zentalo::textconversions {

namespace {

constexpr char16_t kFirstHalfKana = 0xFF61; // ｡
constexpr char16_t kLastHalfKana = 0xFF9F;  // ﾟ
constexpr char16_t kHalfVoiced = 0xFF9E;    // ﾞ
constexpr char16_t kHalfSemiVoiced = 0xFF9F;
constexpr char16_t kCombiningVoiced = 0x3099;
constexpr char16_t kCombiningSemiVoiced = 0x309A;
constexpr char16_t kSpacingVoiced = 0x309B; // ゛
constexpr char16_t kSpacingSemiVoiced = 0x309C;

// The full-width form of every half-width katakana and punctuation mark,
// U+FF61 to U+FF9F in order. The two marks widen to the combining marks so
// that they join the kana before them.
constexpr std::array<char16_t, kLastHalfKana - kFirstHalfKana + 1> kHalfKanaToFull = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, // ｡｢｣､･ｦｧｨ
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, // ｩｪｫｬｭｮｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, // ｱｲｳｴｵｶｷｸ
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, // ｹｺｻｼｽｾｿﾀ
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, // ﾁﾂﾃﾄﾅﾆﾇﾈ
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, // ﾉﾊﾋﾌﾍﾎﾏﾐ
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, // ﾑﾒﾓﾔﾕﾖﾗﾘ
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x3099, 0x309A,         // ﾙﾚﾛﾜﾝﾞﾟ
};

// The Latin-1 signs with full-width forms: ¢ £ ¬ ¯ ¦ ¥ and U+FFE0 to U+FFE5.
constexpr std::array<char16_t, 6> kLatinSigns = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5};
constexpr char16_t kFirstFullSign = 0xFFE0;

bool isHalfKana(char32_t c) {
    return c >= kFirstHalfKana && c <= kLastHalfKana;
}

const UNormalizer2* nfc() {
    static const UNormalizer2* const normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* n = unorm2_getNFCInstance(&status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return normalizer;
}

// The one character that `base` and a combining voiced or semi-voiced mark
// compose to under NFC, or -1 when they do not compose.
char32_t composed(char32_t base, char32_t mark) {
    const UNormalizer2* normalizer = nfc();
    if (normalizer == nullptr)
        return char32_t(-1);
    const UChar32 pair = unorm2_composePair(normalizer, UChar32(base), UChar32(mark));
    return pair < 0 ? char32_t(-1) : char32_t(pair);
}

// Walks `text` by code point; `map` appends the mapping of one code point.
template <typename Map> QString mapCodePoints(const QString& text, Map map) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const QChar* const data = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = data[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && data[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(data[i], data[i + 1]);
            ++i;
        }
        map(c, out);
    }
    return out;
}

void append(QString& out, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// Appends a full-width character; a combining voiced or semi-voiced mark
// joins the character before it where Unicode has the composed kana.
void appendComposing(QString& out, char32_t c) {
    if ((c == kCombiningVoiced || c == kCombiningSemiVoiced) && !out.isEmpty() &&
        !out.back().isSurrogate()) {
        const char32_t joined = composed(out.back().unicode(), c);
        if (joined != char32_t(-1)) {
            out.back() = QChar(char16_t(joined));
            return;
        }
    }
    append(out, c);
}

// The mathematical alphanumeric symbols (𝐀, 𝟏, ...) are styled letters and
// digits: both width mappings treat them as the plain ones. Their
// compatibility decomposition gives the plain character.
bool isMathematical(char32_t c) {
    return c >= 0x1D400 && c <= 0x1D7FF;
}

QString plainForm(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
    if (U_FAILURE(status))
        return QString::fromUcs4(&c, 1);
    const UChar source[2] = {UChar(QChar::highSurrogate(c)), UChar(QChar::lowSurrogate(c))};
    UChar target[8];
    const int32_t length = unorm2_normalize(nfkc, source, 2, target, 8, &status);
    if (U_FAILURE(status))
        return QString::fromUcs4(&c, 1);
    return QString(reinterpret_cast<const QChar*>(target), length);
}

void widen(char32_t c, QString& out) {
    if (c == u' ') {
        out += QChar(0x3000);
    } else if (c > u' ' && c < 0x7F && c != u'\\') {
        // The backslash stays: on a Japanese desktop it is the yen sign's
        // key and path separator, never a full-width character.
        out += QChar(char16_t(c + 0xFEE0));
    } else if (isHalfKana(c)) {
        appendComposing(out, kHalfKanaToFull[c - kFirstHalfKana]);
    } else if (c == kSpacingVoiced || c == kSpacingSemiVoiced) {
        appendComposing(out, c - 2);
    } else if (c == kCombiningVoiced || c == kCombiningSemiVoiced) {
        appendComposing(out, c);
    } else if (c >= 0xA0 && c <= 0xFF) {
        for (std::size_t i = 0; i < kLatinSigns.size(); ++i) {
            if (kLatinSigns[i] == c) {
                out += QChar(char16_t(kFirstFullSign + i));
                return;
            }
        }
        append(out, c);
    } else if (isMathematical(c)) {
        const QString plain = plainForm(c);
        if (plain.size() == 1 && plain.at(0).unicode() < 0x80)
            widen(plain.at(0).unicode(), out);
        else
            out += plain;
    } else {
        append(out, c);
    }
}

// Full-width kana and punctuation to their half-width spelling (one or two
// characters), indexed from U+3000; empty where there is none.
struct HalfKanaTable {
    static constexpr char32_t kFirst = 0x3000;
    static constexpr char32_t kLast = 0x30FF;
    std::array<QString, kLast - kFirst + 1> half;

    HalfKanaTable() {
        for (char16_t h = kFirstHalfKana; h < kHalfVoiced; ++h) {
            const char16_t full = kHalfKanaToFull[h - kFirstHalfKana];
            half[full - kFirst] = QString(QChar(h));
            for (const auto& [mark, halfMark] :
                 {std::pair{kCombiningVoiced, kHalfVoiced},
                  std::pair{kCombiningSemiVoiced, kHalfSemiVoiced}}) {
                const char32_t joined = composed(full, mark);
                if (joined >= kFirst && joined <= kLast)
                    half[joined - kFirst] = QString(QChar(h)) + QChar(halfMark);
            }
        }
        for (char16_t mark : {kCombiningVoiced, kSpacingVoiced})
            half[mark - kFirst] = QString(QChar(kHalfVoiced));
        for (char16_t mark : {kCombiningSemiVoiced, kSpacingSemiVoiced})
            half[mark - kFirst] = QString(QChar(kHalfSemiVoiced));
        half[0] = QStringLiteral(" ");
    }
};

const HalfKanaTable& halfKanaTable() {
    static const HalfKanaTable table;
    return table;
}

void narrow(char32_t c, QString& out, const HalfKanaTable& table) {
    if (c >= 0xFF01 && c <= 0xFF5E && c != 0xFF3C) {
        // ＼ stays, the counterpart of the backslash that is not widened.
        out += QChar(char16_t(c - 0xFEE0));
    } else if (c >= HalfKanaTable::kFirst && c <= HalfKanaTable::kLast &&
               !table.half[c - HalfKanaTable::kFirst].isEmpty()) {
        out += table.half[c - HalfKanaTable::kFirst];
    } else if (c == 0x2019) { // ’
        out += QLatin1Char('\'');
    } else if (c == 0x201D) { // ”
        out += QLatin1Char('"');
    } else if (c >= kFirstFullSign && c < kFirstFullSign + kLatinSigns.size()) {
        out += QChar(kLatinSigns[c - kFirstFullSign]);
    } else if (isMathematical(c)) {
        out += plainForm(c);
    } else {
        append(out, c);
    }
}

} // namespace

QString toFullwidth(const QString& text) {
    return mapCodePoints(text, widen);
}

QString toHalfwidth(const QString& text) {
    const HalfKanaTable& table = halfKanaTable();
    return mapCodePoints(text, [&table](char32_t c, QString& out) { narrow(c, out, table); });
}

QString toKatakana(const QString& text) {
    return mapCodePoints(text, [](char32_t c, QString& out) {
        if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) // ぁ-ゖ, ゝゞ
            c += 0x60;
        append(out, c);
    });
}

QString toHiragana(const QString& text) {
    return mapCodePoints(text, [](char32_t c, QString& out) {
        // ァ-ヶ and ヽヾ have hiragana; ー and ヷ-ヺ have none and stay.
        if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE)
            c -= 0x60;
        append(out, c);
    });
}

QString toUpper(const QString& text) {
    return mapCodePoints(
        text, [](char32_t c, QString& out) { append(out, char32_t(u_toupper(UChar32(c)))); });
}

QString toLower(const QString& text) {
    return mapCodePoints(
        text, [](char32_t c, QString& out) { append(out, char32_t(u_tolower(UChar32(c)))); });
}

QString properCase(const QString& text) {
    bool wordStart = true;
    return mapCodePoints(text, [&wordStart](char32_t c, QString& out) {
        append(out, char32_t(wordStart ? u_toupper(UChar32(c)) : u_tolower(UChar32(c))));
        wordStart = c == 0 || (c >= u'\t' && c <= u'\r') || c == u' ';
    });
}

QString halfwidthKanaToFullwidth(const QString& text) {
    // The half-width punctuation ｡｢｣､･ (U+FF61 to U+FF65) stays: only the
    // kana from ｦ on and the two marks are widened.
    constexpr char16_t kFirstKana = 0xFF66;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < kFirstKana || c > kLastHalfKana) {
            out += QChar(c);
            continue;
        }
        // A kana and the mark after it are one unit (ｶﾞ -> ガ); a mark that
        // cannot join its kana stays a combining mark after it (ｱﾞ).
        QString unit;
        appendComposing(unit, kHalfKanaToFull[c - kFirstHalfKana]);
        if (i + 1 < n) {
            const char16_t next = text.at(i + 1).unicode();
            if (next == kHalfVoiced || next == kHalfSemiVoiced) {
                appendComposing(unit, kHalfKanaToFull[next - kFirstHalfKana]);
                ++i;
            }
        }
        out += unit;
    }
    return out;
}

} // namespace zentalo::textconversions
