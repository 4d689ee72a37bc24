/*
 * Tests the clip subcommands against a clip history saved through ClipStore into a fresh TempXdg:
 * list prints one tab-separated line per entry, and get prints one entry's text unchanged. Each
 * test builds its own TempXdg and saves savedSet() or a smaller set. It may also store the
 * line-break mark index in the settings, then runs the command and compares exit code, stdout and
 * stderr. Further cases delete one file of a saved set, leave the history folder out, or put a
 * plain file where the folder goes.
 */
#include "ClipKeys.h"
#include "ClipStore.h"
#include "DataPaths.h"
#include "RunCommand.h"
#include "SettingsStore.h"
#include "StoreKeys.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

namespace {

// Every saved entry carries this stamp, so each expected list line's second field is exactly this
// text.
const QString kStamp = QStringLiteral("02/06/25(火) 09:05:00");

// A saved history with what breaks a line-per-entry listing: Japanese, line
// breaks of every kind, an emoji (one character, two UTF-16 units), a tab in
// a source, a backslash, and more line breaks than a list line marks.
QList<ClipEntry> savedSet() {
    // Each entry is text, stamp, source, in that order; get_data reads .text from these same
    // entries.
    return {
        {QStringLiteral("日本語のテキスト"), kStamp, QStringLiteral("メモ帳")},
        {QStringLiteral("一行目\r\n二行目\nthird\r"), kStamp, QStringLiteral("端末\tタブ")},
        {QStringLiteral("😀 smile"), kStamp, QStringLiteral("不　明")},
        {QStringLiteral("a\\b\t") + QStringLiteral("x\n").repeated(40), kStamp,
         QStringLiteral("editor")},
    };
}

// An empty string from save means success. A failing QVERIFY or QCOMPARE here is recorded but only
// returns from this helper, so the calling test carries on.
void save(const QList<ClipEntry>& entries) {
    QVERIFY(paths::ensureProgramDir());
    QCOMPARE(ClipStore().save(entries), QString());
}

// Stores the index as the line-break mark option; list_data shows index 8 selecting 「改」.
void setNewLineMark(int index) {
    QVERIFY(paths::ensureProgramDir());
    auto store = SettingsStore::open(paths::settingsFile());
    // Written as text, since the store takes QString values.
    store->write(sections::ClipBord, clipkeys::NewLine, QString::number(index));
}

// Builds one expected list line: number, stamp, byte count, source and shown text, tab-separated
// and ended by a newline. The two-string arg fills %4 and %5 in one pass, so a % sequence inside
// the source cannot be taken for a later placeholder.
QString line(int n, qsizetype bytes, const QString& source, const QString& listLine) {
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
        .arg(n)
        .arg(kStamp)
        .arg(bytes)
        .arg(source, listLine);
}

} // namespace

class TestClipCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void list_data();
    void list();
    void get_data();
    void get();
    void inconsistentSet_data();
    void inconsistentSet();
    void noHistory_data();
    void noHistory();
    void unreadableFolder_data();
    void unreadableFolder();
};

void TestClipCommand::list_data() {
    QTest::addColumn<int>("newLine"); // 0: the option never set
    QTest::addColumn<QString>("out");
    // The 39th and 40th line breaks stay in the list line, as the window
    // shows them, and are escaped so the entry stays one line.
    const QString tail = QStringLiteral("x\\nx\\n");
    // Byte counts as expected here: 8 Japanese characters count 16, and 6 Japanese at 2 plus 9
    // ASCII at 1 give 21, with \r\n counted as two. The emoji counts 2, plus 6 ASCII, for 8, and 4
    // + 80 ASCII characters give 84. Each \r\n, lone \n or lone \r becomes one mark; tabs in
    // source and text and the backslash are escaped.
    QTest::newRow("the default mark")
        << 0
        << line(1, 16, QStringLiteral("メモ帳"), QStringLiteral("日本語のテキスト")) +
               line(2, 21, QStringLiteral("端末\\tタブ"),
                    QStringLiteral("一行目(改)二行目(改)third(改)")) +
               line(3, 8, QStringLiteral("不　明"), QStringLiteral("😀 smile")) +
               line(4, 84, QStringLiteral("editor"),
                    QStringLiteral("a\\\\b\\t") + QStringLiteral("x(改)").repeated(38) + tail);
    // Only the mark changes with the option; the byte counts, the escapes and the two escaped
    // breaks at the end stay the same.
    QTest::newRow("the mark the user chose")
        << 8
        << line(1, 16, QStringLiteral("メモ帳"), QStringLiteral("日本語のテキスト")) +
               line(2, 21, QStringLiteral("端末\\tタブ"),
                    QStringLiteral("一行目「改」二行目「改」third「改」")) +
               line(3, 8, QStringLiteral("不　明"), QStringLiteral("😀 smile")) +
               line(4, 84, QStringLiteral("editor"),
                    QStringLiteral("a\\\\b\\t") + QStringLiteral("x「改」").repeated(38) + tail);
}

void TestClipCommand::list() {
    QFETCH(int, newLine);
    QFETCH(QString, out);
    // The TempXdg lives to the end of this function, so the saved files and the setting go away
    // with it.
    test::TempXdg xdg;
    save(savedSet());
    // Row 0 writes nothing, so the default mark is tested with the option absent rather than set
    // to 0.
    if (newLine != 0)
        setNewLineMark(newLine);
    const test::CommandResult result = test::runCommand({"clip", "list"});
    QCOMPARE(result.code, std::optional<int>(0));
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, QString());
}

void TestClipCommand::get_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    const QList<ClipEntry> set = savedSet();
    // get prints the stored text as it is, with no newline added and no escaping, so out is the
    // entry's own text.
    QTest::newRow("the top entry") << "1" << 0 << set[0].text;
    QTest::newRow("line breaks kept as they were") << "2" << 0 << set[1].text;
    QTest::newRow("an emoji") << "3" << 0 << set[2].text;
    QTest::newRow("a tab, a backslash, a last line break") << "4" << 0 << set[3].text;
    // Numbers are 1-based. 0, one past the last and negatives name no entry and end with 1, while
    // text that is not a whole number is an argument error ending with 2.
    QTest::newRow("0 is no entry") << "0" << 1 << QString();
    QTest::newRow("past the last entry") << "5" << 1 << QString();
    QTest::newRow("a negative number") << "-1" << 1 << QString();
    QTest::newRow("not a number") << "x" << 2 << QString();
    QTest::newRow("not a whole number") << "1.5" << 2 << QString();
}

void TestClipCommand::get() {
    QFETCH(QString, n);
    QFETCH(int, code);
    QFETCH(QString, out);
    test::TempXdg xdg;
    save(savedSet());
    const test::CommandResult result = test::runCommand({"clip", "get", n});
    QCOMPARE(result.code, std::optional<int>(code));
    QCOMPARE(result.out, out);
    // Any failure must say something on stderr, and a success must say nothing.
    QCOMPARE(result.err.isEmpty(), code == 0);
}

void TestClipCommand::inconsistentSet_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("listLines"); // the last field of each line
    QTest::addColumn<QString>("second");        // what `clip get 2` gives
    // Removing DATA_2.TIM still lists all three texts, while removing DATA_2.DAT drops two, so get
    // 2 then returns three.
    QTest::newRow("a text without its stamp")
        << "DATA_2.TIM" << QStringList{"one", "two", "three"} << QStringLiteral("two");
    QTest::newRow("a stamp without its text")
        << "DATA_2.DAT" << QStringList{"one", "three"} << QStringLiteral("three");
}

// What there is is listed, numbered as `get` numbers it, and the numbers
// whose files are incomplete are named on stderr; it is no failure.
void TestClipCommand::inconsistentSet() {
    QFETCH(QString, removed);
    QFETCH(QStringList, listLines);
    QFETCH(QString, second);
    test::TempXdg xdg;
    // Same stamp and source for all three, so the lines differ only in their text.
    save({{QStringLiteral("one"), kStamp, QStringLiteral("s")},
          {QStringLiteral("two"), kStamp, QStringLiteral("s")},
          {QStringLiteral("three"), kStamp, QStringLiteral("s")}});
    // Deletes one file directly in the store's folder, without going through ClipStore, to leave
    // the set incomplete.
    QVERIFY(QFile::remove(ClipStore().folder() + u'/' + removed));

    const test::CommandResult list = test::runCommand({"clip", "list"});
    QCOMPARE(list.code, std::optional<int>(0));
    QStringList lines = list.out.split(u'\n');
    // The output must end with a newline, which leaves an empty last piece after the split.
    QCOMPARE(lines.takeLast(), QString());
    QStringList shown;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        // Exactly five fields: an unescaped tab in any text would add one.
        QCOMPARE(fields.size(), 5);
        // Numbers run 1, 2, 3 over what is shown, with no gap where an entry was dropped.
        QCOMPARE(fields[0], QString::number(i + 1));
        shown << fields[4];
    }
    QCOMPARE(shown, listLines);
    // The incomplete number shows up on stderr while the exit code stays 0.
    QVERIFY2(list.err.contains(u'2'), qPrintable(list.err));

    // get numbers like list, so 2 is the second line shown, not necessarily the second saved
    // entry.
    const test::CommandResult get = test::runCommand({"clip", "get", "2"});
    QCOMPARE(get.code, std::optional<int>(0));
    QCOMPARE(get.out, second);
}

void TestClipCommand::noHistory_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("list") << QStringList{"clip", "list"} << 0;
    // list prints nothing and exits 0; get 1 has no entry to give and exits 1 with a message.
    QTest::newRow("get 1") << QStringList{"clip", "get", "1"} << 1;
}

// No CLIPDATA at all is an empty history, not an error.
void TestClipCommand::noHistory() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    test::TempXdg xdg;
    QVERIFY(paths::ensureProgramDir());
    // The program folder exists but the history folder does not, as this asserts before the run.
    QVERIFY(!QFileInfo::exists(ClipStore().folder()));
    const test::CommandResult result = test::runCommand(args);
    QCOMPARE(result.code, std::optional<int>(code));
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err.isEmpty(), code == 0);
}

void TestClipCommand::unreadableFolder_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("list") << QStringList{"clip", "list"};
    QTest::newRow("get 1") << QStringList{"clip", "get", "1"};
}

// A CLIPDATA that cannot be read is said, naming the folder, and is never
// shown as an empty history.
void TestClipCommand::unreadableFolder() {
    QFETCH(QStringList, args);
    test::TempXdg xdg;
    QVERIFY(paths::ensureProgramDir());
    // A plain file at the folder's path exists, so it is not an absent history, yet it cannot be
    // read as a folder.
    QFile file(ClipStore().folder());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const test::CommandResult result = test::runCommand(args);
    // Both commands exit 1 with nothing on stdout, where an absent folder let list exit 0.
    QCOMPARE(result.code, std::optional<int>(1));
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(QStringLiteral("CLIPDATA")), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestClipCommand)
#include "tst_clipcommand.moc"
