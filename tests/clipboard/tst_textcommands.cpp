/*
 * Tests the text tools' command table and the commands themselves. find() looks a row up by its
 * item or its name, refusal() decides before a run whether a text is too large, and each row's run
 * function turns a text into an Outcome. The slots check the table's own rules, then the refusal
 * messages, then the results of each command, then how wide the numbers written before lines are.
 * A data row that names an unknown command stops the whole run.
 */
#include "TextCommands.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::textcommands;

namespace {

// Looks a command up by item for the data rows. qFatal ends the process with the missing item's
// name, so a misspelt row fails at once instead of dereferencing null.
const Command& command(const QString& item) {
    const Command* found = find(item);
    if (found == nullptr)
        qFatal("no command %s", qPrintable(item));
    return *found;
}

// Shorthand for QString::repeated, used to build the large texts that reach the size and line
// limits.
QString repeated(const QString& piece, qsizetype times) {
    return piece.repeated(times);
}

// The refusal text for the 100000-byte limit; the rows append the counted size to it, for example
// 100001.
const QString kSizeMessage1 =
    QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが100000bytesまでです。処理できません！     ﾌｧｲﾙｻｲｽﾞ：");
// The refusal text for the line limit, which carries no count.
const QString kLineMessage = QStringLiteral("行数が5000を越えています。処理できません！");

} // namespace

class TestTextCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every row is complete and reachable by both its names in any letter
    // case; the marks of the captions agree with the limits and the busy
    // window; the groups come in the menu's order.
    void tableIsComplete() {
        // Holds the items already seen, lower-cased, so that two rows differing only in letter
        // case count as a duplicate.
        QSet<QString> items;
        // Maps each name to its run function, so a repeated name is allowed only when both rows
        // run the same function.
        QHash<QString, Function> names;
        // Holds the group of the previous row. Groups may never go down, because they must come in
        // menu order.
        int lastGroup = 0;
        for (const Command& c : commands()) {
            QVERIFY2(!c.caption.isEmpty() && !c.item.isEmpty(), qPrintable(c.item));
            QVERIFY2(
                QRegularExpression(QStringLiteral("^[a-z]+(-[a-z]+)*$")).match(c.name).hasMatch(),
                qPrintable(c.name));
            QVERIFY2(!items.contains(c.item.toLower()), qPrintable(c.item));
            items.insert(c.item.toLower());
            // One name may stand for two rows only when they are one command
            // (the column deletion, listed under two groups).
            QVERIFY2(!names.contains(c.name) || names.value(c.name) == c.run, qPrintable(c.name));
            names.insert(c.name, c.run);
            QVERIFY(c.run != nullptr);

            // Lookup by item ignores letter case and must return this very row, not just an equal
            // one.
            QCOMPARE(find(c.item.toUpper()), &c);
            QCOMPARE(find(c.item.toLower()), &c);
            // A name may belong to two rows, so lookup by name is checked only for the same run
            // function, not for the same row.
            QVERIFY(find(c.name.toUpper()) != nullptr);
            QVERIFY(find(c.name.toUpper())->run == c.run);

            QVERIFY(int(c.group) >= lastGroup);
            lastGroup = int(c.group);
            QVERIFY(!groupCaption(c.group).isEmpty());

            // The caption's trailing mark decides the expected limit: " ※1", " ※2" or " ※3" gives
            // kLimit1, kLimit2 or kLimit3, and no mark means no size limit (0).
            const qsizetype limit = c.caption.endsWith(QStringLiteral(" ※1"))   ? kLimit1
                                    : c.caption.endsWith(QStringLiteral(" ※2")) ? kLimit2
                                    : c.caption.endsWith(QStringLiteral(" ※3")) ? kLimit3
                                                                                : 0;
            QCOMPARE(c.sizeLimit, limit);
            // Only the first and third marks bring the busy window; a row marked ※2 must not have
            // one.
            QCOMPARE(c.busyWindow, limit == kLimit1 || limit == kLimit3);
            // Only the row whose item is "Sort" opens the sort panel.
            QCOMPARE(c.sortPanel, c.item == QStringLiteral("Sort"));
            // A row has a title exactly when it asks questions, and none of its questions may be
            // empty.
            QCOMPARE(c.title.isEmpty(), c.prompts.isEmpty());
            for (const QString& prompt : c.prompts)
                QVERIFY(!prompt.isEmpty());
        }
        // Both an unknown name and an empty one give null, never a default row.
        QCOMPARE(find(QStringLiteral("no-such-command")), nullptr);
        QCOMPARE(find(QString()), nullptr);
        QCOMPARE(limitCaptions().size(), 4);
    }

    // The size limit counts bytes by the Japanese rule and comes first; the
    // line limit counts CR LF pairs only, and only for line commands and
    // the character count.
    void refusals_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // An empty expected string means the command accepts the text.
        const QString a = QStringLiteral("a");
        // Each ASCII letter counts one byte, so exactly 100000 letters sits at the limit and is
        // still accepted.
        QTest::newRow("exactly 100000 bytes")
            << QStringLiteral("Renban") << repeated(a, 100000) << QString();
        QTest::newRow("100001 bytes") << QStringLiteral("Renban") << repeated(a, 100001)
                                      << kSizeMessage1 + QStringLiteral("100001");
        // 50000 hiragana at two bytes each make 100000, and one more letter tips the total to
        // 100001.
        QTest::newRow("full-width counts two")
            << QStringLiteral("Sakujo_Tab") << repeated(QStringLiteral("あ"), 50000) + a
            << kSizeMessage1 + QStringLiteral("100001");
        // Each half-width kana counts one byte, so 100000 of them is just within the limit.
        QTest::newRow("half-width kana counts one")
            << QStringLiteral("Sakujo_Tab") << repeated(QStringLiteral("ｶ"), 100000) << QString();
        // Each emoji counts two bytes, so 50001 of them give 100002.
        QTest::newRow("emoji counts two") << QStringLiteral("Hankakukana_Zenkakukana")
                                          << repeated(QStringLiteral("\U0001F600"), 50001)
                                          << kSizeMessage1 + QStringLiteral("100002");
        // 5000 pairs make 10000 bytes and sit exactly at the line limit, so they pass; the next
        // row's 5001 pairs are refused.
        QTest::newRow("5000 CR LF pairs")
            << QStringLiteral("Renban") << repeated(QStringLiteral("\r\n"), 5000) << QString();
        QTest::newRow("5001 CR LF pairs")
            << QStringLiteral("Renban") << repeated(QStringLiteral("x\r\n"), 5001) << kLineMessage;
        // 6000 lone CRs and 6000 lone LFs make 12000 bytes and contain no CR LF pair, so neither
        // limit applies.
        QTest::newRow("lone CR and LF not counted")
            << QStringLiteral("SakujoKuuhakugyou")
            << repeated(QStringLiteral("\r"), 6000) + repeated(QStringLiteral("\n"), 6000)
            << QString();
        // 5001 pairs (10002 bytes) plus 90000 letters give 100002 bytes, which is over both
        // limits. The size message wins because size is checked first.
        QTest::newRow("size before lines")
            << QStringLiteral("TuikaTab")
            << repeated(QStringLiteral("\r\n"), 5001) + repeated(a, 90000)
            << kSizeMessage1 + QStringLiteral("100002");
        // 6000 pairs pass because Sakujo_Kaigyou has no line limit.
        QTest::newRow("whole-text deletion has no line limit")
            << QStringLiteral("Sakujo_Kaigyou") << repeated(QStringLiteral("\r\n"), 6000)
            << QString();
        // 100000 lines of "ab" plus CR LF make 400000 bytes and are still accepted.
        QTest::newRow("upper case has no limit at all")
            << QStringLiteral("MnuOomoji") << repeated(QStringLiteral("ab\r\n"), 100000)
            << QString();
        // KetaDel2 is the row that lists the column deletion under the deletion group, and it
        // keeps the line limit.
        QTest::newRow("column deletion listed under deletions")
            << QStringLiteral("KetaDel2") << repeated(QStringLiteral("\r\n"), 5001) << kLineMessage;
        // Sort has its own, larger size limit.
        QTest::newRow("sort: 1000001 bytes")
            << QStringLiteral("Sort") << repeated(a, 1000001)
            << QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが1000000bytesまでです。処理できません！     "
                              "ﾌｧｲﾙｻｲｽﾞ：1000001");
        // The character count has a smaller size limit of 20000 bytes, and the next row shows that
        // it also has the line limit.
        QTest::newRow("count: 20001 bytes")
            << QStringLiteral("KakuMojisuuKeisan") << repeated(a, 20001)
            << QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが20000bytesまでです。処理できません！     "
                              "ﾌｧｲﾙｻｲｽﾞ：20001");
        QTest::newRow("count: 5001 pairs")
            << QStringLiteral("KakuMojisuuKeisan") << repeated(QStringLiteral("\r\n"), 5001)
            << kLineMessage;
    }
    void refusals() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // refusal() is checked on its own here; the command itself is not run.
        QCOMPARE(refusal(command(item), text), expected);
    }

    // Each command on the texts that show its rule: the line split (CR LF
    // and lone CR end a line, a lone LF does not), the final CR LF, empty
    // lines, the replacement maximum, and characters the old code page
    // could not hold.
    void results_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("expected");

        // The answers are the replies to the command's questions, and they are empty for commands
        // that ask none.
        auto add = [](const char* row, const char* item, const QString& text,
                      const QString& expected, const QStringList& answers = {}) {
            QTest::newRow(row) << QString::fromLatin1(item) << text << answers << expected;
        };
        const QString crlf = QStringLiteral("\r\n");

        add("ideographic to half-width spaces", "Henkan_ZenkakuSp_HankakuSp",
            QStringLiteral("a\u3000b\u3000"), QStringLiteral("a b "));
        add("half-width to ideographic spaces", "Henkan_HankakuSp_ZenkakuSp",
            QStringLiteral(" a b"), QStringLiteral("\u3000a\u3000b"));
        // Of 30001 spaces only the first 30000 are replaced, so one half-width space is left at
        // the end.
        add("at most 30000 spaces replaced", "Henkan_HankakuSp_ZenkakuSp",
            repeated(QStringLiteral(" "), 30001), repeated(QStringLiteral("\u3000"), 30000) + u' ');
        add("upper case", "MnuOomoji", QStringLiteral("abc\r\n1"), QStringLiteral("ABC\r\n1"));
        add("lower case", "MnuKomoji", QStringLiteral("ABC"), QStringLiteral("abc"));
        // Only the first letter of each word is raised and the rest are lowered; a hyphen or an
        // apostrophe does not start a new word.
        add("proper case", "MnuKakuTangoSentouOomoji", QStringLiteral("jean-luc o'NEIL"),
            QStringLiteral("Jean-luc O'neil"));
        // Each half-width kana merges with its voiced mark into one full-width letter, and the
        // ASCII letters widen too.
        add("half-width to full-width widens ASCII too", "MnuHankakuZenkaku",
            QStringLiteral("\uFF76\uFF9E\uFF77\uFF9Eab"), QStringLiteral("ガギａｂ"));
        add("full-width to half-width", "MnuZenkakuHankaku", QStringLiteral("ガＡ"),
            QStringLiteral("ｶﾞA"));
        add("hiragana to katakana", "MnuHiraganaKatakana", QStringLiteral("あ"),
            QStringLiteral("ア"));
        add("katakana to hiragana", "MnuKatakanaHiragana", QStringLiteral("ア"),
            QStringLiteral("あ"));
        // Only half-width kana widen here; the ASCII letters and the half-width bracket U+FF62
        // stay as they are.
        add("half-width kana only", "Hankakukana_Zenkakukana",
            QStringLiteral("\uFF76\uFF9E\uFF77\uFF9Eab\uFF62"),
            QStringLiteral("\u30AC\u30AEab\uFF62"));

        // The empty middle line receives a space as well.
        add("ideographic space before every line", "TuikaZenkakuSp", QStringLiteral("a\r\n\r\nb"),
            QStringLiteral("\u3000a\r\n\u3000\r\n\u3000b"));
        add("space kept with final CR LF", "TuikaHankakuSp", QStringLiteral("a\r\n"),
            QStringLiteral(" a\r\n"));
        // An empty text gets no tab, so the result stays empty.
        add("tab on an empty text", "TuikaTab", QString(), QString());
        // The answer ">" is the prefix. The lone CR ends line a and is written as CR LF, while the
        // lone LF stays inside line b.
        add("prefix: lone CR ends a line, lone LF does not", "TuikaSentouJiyuuMoji",
            QStringLiteral("a\rb\nc"), QStringLiteral(">a\r\n>b\nc"), {QStringLiteral(">")});
        add("suffix", "TuikaKouhouJiyuuMoji", QStringLiteral("a\r\nb\r\n"),
            QStringLiteral("a!\r\nb!\r\n"), {QStringLiteral("!")});

        // Line numbers are five places wide and followed by ")"; a text with no final CR LF does
        // not gain one.
        add("line numbers, no final CR LF", "Renban", QStringLiteral("a\r\nb"),
            QStringLiteral("    1)a\r\n    2)b"));
        add("line numbers, final CR LF", "Renban", QStringLiteral("a\r\nb\r\n"),
            QStringLiteral("    1)a\r\n    2)b\r\n"));
        add("line numbers, one line", "Renban", QStringLiteral("a"), QStringLiteral("    1)a"));
        add("line numbers, empty text", "Renban", QString(), QString());
        add("line numbers, final lone CR", "Renban", QStringLiteral("a\r"),
            QStringLiteral("    1)a"));
        // Numbering leaves characters that the Japanese code page cannot hold unchanged.
        add("line numbers keep characters outside CP932", "Renban", QStringLiteral("€한\U0001F600"),
            QStringLiteral("    1)€한\U0001F600"));
        // Each line's break counts as one character: "a" with its CR LF is 2 and "bc" without one
        // is 2; in the next row "bc" has a break and so counts 3. Counts are four places wide.
        add("total length, no final CR LF", "IchigyouSoumojisuu", QStringLiteral("a\r\nbc"),
            QStringLiteral("   2)a\r\n   2)bc"));
        add("total length, final CR LF", "IchigyouSoumojisuu", QStringLiteral("a\r\nbc\r\n"),
            QStringLiteral("   2)a\r\n   3)bc\r\n"));
        // Without the break, the empty middle line counts 0.
        add("length without break", "IchigyouSoumojisuuKaigyouNashi", QStringLiteral("a\r\n\r\nb"),
            QStringLiteral("   1)a\r\n   0)\r\n   1)b"));
        // The emoji counts one, and e with its combining acute counts two, for 3.
        add("length: emoji is one, combining mark one", "IchigyouSoumojisuuKaigyouNashi",
            QStringLiteral("\U0001F600e\u0301"), QStringLiteral("   3)\U0001F600e\u0301"));
        // Only a, b and c count; the half-width space, the ideographic space and the tab are left
        // out.
        add("visible length without blanks and tabs", "IchigyouMojisuu",
            QStringLiteral("a b\u3000\tc"), QStringLiteral("   3)a b\u3000\tc"));
        // The emoji is two UTF-16 code units (4 bytes), and a adds 2, for 6.
        add("UTF-16 bytes", "HukaBytesUnicode", QStringLiteral("\U0001F600a"),
            QStringLiteral("   6)\U0001F600a"));
        // In code-page bytes the emoji counts 2, a and ｶ count 1 each, and あ counts 2, for 6.
        add("Japanese code page bytes", "HukaBytesANSI", QStringLiteral("\U0001F600aｶあ"),
            QStringLiteral("   6)\U0001F600aｶあ"));

        // The ideographic space that starts the second line stops the removal, so that line keeps
        // both of its spaces.
        add("leading spaces", "SakujoSentouSp", QStringLiteral("  a  \r\n\u3000 b"),
            QStringLiteral("a  \r\n\u3000 b"));
        // The second line ends in an ideographic space, which is not removed, so the half-width
        // space before it stays too.
        add("trailing spaces", "SakujoKouhouSp", QStringLiteral("  a  \r\nb \u3000"),
            QStringLiteral("  a\r\nb \u3000"));
        // A line of only spaces loses them all, but the line itself stays, now empty.
        add("both ends, a blank line becomes empty", "SentouKouhouSpaceDel",
            QStringLiteral("  a  \r\n   \r\nb"), QStringLiteral("a\r\n\r\nb"));
        add("ideographic spaces", "Sakujo_ZenkakuSp", QStringLiteral("a\u3000 b"),
            QStringLiteral("a b"));
        add("half-width spaces", "Sakujo_HankakuSp", QStringLiteral("a\u3000 b"),
            QStringLiteral("a\u3000b"));
        add("all spaces", "AllSpaceDel", QStringLiteral("a\u3000 b\r\n "),
            QStringLiteral("ab\r\n"));
        // Of twelve leading tabs, ten are removed and two are kept.
        add("12 leading tabs leave 2", "SentouTabDel", repeated(QStringLiteral("\t"), 12) + u'x',
            QStringLiteral("\t\tx"));
        // Only tabs at line starts go: the tab inside the first line stays, and the last line, a
        // lone tab, becomes empty.
        add("leading tabs only", "SentouTabDel", QStringLiteral("\ta\tb\r\n\t"),
            QStringLiteral("a\tb\r\n"));
        // Every CR LF pair is removed, the final one included, while lone LFs and CRs remain.
        add("line breaks: lone LF and CR stay", "Sakujo_Kaigyou",
            QStringLiteral("a\r\nb\nc\rd\r\n"), QStringLiteral("ab\nc\rd"));
        // Of 30001 tabs, 30000 are removed and one stays.
        add("at most 30000 tabs removed", "Sakujo_Tab", repeated(QStringLiteral("\t"), 30001),
            QStringLiteral("\t"));
        // Three empty lines leave nothing at all, not even their breaks.
        add("all lines empty gives empty", "SakujoKuuhakugyou", crlf.repeated(3), QString());
        // Only truly empty lines go; the line holding one space is kept.
        add("a line of blanks stays", "SakujoKuuhakugyou", QStringLiteral("a\r\n\r\n \r\nb"),
            QStringLiteral("a\r\n \r\nb"));
        // Each line loses at most one leading ">", and a ">" at the end of a line is kept.
        add("one quote mark per line", "SakujoInyou", QStringLiteral(">> a\r\n> b\r\nc>"),
            QStringLiteral("> a\r\n b\r\nc>"));
        // With "#" as the answer, the lines "#a" and "#" are removed, leaving only "b#" with no
        // break after it.
        add("lines starting with", "TokuteiMojiStartDel", QStringLiteral("#a\r\nb#\r\n#"),
            QStringLiteral("b#"), {QStringLiteral("#")});
        // The opposite command keeps "#a" and "#", still joined by CR LF.
        add("lines not starting with", "TokuteiMojiDontStartDel", QStringLiteral("#a\r\nb#\r\n#"),
            QStringLiteral("#a\r\n#"), {QStringLiteral("#")});
        // Matching is case-sensitive: "b" removes "ab" but not "AB".
        add("lines containing, case-sensitive", "TokuteiMojiHukumareruGyouDel",
            QStringLiteral("ab\r\nAB\r\ncd"), QStringLiteral("AB\r\ncd"), {QStringLiteral("b")});
        // Only "ab" contains "b", so only it stays, together with its break.
        add("lines not containing", "TokuteiMojiHukumarenaiGyouDel",
            QStringLiteral("ab\r\nAB\r\ncd\r\n"), QStringLiteral("ab\r\n"), {QStringLiteral("b")});
        // Each emoji is removed whole, both halves of its surrogate pair.
        add("a text removed", "TokuteiMojiDel", QStringLiteral("\U0001F600x\U0001F600y"),
            QStringLiteral("xy"), {QStringLiteral("\U0001F600")});
        // The answer is a half-width kana with its voiced mark, so only the line written the same
        // way matches; the line with full-width ガ is kept.
        add("half-width kana with marks as the answer", "TokuteiMojiHukumareruGyouDel",
            QStringLiteral("ｶﾞ\r\nガ"), QStringLiteral("ガ"), {QStringLiteral("ｶﾞ")});
    }
    void results() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        // The command is run directly. stopped() must be false, so that result holds the finished
        // text.
        const Outcome outcome = command(item).run(text, Arguments{answers, false, false});
        QVERIFY(!outcome.stopped());
        QCOMPARE(outcome.result, expected);
    }

    // Numbers are right-aligned to five places for line numbers and four for
    // counts, and wider numbers are written without padding.
    void numberWidths_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("lastLine");

        // Each row builds a text of `lines` copies of `line` and checks only the last line of the
        // output.
        auto add = [](const char* row, const char* item, const QString& line, int lines,
                      const QString& lastLine) {
            QTest::newRow(row) << QString::fromLatin1(item) << line << lines << lastLine;
        };
        const QString x = QStringLiteral("x");
        add("line 9", "Renban", x, 9, QStringLiteral("    9)x"));
        add("line 10", "Renban", x, 10, QStringLiteral("   10)x"));
        add("line 999", "Renban", x, 999, QStringLiteral("  999)x"));
        add("line 1000", "Renban", x, 1000, QStringLiteral(" 1000)x"));
        // 10000 is wider than five places, so it is written without padding.
        add("line 10000", "Renban", x, 10000, QStringLiteral("10000)x"));
        add("count 9", "IchigyouSoumojisuuKaigyouNashi", QStringLiteral("123456789"), 1,
            QStringLiteral("   9)123456789"));
        add("count 10", "IchigyouSoumojisuuKaigyouNashi", QStringLiteral("1234567890"), 1,
            QStringLiteral("  10)1234567890"));
        // 50 letters are 100 UTF-16 bytes, which gives a three-digit count.
        add("count 100", "HukaBytesUnicode", QString(50, u'a'), 1,
            QStringLiteral(" 100)") + QString(50, u'a'));
        // 500 hiragana at two code-page bytes each give 1000, which fills all four places.
        add("count 1000", "HukaBytesANSI", QString(500, QChar(0x3042)), 1,
            QStringLiteral("1000)") + QString(500, QChar(0x3042)));
    }
    void numberWidths() {
        QFETCH(QString, item);
        QFETCH(QString, line);
        QFETCH(int, lines);
        QFETCH(QString, lastLine);
        // For example, 3 lines of "x" give x CR LF x CR LF x, with no final break.
        const QString text = (line + QStringLiteral("\r\n")).repeated(lines - 1) + line;
        // run is called directly, not through refusal(), so the 10000-line row is not stopped by
        // the line limit that refusals shows for Renban.
        const QString result = command(item).run(text, {}).result;
        // For a one-line result lastIndexOf gives -1, so mid(0) takes the whole result.
        QCOMPARE(result.mid(result.lastIndexOf(u'\n') + 1), lastLine);
    }
};

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestTextCommands)
#include "tst_textcommands.moc"
