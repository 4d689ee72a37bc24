/*
 * Checks the text helpers of the clipboard details area against rows of texts with known answers.
 * count() gives the line, character, tab and space totals, and quoted() puts a prefix before every
 * line. Each _data slot fills rows that its matching slot fetches and compares, with count()
 * checked one field at a time.
 */
#include "ClipText.h"

#include <QtTest>

using namespace zentalo;
using namespace zentalo::cliptext;

// Registers Counts with the meta-type system so that addColumn<Counts> and QFETCH can carry it as
// a row value.
Q_DECLARE_METATYPE(zentalo::cliptext::Counts)

class TestClipText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lines, characters, tabs and spaces of the details area: only a CR LF
    // pair is a line break, and an emoji is one character.
    void counts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Counts>("expected");

        // Each row gives six values in the order counts() compares them: lines, characters, tabs,
        // half-width spaces, ideographic spaces and real characters.
        QTest::newRow("one word") << QStringLiteral("abc") << Counts{1, 3, 0, 0, 0, 3};
        // A CR LF pair is one character and one break, and it is not a real character: a, break, b
        // gives 3 characters but only 2 real ones.
        QTest::newRow("two lines") << QStringLiteral("a\r\nb") << Counts{2, 3, 0, 0, 0, 2};
        // A final break still opens an empty second line, so "ab" followed by CR LF counts 2
        // lines.
        QTest::newRow("final break") << QStringLiteral("ab\r\n") << Counts{2, 3, 0, 0, 0, 2};
        QTest::newRow("lone LF and CR are characters")
            << QStringLiteral("a\nb\rc") << Counts{1, 5, 0, 0, 0, 5};
        // The first CR has no LF after it, so it is an ordinary character: a, CR, CR LF, b makes 4
        // characters, and dropping the pair leaves 3 real ones.
        QTest::newRow("CR CR LF: one break, one lone CR")
            << QStringLiteral("a\r\r\nb") << Counts{2, 4, 0, 0, 0, 3};
        // The eight characters are a, space, b, tab, ideographic space, c and two spaces; only a,
        // b and c are real, so the last value is 3.
        QTest::newRow("spaces and tabs")
            << QStringLiteral("a b\t\u3000c  ") << Counts{1, 8, 1, 3, 1, 3};
        // The emoji is two UTF-16 code units but counts as one character.
        QTest::newRow("emoji is one character")
            << QStringLiteral("\U0001F600x") << Counts{1, 2, 0, 0, 0, 2};
        QTest::newRow("Japanese") << QStringLiteral("日本語\r\nです") << Counts{2, 6, 0, 0, 0, 5};
    }
    void counts() {
        QFETCH(QString, text);
        QFETCH(Counts, expected);
        const Counts got = count(text);
        QCOMPARE(got.lines, expected.lines);
        QCOMPARE(got.characters, expected.characters);
        QCOMPARE(got.tabs, expected.tabs);
        QCOMPARE(got.halfSpaces, expected.halfSpaces);
        QCOMPARE(got.fullSpaces, expected.fullSpaces);
        QCOMPARE(got.realCharacters, expected.realCharacters);
    }

    // The line split of the text tools and the quoted copy built on it, in
    // the toolbar form (no final break the text did not have) and the menu
    // form (always a final break).
    void quoting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("menuForm");
        QTest::addColumn<QString>("expected");

        const QString a2b = QStringLiteral("a\r\nb");
        const QString a2b2 = QStringLiteral("a\r\nb\r\n");
        // The toolbar form adds no final break and keeps one that the text already had.
        QTest::newRow("toolbar, no final break")
            << a2b << QStringLiteral("> ") << false << QStringLiteral("> a\r\n> b");
        QTest::newRow("toolbar, final break")
            << a2b2 << QStringLiteral("> ") << false << QStringLiteral("> a\r\n> b\r\n");
        // The menu form appends a CR LF when the text had none, and it does not double one that
        // was already there.
        QTest::newRow("menu, no final break")
            << a2b << QStringLiteral("> ") << true << QStringLiteral("> a\r\n> b\r\n");
        QTest::newRow("menu, final break")
            << a2b2 << QStringLiteral("> ") << true << QStringLiteral("> a\r\n> b\r\n");
        QTest::newRow("right button prefix")
            << a2b << QStringLiteral(">") << false << QStringLiteral(">a\r\n>b");
        // A lone LF stays inside its line, so no prefix follows it.
        QTest::newRow("lone LF stays in its line")
            << QStringLiteral("a\nb\r\nc") << QStringLiteral("> ") << false
            << QStringLiteral("> a\nb\r\n> c");
        // Unlike count(), quoting treats a lone CR as the end of a line and writes it back as CR
        // LF.
        QTest::newRow("lone CR ends a line") << QStringLiteral("a\rb") << QStringLiteral("> ")
                                             << false << QStringLiteral("> a\r\n> b");
        QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\nb") << QStringLiteral(">")
                                          << false << QStringLiteral(">a\r\n>\r\n>b");
        // A final lone CR ends the line but opens no empty line after it, so in the toolbar form
        // it simply disappears.
        QTest::newRow("final lone CR, toolbar")
            << QStringLiteral("a\r") << QStringLiteral(">") << false << QStringLiteral(">a");
        // A text that is only a break is one empty line: it gets the prefix and keeps its break.
        QTest::newRow("only a break")
            << QStringLiteral("\r\n") << QStringLiteral(">") << false << QStringLiteral(">\r\n");
    }
    void quoting() {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(bool, menuForm);
        QFETCH(QString, expected);
        // menuForm chooses between the two forms, and the rows run both forms on the same texts.
        QCOMPARE(quoted(text, prefix, menuForm), expected);
    }
};

QTEST_GUILESS_MAIN(TestClipText)
#include "tst_cliptext.moc"
