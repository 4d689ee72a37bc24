/*
 * Runs the convert subcommand of runCommandLine inside this process, with stdin pointed at a
 * temporary file that holds the input and with stdout and stderr captured through text streams
 * into a Run. converts() names each command in one of three spellings taken from its textcommands
 * table entry. It then expects exact output bytes, an empty stderr and status 0. refuses() expects
 * status 1 or 2, nothing on stdout and a given text on stderr. list() checks the --list output
 * against textcommands::commands() in table order.
 */
#include "CommandLine.h"
#include "FakeClock.h"
#include "TextCommands.h"

#include <QTemporaryFile>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

using namespace zentalo;

namespace {

// out holds raw bytes so that results compare byte for byte. code stays -1 when runCommandLine
// returns no value.
struct Run {
    int code = -1;
    QByteArray out;
    QString err;
};

// `zentalo ARGS < input`, in this process: stdin is the file for the time
// of the run, and stdout is kept as the bytes written.
Run convert(const QStringList& args, const QByteArray& input) {
    // The flush puts the bytes in the file before it is opened again by path below, through a
    // second descriptor.
    QTemporaryFile file;
    if (!file.open() || file.write(input) != input.size() || !file.flush())
        qFatal("cannot write the input");
    // A duplicate of the real stdin is kept so it can be put back after the run. The file's own
    // descriptor is closed once dup2 has copied it onto descriptor 0.
    const int saved = ::dup(STDIN_FILENO);
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    const FakeClock clock;
    // convert is put in front of the caller's arguments, so each row's args begin with the command
    // spelling or with an option.
    run.code = runCommandLine({clock}, QStringList{QStringLiteral("convert")} + args, out, err)
                   .value_or(-1);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    return run;
}

// These are the three ways a row names its command: the table item as stored, that item in lower
// case, or the name in upper case. The rows therefore expect lookup to accept both changes of
// case.
enum class Spelling { Item, ItemLower, NameUpper };

// The command of `item` as the row spells it on the command line.
QString spelled(const QString& item, Spelling spelling) {
    const textcommands::Command* command = textcommands::find(item);
    if (!command)
        qFatal("no command %s", qPrintable(item));
    switch (spelling) {
    case Spelling::Item:
        return command->item;
    case Spelling::ItemLower:
        return command->item.toLower();
    case Spelling::NameUpper:
        return command->name.toUpper();
    }
    // This is reached only for a value outside the three enumerators.
    return {};
}

} // namespace

// Registers Spelling as a meta-type so that addColumn<Spelling> and QFETCH can carry it in a row.
Q_DECLARE_METATYPE(Spelling)

// zentalo convert: a text command of the history from stdin to stdout.
class TestConvertCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The result comes out byte for byte: no line break added, CR LF, a
    // byte order mark and characters of four bytes kept.
    void converts_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Spelling>("spelling");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");

        QTest::newRow("upper case by item name")
            << "MnuOomoji" << Spelling::Item << QStringList() << QByteArray("abc\r\nxyz")
            << QByteArray("ABC\r\nXYZ");
        QTest::newRow("item name in lower case, BOM and emoji kept")
            << "MnuOomoji" << Spelling::ItemLower << QStringList()
            << QByteArray("\xEF\xBB\xBF\xC3\xA9\xF0\x9F\x98\x80z")
            << QByteArray("\xEF\xBB\xBF\xC3\x89\xF0\x9F\x98\x80Z");
        QTest::newRow("empty text")
            << "MnuOomoji" << Spelling::Item << QStringList() << QByteArray() << QByteArray();
        // Renban right-aligns each line number in five places and adds ')', so "a" becomes "
        // 1)a". A final CR LF is kept, and in the next row its absence is kept too.
        QTest::newRow("line numbers by short name in upper case, final CR LF kept")
            << "Renban" << Spelling::NameUpper << QStringList() << QByteArray("a\r\nb\r\n")
            << QByteArray("    1)a\r\n    2)b\r\n");
        QTest::newRow("line numbers, no final CR LF")
            << "Renban" << Spelling::ItemLower << QStringList() << QByteArray("a\r\nb")
            << QByteArray("    1)a\r\n    2)b");
        // Chikan takes its two answers from the arguments, find first and then replace. Each of
        // the three a's in banana becomes the second answer's UTF-8 bytes.
        QTest::newRow("replace with its two answers")
            << "Chikan" << Spelling::Item << QStringList{"a", "あ"} << QByteArray("banana")
            << QByteArray("b\xE3\x81\x82n\xE3\x81\x82n\xE3\x81\x82");
        // With 3 and 2, two characters are taken from column 3. abcdef gives cd. ab is shorter
        // than column 3 and gives an empty line, so the output ends with the CR LF after cd.
        QTest::newRow("column extract with its two numbers")
            << "KetaTyuusyutu" << Spelling::Item << QStringList{"3", "2"}
            << QByteArray("abcdef\r\nab") << QByteArray("cd\r\n");
        // Ignoring case, a sorts before B and C. Case-sensitive and descending goes by code from
        // highest: a (0x61), C (0x43), B (0x42).
        QTest::newRow("sort, case ignored")
            << "Sort" << Spelling::Item << QStringList() << QByteArray("B\r\na\r\nC")
            << QByteArray("a\r\nB\r\nC");
        QTest::newRow("sort, both options")
            << "Sort" << Spelling::ItemLower << QStringList{"--case-sensitive", "--descending"}
            << QByteArray("B\r\na\r\nC") << QByteArray("a\r\nC\r\nB");
    }
    void converts() {
        QFETCH(QString, item);
        QFETCH(Spelling, spelling);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const Run run = convert(QStringList{spelled(item, spelling)} + args, input);
        // stderr is compared first, so a failing row shows the command's message rather than only
        // a wrong status.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, output);
    }

    // Nothing reaches stdout when the command cannot run: a limit or bad
    // input fails (1) with the reason, wrong operands are usage errors (2).
    void refuses_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");

        // Each limit row is one past its bound: 100001 bytes against 100000, and 5001 lines
        // against 5000. The size message also reports the actual size.
        QTest::newRow("over the size limit")
            << QStringList{"Chikan", "a", "b"} << QByteArray(100001, 'x') << 1
            << QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが100000bytesまでです。処理できません！     "
                              "ﾌｧｲﾙｻｲｽﾞ：100001\n");
        QTest::newRow("over the line limit")
            << QStringList{"Renban"} << QByteArray("x\r\n").repeated(5001) << 1
            << QStringLiteral("行数が5000を越えています。処理できません！\n");
        // Both UTF-8 rows need only the text UTF-8 somewhere on stderr.
        QTest::newRow("invalid UTF-8")
            << QStringList{"MnuOomoji"} << QByteArray("ab\xFF\xFE") << 1 << QStringLiteral("UTF-8");
        QTest::newRow("a lone surrogate in UTF-8")
            << QStringList{"MnuOomoji"} << QByteArray("a\xED\xA0\x80") << 1
            << QStringLiteral("UTF-8");
        QTest::newRow("the command's own message")
            << QStringList{"KetaTyuusyutu", "x", "2"} << QByteArray("abcdef") << 1
            << QStringLiteral("数値と認められませんでした\n");
        QTest::newRow("fewer answers than prompts")
            << QStringList{"Chikan", "a"} << QByteArray("abc") << 2
            << QStringLiteral("置換文字を入力して下さい！");
        // An empty message is contained in any string, so these two rows check only status 2 and
        // the empty stdout.
        QTest::newRow("more answers than prompts")
            << QStringList{"MnuOomoji", "x"} << QByteArray("abc") << 2 << QString();
        QTest::newRow("an empty answer")
            << QStringList{"Chikan", "a", ""} << QByteArray("abc") << 2 << QString();
        QTest::newRow("an unknown sort option")
            << QStringList{"Sort", "--reverse"} << QByteArray("b\r\na") << 2
            << QStringLiteral("--reverse");
        QTest::newRow("an unknown command") << QStringList{"no-such-thing"} << QByteArray("abc")
                                            << 2 << QStringLiteral("no-such-thing");
    }
    void refuses() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Run run = convert(args, input);
        QCOMPARE(run.code, code);
        // stdout must stay empty even for failures found after the input was read, such as the
        // size and line limits.
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // One line per command of the table, in its order: name, item name and
    // caption; every name and item name found again.
    void list() {
        const Run run = convert({QStringLiteral("--list")}, QByteArray());
        QCOMPARE(run.code, 0);
        // Splitting after the final newline yields one trailing empty element, hence table size
        // plus one and the empty last entry.
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
        const auto table = textcommands::commands();
        QCOMPARE(lines.size(), qsizetype(table.size()) + 1);
        QCOMPARE(lines.constLast(), QString());
        for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
            const QStringList fields = lines.at(i).split(u'\t');
            QCOMPARE(fields, QStringList({table[i].name, table[i].item, table[i].caption}));
            QVERIFY(textcommands::find(fields.at(0)));
            // Looking up the item must give this very entry by address, so no earlier entry shares
            // it. The name need only resolve to some entry.
            QCOMPARE(textcommands::find(fields.at(1)), &table[i]);
        }
        // Any operand after --list is a usage error with status 2.
        QCOMPARE(convert({QStringLiteral("--list"), QStringLiteral("x")}, {}).code, 2);
    }
};

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
