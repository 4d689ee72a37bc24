/*
 * Checks eight string-to-string conversions from textconversions through one table-driven test and
 * one round trip. conversions_data() adds rows that each name a conversion, an input and the
 * expected output. conversions() looks the name up in conversion() and compares the output.
 * katakanaRoundTrip() narrows every full-width katakana from U+30A1 to U+30FC and then widens it
 * again.
 */
#include "TextConversions.h"

#include <QtTest>

using namespace zentalo;

namespace {

using Conversion = QString (*)(const QString&);

// Maps a row's conversion name to its function pointer. An unknown name gives a null pointer
// through QHash::value, which conversions() checks; the static table is built on the first call.
Conversion conversion(const QString& name) {
    static const QHash<QString, Conversion> byName = {
        {QStringLiteral("full"), textconversions::toFullwidth},
        {QStringLiteral("half"), textconversions::toHalfwidth},
        {QStringLiteral("katakana"), textconversions::toKatakana},
        {QStringLiteral("hiragana"), textconversions::toHiragana},
        {QStringLiteral("upper"), textconversions::toUpper},
        {QStringLiteral("lower"), textconversions::toLower},
        {QStringLiteral("proper"), textconversions::properCase},
        {QStringLiteral("kana"), textconversions::halfwidthKanaToFullwidth},
    };
    return byName.value(name);
}

} // namespace

class TestTextConversions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a Japanese desktop user expects of each mapping, the cases where
    // general Unicode transliteration gives something else included.
    void conversions_data() {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Adds one row; the conversion name is turned from Latin-1 into a QString.
        auto add = [](const char* row, const char* name, const QString& text,
                      const QString& expected) {
            QTest::newRow(row) << QString::fromLatin1(name) << text << expected;
        };

        add("full: empty", "full", QString(), QString());
        // The ASCII space widens to the ideographic space U+3000.
        add("full: ASCII and space", "full", QStringLiteral("Ab 1!"), QStringLiteral("Ａｂ　１！"));
        add("full: backslash stays", "full", QStringLiteral("a\\b"), QStringLiteral("ａ\\ｂ"));
        add("full: quotes and tilde", "full", QStringLiteral("'\"~"), QStringLiteral("＇＂～"));
        add("full: wave dash untouched", "full", QStringLiteral("〜"), QStringLiteral("〜"));
        // Latin-1 currency and other signs map to the full-width forms in the FFE0 block.
        add("full: Latin-1 signs", "full", QStringLiteral("¥¢£¬¦¯"),
            QStringLiteral("￥￠￡￢￤￣"));
        // A half-width kana followed by its half-width voiced or semi-voiced mark becomes one
        // precomposed full-width kana.
        add("full: voiced kana join", "full", QStringLiteral("ｶﾞｷﾞｳﾞﾊﾟﾜﾞｦﾞ"),
            QStringLiteral("ガギヴパヷヺ"));
        // There is no precomposed voiced ア, so the mark becomes the combining U+3099 after the
        // widened ア.
        add("full: mark that cannot join", "full", QStringLiteral("ｱﾞ"),
            QStringLiteral("ア\u3099"));
        add("full: lone marks", "full", QStringLiteral("ﾞﾟ"), QStringLiteral("\u3099\u309A"));
        add("full: kana punctuation", "full", QStringLiteral("ｰ､｡｢｣･"),
            QStringLiteral("ー、。「」・"));
        // A spacing voiced or semi-voiced mark after a kana is merged into the kana.
        add("full: spacing mark composes", "full", QStringLiteral("は゛ハ゜"),
            QStringLiteral("ばパ"));
        add("full: other combining marks stay apart", "full", QStringLiteral("e\u0301"),
            QStringLiteral("ｅ\u0301"));
        add("full: emoji and characters outside CP932 kept", "full",
            QStringLiteral("\U0001F600€한\u20AC"), QStringLiteral("\U0001F600€한\u20AC"));
        add("full: line breaks kept", "full", QStringLiteral("a\r\nb\nc\r"),
            QStringLiteral("ａ\r\nｂ\nｃ\r"));
        // Mathematical bold A and bold digit one fold to full-width Ａ and １.
        add("full: mathematical letters", "full", QStringLiteral("\U0001D400\U0001D7CF"),
            QStringLiteral("Ａ１"));

        add("half: empty", "half", QString(), QString());
        add("half: letters and ideographic space", "half", QStringLiteral("Ａｂ　１！"),
            QStringLiteral("Ab 1!"));
        add("half: full-width backslash stays", "half", QStringLiteral("＼\\"),
            QStringLiteral("＼\\"));
        // Full-width and right quotation marks narrow to ASCII quotes; left quotation marks are
        // left alone.
        add("half: quotes many to one", "half", QStringLiteral("＇’＂”‘“"),
            QStringLiteral("''\"\"‘“"));
        add("half: tilde, wave dash untouched", "half", QStringLiteral("～〜"),
            QStringLiteral("~〜"));
        add("half: voiced kana split", "half", QStringLiteral("ガギヴパヷヺ"),
            QStringLiteral("ｶﾞｷﾞｳﾞﾊﾟﾜﾞｦﾞ"));
        add("half: small kana and punctuation", "half", QStringLiteral("ァッャー、。「」・"),
            QStringLiteral("ｧｯｬｰ､｡｢｣･"));
        // These katakana have no half-width form and are kept.
        add("half: kana without half-width form", "half", QStringLiteral("ヰヱヵヶヮヸヹ"),
            QStringLiteral("ヰヱヵヶヮヸヹ"));
        add("half: hiragana stays", "half", QStringLiteral("ひらがな"), QStringLiteral("ひらがな"));
        // The combining U+3099 and the spacing ゛ both narrow to ﾞ, and ゜ narrows to ﾟ.
        add("half: combining and spacing marks", "half", QStringLiteral("カ\u3099゛゜"),
            QStringLiteral("ｶﾞﾞﾟ"));
        // Only the full-width hyphen-minus becomes ASCII; the minus sign and the hyphen stay.
        add("half: minus signs", "half", QStringLiteral("－−‐"), QStringLiteral("-−‐"));
        add("half: arrows and shapes stay", "half", QStringLiteral("←○■│\uFFE9"),
            QStringLiteral("←○■│\uFFE9"));
        add("half: signs", "half", QStringLiteral("￥￠￡￢￣￤"), QStringLiteral("¥¢£¬¯¦"));
        add("half: mathematical letters", "half", QStringLiteral("\U0001D400\U0001D7CF"),
            QStringLiteral("A1"));
        add("half: emoji kept", "half", QStringLiteral("\U0001F600Ａ"),
            QStringLiteral("\U0001F600A"));

        // ゝ and ゞ map to their katakana iteration marks, while the long-vowel mark ー is shared and
        // stays.
        add("katakana", "katakana", QStringLiteral("ひらがなゔゕゖゝゞー"),
            QStringLiteral("ヒラガナヴヵヶヽヾー"));
        add("katakana: half-width stays", "katakana", QStringLiteral("ｶﾀｶﾅ"),
            QStringLiteral("ｶﾀｶﾅ"));
        add("hiragana", "hiragana", QStringLiteral("カタカナヴヵヶヽヾー"),
            QStringLiteral("かたかなゔゕゖゝゞー"));
        // ヷ to ヺ have no hiragana counterpart, and half-width katakana is not touched.
        add("hiragana: ヷ-ヺ and half-width stay", "hiragana", QStringLiteral("ヷヸヹヺｶﾅ"),
            QStringLiteral("ヷヸヹヺｶﾅ"));

        add("upper: Latin, full-width, Greek, Cyrillic", "upper", QStringLiteral("abｚαбé"),
            QStringLiteral("ABＺΑБÉ"));
        // Case mapping is one code point to one, so ß and ﬁ, whose upper case would be longer,
        // stay as they are.
        add("upper: ß and ligature one to one", "upper", QStringLiteral("ßﬁ"),
            QStringLiteral("ßﬁ"));
        add("upper: outside the basic plane", "upper", QStringLiteral("\U00010428"),
            QStringLiteral("\U00010400"));
        // Each Σ lowers to σ, the final one included; the full-width Ａ and À lower too.
        add("lower: no final sigma", "lower", QStringLiteral("ΟΔΟΣ ＡÀ"),
            QStringLiteral("οδοσ ａà"));
        // İ lowers to a plain i with no combining dot added.
        add("lower: dotted capital I one to one", "lower", QStringLiteral("İ"),
            QStringLiteral("i"));

        // Only whitespace starts a word, so the letter after a hyphen or apostrophe is lowered
        // like the rest of the word.
        add("proper: punctuation is no separator", "proper", QStringLiteral("jean-luc o'NEIL"),
            QStringLiteral("Jean-luc O'neil"));
        add("proper: every separator", "proper", QStringLiteral("a\tb\nc\vd\fe\rf g"),
            QStringLiteral("A\tB\nC\vD\fE\rF G"));
        add("proper: NUL separates", "proper", QStringLiteral("a") + QChar(0) + u'b',
            QStringLiteral("A") + QChar(0) + u'B');
        add("proper: ideographic and no-break space do not", "proper",
            QStringLiteral("x\u3000y\u00A0z"), QStringLiteral("X\u3000y\u00A0z"));
        // ß has no one-character upper case and stays, and the rest of the word is lowered with no
        // final sigma.
        add("proper: sharp s and sigma", "proper", QStringLiteral("ßA ΣΟΦΟΣ"),
            QStringLiteral("ßa Σοφοσ"));
        // Only the word's first code point is raised, even when it is a surrogate pair.
        add("proper: first code point of a pair", "proper", QStringLiteral("\U00010428\U00010428"),
            QStringLiteral("\U00010400\U00010428"));

        // Only half-width katakana widens; the space, the ASCII letters and the half-width bracket
        // stay.
        add("kana: voiced pairs, ASCII and bracket stay", "kana",
            QStringLiteral("\uFF76\uFF9E\uFF77\uFF9E ab\uFF62"),
            QStringLiteral("\u30AC\u30AE ab\uFF62"));
        add("kana: semi-voiced and vu", "kana", QStringLiteral("ﾊﾟｳﾞｶ"), QStringLiteral("パヴカ"));
        add("kana: mark that cannot join", "kana", QStringLiteral("ｱﾞ"),
            QStringLiteral("ア\u3099"));
        // A mark with nothing before it, or a second mark after an already voiced kana, becomes
        // the combining U+3099.
        add("kana: lone and doubled marks", "kana", QStringLiteral("ﾞｶﾞﾞ"),
            QStringLiteral("\u3099ガ\u3099"));
        add("kana: punctuation ｡｢｣､･ stays, ｰ widens", "kana", QStringLiteral("｡｢｣､･ｰ"),
            QStringLiteral("｡｢｣､･ー"));
        add("kana: full-width and others untouched", "kana", QStringLiteral("ガ＼\\〜😀"),
            QStringLiteral("ガ＼\\〜😀"));
    }
    void conversions() {
        QFETCH(QString, conversion);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The qualified name reaches the helper function, which the local QString named conversion
        // otherwise hides.
        const Conversion convert = ::conversion(conversion);
        QVERIFY(convert != nullptr);
        QCOMPARE(convert(text), expected);
    }

    // Narrowing then widening gives every full-width katakana with a
    // half-width form back: the voiced ones are split and joined again.
    void katakanaRoundTrip() {
        // U+30A1 to U+30FC covers ァ through ー, including kana with no half-width form, which both
        // directions leave unchanged.
        QString katakana;
        for (char16_t c = 0x30A1; c <= 0x30FC; ++c)
            katakana += QChar(c);
        const QString back = textconversions::toFullwidth(textconversions::toHalfwidth(katakana));
        QCOMPARE(back, katakana);
    }
};

// No application object is created, since these conversions use no Qt event loop or widgets.
QTEST_APPLESS_MAIN(TestTextConversions)
#include "tst_textconversions.moc"
