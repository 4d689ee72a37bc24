/*
 * Checks six text commands, each taking a text and an Arguments and returning an Outcome: reverse,
 * replace, sortLines, countCharacters, deleteColumns and extractColumns. Each `_data` slot adds
 * named rows of input and expected output, and the slot of the same name fetches one row at a
 * time, runs the command and compares the Outcome's result. For the column commands it also
 * compares the Outcome's message. Prompt replies reach a command through Arguments::answers, which
 * the local answers() helper fills. The sort options travel in Arguments::descending and
 * Arguments::caseSensitive.
 */
#include "TextCommandsOther.h"

#include <QtTest>

using namespace zentalo;
using namespace zentalo::textcommands;

namespace {

// Builds Arguments that carry only two prompt replies, in order, and leaves every other field at
// its default: replace reads them as search text and replacement, the column commands as start and
// count.
Arguments answers(const QString& first, const QString& second) {
    Arguments arguments;
    arguments.answers = {first, second};
    return arguments;
}

// 120 characters shared by lines whose sort keys must compare equal.
const QString kSameStart = QString(120, u'x');

// Messages the column commands give when they refuse: the first when the start answer is not a
// number, the second (the same words plus a full-width exclamation mark) when the count is not,
// the third when a rounded value lies outside 1 to 1000.
const QString kNotNumberFirst = QStringLiteral("数値と認められませんでした");
const QString kNotNumberSecond = QStringLiteral("数値と認められませんでした！");
const QString kOutOfRange = QStringLiteral("数値が有効範囲内にありませんでした！");

} // namespace

// QtTest runs each private slot as a test function; a slot with a matching `_data` slot runs once
// per row added there.
class TestTextCommandsOther : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // From the last character to the first with CR and LF swapped, so CR LF
    // pairs read CR LF again; a final CR LF stays at the end; an emoji is
    // one character and keeps its surrogate pair in order.
    void reverseText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Traced: "ab\r\ncd" read backwards is d, c, LF, CR, b, a, and swapping CR with LF gives
        // "dc\r\nba".
        QTest::newRow("two lines") << QStringLiteral("ab\r\ncd") << QStringLiteral("dc\r\nba");
        // Plain reversal would give "\r\nba"; the final CR LF is instead set aside and put back
        // after the reversed body.
        QTest::newRow("final CR LF stays at the end")
            << QStringLiteral("ab\r\n") << QStringLiteral("ba\r\n");
        QTest::newRow("two lines, final CR LF")
            << QStringLiteral("ab\r\ncd\r\n") << QStringLiteral("dc\r\nba\r\n");
        // The final CR LF is set aside, the body "a\r\n" reverses and swaps to "\r\na", and the CR
        // LF is appended again.
        QTest::newRow("empty line at the end")
            << QStringLiteral("a\r\n\r\n") << QStringLiteral("\r\na\r\n");
        // "a\nb" backwards is "b\na"; the swap turns the lone LF into a lone CR.
        QTest::newRow("lone LF becomes a lone CR")
            << QStringLiteral("a\nb") << QStringLiteral("b\ra");
        // Each emoji is moved as one unit, so its two UTF-16 code units keep their order.
        QTest::newRow("emoji stays one character")
            << QStringLiteral("a\U0001F600b\U0001F468") << QStringLiteral("\U0001F468b\U0001F600a");
        QTest::newRow("outside CP932 kept")
            << QStringLiteral("\U0002000B\u2170\u00E9") << QStringLiteral("\u00E9\u2170\U0002000B");
        // Reversal is by code point and not by grapheme, so the acute accent that followed e now
        // follows x.
        QTest::newRow("combining mark is a character of its own")
            << QStringLiteral("e\u0301x") << QStringLiteral("x\u0301e");
        QTest::newRow("empty") << QString() << QString();
    }
    void reverseText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Empty Arguments: reverse asks nothing.
        const Outcome once = reverse(text, {});
        QCOMPARE(once.result, expected);
        // An ordinary result must not come back as a stopped Outcome.
        QVERIFY(!once.stopped());
        // Reversing back restores the source (for texts that do not begin
        // with a CR LF they lack at the end: "ba" CR LF cannot tell).
        QCOMPARE(reverse(once.result, {}).result, text);
    }

    // Exact, case-sensitive, going on after each replacement, at most 30000.
    void replaceText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");

        // Every occurrence is replaced, and the replacement may be longer than the searched text.
        QTest::newRow("every occurrence") << QStringLiteral("aXbXc") << QStringLiteral("X")
                                          << QStringLiteral("YY") << QStringLiteral("aYYbYYc");
        // "aa" with "a" → "aa" gives "aaaa" and stops: the search resumes after each inserted
        // replacement and never looks inside it.
        QTest::newRow("replacement holding the searched text")
            << QStringLiteral("aa") << QStringLiteral("a") << QStringLiteral("aa")
            << QStringLiteral("aaaa");
        QTest::newRow("case-sensitive") << QStringLiteral("Aa") << QStringLiteral("a")
                                        << QStringLiteral("b") << QStringLiteral("Ab");
        // Each CR LF is a two-character search text here, the final one included.
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\r\n") << QStringLiteral("\r\n")
                                     << QStringLiteral(",") << QStringLiteral("a,b,");
        QTest::newRow("emoji and characters outside CP932")
            << QStringLiteral("\U0001F600x\U0001F600") << QStringLiteral("\U0001F600")
            << QStringLiteral("\U0002000B") << QStringLiteral("\U0002000Bx\U0002000B");
        // With no match the text comes back unchanged.
        QTest::newRow("not found") << QStringLiteral("abc") << QStringLiteral("z")
                                   << QStringLiteral("y") << QStringLiteral("abc");
        // 30002 letters a, of which only the first 30000 are replaced; the last two are left as
        // they are.
        QTest::newRow("30000 replaced, the rest stays")
            << QString(30002, u'a') << QStringLiteral("a") << QStringLiteral("b")
            << QString(30000, u'b') + QStringLiteral("aa");
    }
    void replaceText() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        // The search text goes in as the first answer and the replacement as the second.
        QCOMPARE(replace(text, answers(find, replacement)).result, expected);
    }

    // Keys are the first 120 characters, lower-cased unless case-sensitive,
    // compared by UTF-16 code units; lines with equal keys come out in the
    // order the quicksort leaves them, and descending is that order backwards.
    void sortText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("expected");

        // Three lines whose order depends on the options: upper-case B and C and lower-case a.
        const QString bac = QStringLiteral("B\r\na\r\nC");
        // Lower-cased keys b, a, c sort to a, b, c, and each line keeps its own case in the
        // output.
        QTest::newRow("not case-sensitive")
            << bac << false << false << QStringLiteral("a\r\nB\r\nC");
        // Case-sensitive: by code unit B (0x42) and C (0x43) come before a (0x61).
        QTest::newRow("case-sensitive: upper case first")
            << bac << false << true << QStringLiteral("B\r\nC\r\na");
        QTest::newRow("descending") << bac << true << false << QStringLiteral("C\r\nB\r\na");
        // The final CR LF stays at the end and does not become an empty line that sorts first.
        QTest::newRow("final CR LF kept")
            << QStringLiteral("B\r\na\r\n") << false << false << QStringLiteral("a\r\nB\r\n");
        // The lines are "c", "b\na" and "a", split at the lone CR and at the CR LF. They sort to
        // a, b\na, c and are joined with CR LF, which turns the lone CR into a CR LF.
        QTest::newRow("lone CR ends a line, lone LF stays inside")
            << QStringLiteral("c\rb\na\r\na") << false << false << QStringLiteral("a\r\nb\na\r\nc");
        // The empty line between two CR LFs has the smallest key.
        QTest::newRow("empty lines first") << QStringLiteral("b\r\n\r\na\r\n") << false << false
                                           << QStringLiteral("\r\na\r\nb\r\n");

        // Three lines that agree in their first 120 characters: equal keys,
        // which the partition leaves reversed.
        const QString one = kSameStart + QStringLiteral("1");
        // Each of the three lines differs from the others only at its 121st character, which lies
        // outside the key.
        const QString two = kSameStart + QStringLiteral("2");
        const QString three = kSameStart + QStringLiteral("3");
        const QString equal = one + QStringLiteral("\r\n") + two + QStringLiteral("\r\n") + three;
        // With equal keys, ascending order comes out as the input reversed.
        QTest::newRow("equal first 120 characters")
            << equal << false << false
            << three + QStringLiteral("\r\n") + two + QStringLiteral("\r\n") + one;
        // Descending is the ascending result backwards, so equal keys come out in input order.
        QTest::newRow("equal first 120 characters, descending") << equal << true << false << equal;
        // Lines one, a, two, c: one and two share the key of 120 x's. That key sorts after a and
        // c, and among equal keys two comes before one.
        const QString mixed = one + QStringLiteral("\r\na\r\n") + two + QStringLiteral("\r\nc");
        QTest::newRow("equal keys among others")
            << mixed << false << false
            << QStringLiteral("a\r\nc\r\n") + two + QStringLiteral("\r\n") + one;
        // The two keys are 119 x's followed by b and by a, so the 120th character decides and the
        // line ending in a comes first.
        QTest::newRow("difference at the 120th character counts")
            << QString(119, u'x') + QStringLiteral("b\r\n") + QString(119, u'x') +
                   QStringLiteral("a")
            << false << false
            << QString(119, u'x') + QStringLiteral("a\r\n") + QString(119, u'x') +
                   QStringLiteral("b");

        // U+FF21 comes after the surrogates of an emoji in code units, though
        // before it in code points.
        QTest::newRow("code units, not code points")
            << QStringLiteral("\uFF21\r\n\U0001F600\r\n\u2170") << false << true
            << QStringLiteral("\u2170\r\n\U0001F600\r\n\uFF21");
        // The key of U+2161 is its lower case U+2171, which comes after U+2170. U+2000B's high
        // surrogate sorts after both, and the output keeps U+2161 upper-case.
        QTest::newRow("outside CP932 kept, lower-cased key only")
            << QStringLiteral("\u2161\r\n\u2170\r\n\U0002000B") << false << false
            << QStringLiteral("\u2170\r\n\u2161\r\n\U0002000B");
        QTest::newRow("empty") << QString() << false << false << QString();
        // A single line without a line break comes back unchanged, even when descending.
        QTest::newRow("one line without CR LF")
            << QStringLiteral("z") << true << false << QStringLiteral("z");
    }
    void sortText() {
        QFETCH(QString, text);
        QFETCH(bool, descending);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, expected);
        // Default Arguments with only the two sort options set from the row.
        Arguments arguments;
        arguments.descending = descending;
        arguments.caseSensitive = caseSensitive;
        QCOMPARE(sortLines(text, arguments).result, expected);
    }

    // Many lines with few distinct keys: every line comes out once, in key
    // order, whatever the partition does with the runs of equal keys.
    void sortManyLines() {
        // 20000 lines. The first letter is a + (i × 7919) mod 26, and because 7919 and 26 share no
        // factor, all 26 letters recur in a scattered order. The line number after the letter
        // makes every line distinct.
        QStringList lines;
        for (int i = 0; i < 20000; ++i)
            lines << QStringLiteral("%1 line %2").arg(QChar(u'a' + (i * 7919) % 26)).arg(i);
        const QString text = lines.join(QStringLiteral("\r\n"));
        // Default Arguments; the joined result is split on CR LF back into lines.
        const QStringList sorted = sortLines(text, {}).result.split(QStringLiteral("\r\n"));
        QCOMPARE(sorted.size(), lines.size());
        // Only the first characters of neighbouring lines are compared, one pair at a time
        // starting from index 1.
        for (qsizetype i = 1; i < sorted.size(); ++i)
            QVERIFY2(sorted.at(i - 1).at(0) <= sorted.at(i).at(0), qPrintable(sorted.at(i)));
        // Sorted copies of input and output must be equal, so no line is lost or duplicated.
        QStringList a = sorted;
        QStringList b = lines;
        a.sort();
        b.sort();
        QCOMPARE(a, b);
    }

    // One entry per distinct character with its count, alphabetical and not
    // case-sensitive; LF has no entry; a final CR LF only when the source
    // has one.
    void countText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Each entry is the character, three tabs and its count, with CR LF between entries. The
        // output has no final CR LF because the source has none.
        QTest::newRow("aab") << QStringLiteral("aab") << QStringLiteral("a\t\t\t2\r\nb\t\t\t1");
        // The final CR LF is counted as one line break, shown by its caption followed by two tabs,
        // and the output then ends with CR LF.
        QTest::newRow("aab with final CR LF")
            << QStringLiteral("aab\r\n") << QStringLiteral("a\t\t\t2\r\nb\t\t\t1\r\n改行\t\t1\r\n");
        // A and a sort together but are counted as separate entries, and the upper-case one comes
        // first.
        QTest::newRow("not case-sensitive, upper case first among equals")
            << QStringLiteral("bBaAa")
            << QStringLiteral("A\t\t\t1\r\na\t\t\t2\r\nB\t\t\t1\r\nb\t\t\t1");
        // Kana before kanji, kanji in the Japanese standard's order.
        QTest::newRow("tabs, spaces, lone CR and LF")
            << QStringLiteral("\t\t \u3000\r\n\r")
            << QStringLiteral("タブ\t\t2\r\n改行\t\t2\r\n全角ｽﾍﾟｰｽ\t1\r\n半角ｽﾍﾟｰｽ\t1");
        // Full-width Ａ sorts next to A, while é sorts after e; each keeps its own entry.
        QTest::newRow("width does not count, accents do")
            << QStringLiteral("\u00E9e\uFF21A")
            << QStringLiteral("A\t\t\t1\r\n\uFF21\t\t\t1\r\ne\t\t\t1\r\n\u00E9\t\t\t1");
        // The count is written in decimal with as many digits as it needs.
        QTest::newRow("counts of several digits")
            << QString(12, u'z') + QStringLiteral("y") << QStringLiteral("y\t\t\t1\r\nz\t\t\t12");
        // An unpaired high surrogate gets an entry of its own.
        QTest::newRow("lone surrogate kept")
            << QString(QChar(0xD83D)) << QString(QChar(0xD83D)) + QStringLiteral("\t\t\t1");
        // Text made only of LFs gives empty output.
        QTest::newRow("only LF") << QStringLiteral("\n\n") << QString();
        // Each emoji is counted as one character, not as two code units.
        QTest::newRow("emoji is one character") << QStringLiteral("\U0001F600x\U0001F600")
                                                << QStringLiteral("\U0001F600\t\t\t2\r\nx\t\t\t1");
        QTest::newRow("Japanese and outside CP932")
            << QStringLiteral("いあい\U0002000B")
            << QStringLiteral("あ\t\t\t1\r\nい\t\t\t2\r\n\U0002000B\t\t\t1");
        QTest::newRow("empty") << QString() << QString();
    }
    void countText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Counting takes no options.
        QCOMPARE(countCharacters(text, {}).result, expected);
    }

    // Columns as the code page counts bytes (a full-width character and an
    // emoji take two), line by line; the start and count are tested and
    // rounded first.
    void columnsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("extracted");
        QTest::addColumn<QString>("message");

        // Two lines, the second too short to reach column 3.
        const QString two = QStringLiteral("abcdef\r\nab");
        QTest::newRow("3, 2") << two << QStringLiteral("3") << QStringLiteral("2")
                              << QStringLiteral("abef\r\nab") << QStringLiteral("cd\r\n")
                              << QString();
        // Each command keeps the final CR LF, so the extracted text ends with the empty second
        // line and then CR LF.
        QTest::newRow("final CR LF")
            << QStringLiteral("abcdef\r\nab\r\n") << QStringLiteral("3") << QStringLiteral("2")
            << QStringLiteral("abef\r\nab\r\n") << QStringLiteral("cd\r\n\r\n") << QString();
        // A count running past the line's end takes only what the line has: "cd" from "abcd" and
        // "c" from "abc".
        QTest::newRow("past the end of the line")
            << QStringLiteral("abcd\r\nabc") << QStringLiteral("3") << QStringLiteral("10")
            << QStringLiteral("ab\r\nab") << QStringLiteral("cd\r\nc") << QString();
        // あ covers columns 1–2, い 3–4, う 5–6, so columns 3 to 6 hold いう.
        QTest::newRow("full-width characters take two columns")
            << QStringLiteral("あいうえお") << QStringLiteral("3") << QStringLiteral("4")
            << QStringLiteral("あえお") << QStringLiteral("いう") << QString();
        QTest::newRow("half-width katakana takes one")
            << QStringLiteral("ｱｲｳｴｵ") << QStringLiteral("2") << QStringLiteral("2")
            << QStringLiteral("ｱｴｵ") << QStringLiteral("ｲｳ") << QString();
        // a is column 1, あ 2–3, い 4–5, b 6. Columns 3–4 hold the second half of あ and the first of
        // い, and only い, whose first column is inside, is taken.
        QTest::newRow("a full-width character across the edge goes with its first column")
            << QStringLiteral("aあいb") << QStringLiteral("3") << QStringLiteral("2")
            << QStringLiteral("aあb") << QStringLiteral("い") << QString();
        // "02  Smith" has S at column 5, so columns 5–8 are "Smit" and h stays behind. The other
        // lines have 名前 and 山田 at exactly columns 5–8.
        QTest::newRow("mixed widths as lined up in a fixed-width font")
            << QStringLiteral("ID  名前\r\n01  山田\r\n02  Smith") << QStringLiteral("5")
            << QStringLiteral("4") << QStringLiteral("ID  \r\n01  \r\n02  h")
            << QStringLiteral("名前\r\n山田\r\nSmit") << QString();
        // a is column 1, the emoji 2–3 and b 4, so columns 2–4 take the emoji and b.
        QTest::newRow("emoji takes two")
            << QStringLiteral("a\U0001F600b\U0002000Bc") << QStringLiteral("2")
            << QStringLiteral("3") << QStringLiteral("a\U0002000Bc")
            << QStringLiteral("\U0001F600b") << QString();
        // The lone CR ends the first line, "a\nbc", whose column 2 is the LF; the second line,
        // "xyz", gives y. The output joins both lines with CR LF.
        QTest::newRow("lone LF is a character in its line")
            << QStringLiteral("a\nbc\rxyz") << QStringLiteral("2") << QStringLiteral("1")
            << QStringLiteral("abc\r\nxz") << QStringLiteral("\n\r\ny") << QString();
        // Empty text gives empty output and no message, even with valid answers.
        QTest::newRow("empty text") << QString() << QStringLiteral("1") << QStringLiteral("1")
                                    << QString() << QString() << QString();
        // The blanks around " 2 " and the plus sign in "+1" are accepted, so column 2 alone goes:
        // "b" from each line.
        QTest::newRow("blanks around, sign")
            << two << QStringLiteral(" 2 ") << QStringLiteral("+1") << QStringLiteral("acdef\r\na")
            << QStringLiteral("b\r\nb") << QString();
        // Halves round to even: 2.5 becomes 2 and 3.5 becomes 4, so columns 2–5 ("bcde") are
        // taken.
        QTest::newRow("2.5 is 2, 3.5 is 4")
            << QStringLiteral("abcdefg") << QStringLiteral("2.5") << QStringLiteral("3.5")
            << QStringLiteral("afg") << QStringLiteral("bcde") << QString();
        // 2.50001 becomes 3 and 0.6 becomes 1, so column 3 alone is taken.
        QTest::newRow("above a half rounds up")
            << QStringLiteral("abcdefg") << QStringLiteral("2.50001") << QStringLiteral("0.6")
            << QStringLiteral("abdefg") << QStringLiteral("c") << QString();
        // Start 1000 is the highest accepted value, and count 1000.5 rounds to even, 1000. The
        // two-column text has nothing there.
        QTest::newRow("1000, and 1000.5 to even")
            << QStringLiteral("ab") << QStringLiteral("1000") << QStringLiteral("1000.5")
            << QStringLiteral("ab") << QString() << QString();

        // Adds a row over "abc" in which both commands give empty output and the given message.
        const auto refused = [](const char* name, const QString& start, const QString& count,
                                const QString& message) {
            QTest::newRow(name) << QStringLiteral("abc") << start << count << QString() << QString()
                                << message;
        };
        refused("start 0", QStringLiteral("0"), QStringLiteral("1"), kOutOfRange);
        refused("start 1001", QStringLiteral("1001"), QStringLiteral("1"), kOutOfRange);
        refused("start -1", QStringLiteral("-1"), QStringLiteral("1"), kOutOfRange);
        // 0.5 rounds to even, 0, which lies below the range.
        refused("start 0.5 rounds to 0", QStringLiteral("0.5"), QStringLiteral("1"), kOutOfRange);
        refused("start 1000.6 rounds to 1001", QStringLiteral("1000.6"), QStringLiteral("1"),
                kOutOfRange);
        // A number too large for any column is reported as out of range, not as not a number.
        refused("huge start", QStringLiteral("99999999999999999999"), QStringLiteral("1"),
                kOutOfRange);
        refused("start x", QStringLiteral("x"), QStringLiteral("1"), kNotNumberFirst);
        // Trailing letters make the whole answer not a number.
        refused("start with letters after", QStringLiteral("2a"), QStringLiteral("1"),
                kNotNumberFirst);
        refused("start only a sign", QStringLiteral("-"), QStringLiteral("1"), kNotNumberFirst);
        refused("start only a point", QStringLiteral("."), QStringLiteral("1"), kNotNumberFirst);
        refused("start blank", QStringLiteral("  "), QStringLiteral("1"), kNotNumberFirst);
        // A bad count gets the second message.
        refused("count x", QStringLiteral("1"), QStringLiteral("x"), kNotNumberSecond);
        refused("count 0", QStringLiteral("1"), QStringLiteral("0"), kOutOfRange);
        refused("count 1001", QStringLiteral("1"), QStringLiteral("1001"), kOutOfRange);
        // The start is checked first, so its range error is reported before the count is even
        // parsed.
        refused("start out of range before count x", QStringLiteral("0"), QStringLiteral("x"),
                kOutOfRange);
        // When both answers are bad, only the first message is given.
        refused("both not numbers", QStringLiteral("x"), QStringLiteral("y"), kNotNumberFirst);
    }
    void columnsText() {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, count);
        QFETCH(QString, deleted);
        QFETCH(QString, extracted);
        QFETCH(QString, message);
        // Both commands get the same answers, and the message test holds for each of them.
        const Outcome d = deleteColumns(text, answers(start, count));
        const Outcome e = extractColumns(text, answers(start, count));
        QCOMPARE(d.message, message);
        QCOMPARE(e.message, message);
        QCOMPARE(d.result, deleted);
        QCOMPARE(e.result, extracted);
    }
};

QTEST_GUILESS_MAIN(TestTextCommandsOther)
#include "tst_textcommandsother.moc"
