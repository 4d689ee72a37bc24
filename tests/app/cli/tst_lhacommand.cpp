/*
 * Exercises the lha subcommand's l, t, x and a modes. Small level-0 archives are built byte by
 * byte in a new temporary folder before each test. One is sound with a cp932 name using a
 * backslash, one has a spoiled CRC, one has a member named with ..\, and one is plain text. Data
 * rows compare the status, text expected on stdout and stderr, and the files left under the out
 * folder. Two more tests extract into the current folder and round-trip an archive made by lha a.
 */
#include "ArchiveBytes.h"
#include "RunCommand.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;
using namespace Qt::StringLiterals;

namespace {

// A stored level-0 member dated 2025-04-14 09:33:02 (local time, as DOS
// dates are); `badCrc` spoils the data's CRC.
QByteArray member(const QByteArray& name, const QByteArray& data, bool badCrc = false) {
    // The header holds the method, then two sizes that are equal because the data is stored, the
    // DOS date, attribute 0x20, level 0, the name length and name, and the data's CRC-16. Adding 1
    // spoils the CRC without touching the data.
    const QByteArray h = "-lh0-" + le32(quint32(data.size())) + le32(quint32(data.size())) +
                         le32(0x5A8E4C21) + char(0x20) + char(0) + char(name.size()) + name +
                         le16(crc16(data) + (badCrc ? 1 : 0));
    // The header checksum is the 8-bit sum of these bytes, wrapping modulo 256.
    quint8 sum = 0;
    for (const char c : h)
        sum += quint8(c);
    // The header length byte and the checksum come first, then the header, then the raw data.
    return char(h.size()) + QByteArray(1, char(sum)) + h + data;
}

} // namespace

// `zentalo lha l|t|x`.
class TestLhaCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void list();
    void commands_data();
    void commands();
    void extractIntoTheCurrentFolder();
    void addThenExtract();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString write(const QString& name, const QByteArray& bytes);
};

// init() runs before each test function, so every test gets a new folder. Replacing the pointer
// deletes the previous folder.
void TestLhaCommand::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Each archive ends with a single zero byte where the next header's length would be, which
    // closes the member list.
    write(u"good.lzh"_s, member(cp932(u"フォルダ\\表.txt"_s), "abc") + member("b.bin", "12345") +
                             QByteArray(1, 0));
    write(u"crc.lzh"_s,
          member("ok.txt", "fine") + member("bad.txt", "data", true) + QByteArray(1, 0));
    // If x extracted ..\evil.txt into @/out, it would land in the test folder itself, and
    // commands() checks that it does not.
    write(u"evil.lzh"_s, member("..\\evil.txt", "x") + member("in.txt", "in") + QByteArray(1, 0));
    write(u"text.lzh"_s, "not an archive at all, only words");
}

// Writes relative to the test folder and returns the full path. A failed write aborts the whole
// run.
QString TestLhaCommand::write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}

void TestLhaCommand::list() {
    const test::CommandResult r =
        test::runCommand({u"lha"_s, u"l"_s, dir_->filePath(u"good.lzh"_s)});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, std::optional<int>(0));
    // The fields are the name with '/' in place of the backslash, the two sizes, the method and
    // the local date-time. The cp932 name comes out as Unicode.
    QCOMPARE(r.out, u"フォルダ/表.txt\t3\t3\t-lh0-\t2025-04-14 09:33:02\n"
                    "b.bin\t5\t5\t-lh0-\t2025-04-14 09:33:02\n"_s);
}

void TestLhaCommand::commands_data() {
    QTest::addColumn<QStringList>("args"); // "@" stands for the test's folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("outHas");
    QTest::addColumn<QString>("errHas");
    QTest::addColumn<QStringList>("written"); // what the test's "out" folder holds afterwards

    const QStringList none;
    QTest::newRow("t sound") << QStringList{u"lha"_s, u"t"_s, u"@/good.lzh"_s} << 0
                             << u"good.lzh: OK"_s << QString() << none;
    QTest::newRow("t CRC error") << QStringList{u"lha"_s, u"t"_s, u"@/crc.lzh"_s} << 1 << QString()
                                 << u"bad.txt"_s << none;
    QTest::newRow("x") << QStringList{u"lha"_s, u"x"_s, u"@/good.lzh"_s, u"@/out"_s} << 0
                       << u"フォルダ/表.txt\nb.bin\n"_s << QString()
                       << QStringList{u"b.bin"_s, u"フォルダ"_s, u"フォルダ/表.txt"_s};
    // The sound member is extracted and printed on stdout. bad.txt is named on stderr and not left
    // in the folder.
    QTest::newRow("x CRC error") << QStringList{u"lha"_s, u"x"_s, u"@/crc.lzh"_s, u"@/out"_s} << 1
                                 << u"ok.txt"_s << u"bad.txt"_s << QStringList{u"ok.txt"_s};
    // Extraction goes on past the refused member, so in.txt is still written, but the status is 1.
    QTest::newRow("x refuses ..") << QStringList{u"lha"_s, u"x"_s, u"@/evil.lzh"_s, u"@/out"_s} << 1
                                  << u"in.txt"_s << u"../evil.txt"_s << QStringList{u"in.txt"_s};
    QTest::newRow("missing archive") << QStringList{u"lha"_s, u"l"_s, u"@/none.lzh"_s} << 1
                                     << QString() << u"none.lzh"_s << none;
    QTest::newRow("not an archive") << QStringList{u"lha"_s, u"t"_s, u"@/text.lzh"_s} << 1
                                    << QString() << u"text.lzh"_s << none;
    QTest::newRow("no archive") << QStringList{u"lha"_s, u"x"_s} << 2 << QString() << u"lha"_s
                                << none;
    QTest::newRow("too many operands") << QStringList{u"lha"_s, u"l"_s, u"@/good.lzh"_s, u"@/out"_s}
                                       << 2 << QString() << u"lha"_s << none;
    QTest::newRow("a without a path")
        << QStringList{u"lha"_s, u"a"_s, u"@/new.lzh"_s} << 2 << QString() << u"lha"_s << none;
    // An unknown -m method is a usage error whose message mentions lh5.
    QTest::newRow("a with an unknown method")
        << QStringList{u"lha"_s, u"a"_s, u"-m"_s, u"lh9"_s, u"@/new.lzh"_s, u"@/good.lzh"_s} << 2
        << QString() << u"lh5"_s << none;
    QTest::newRow("a with a missing file")
        << QStringList{u"lha"_s, u"a"_s, u"@/new.lzh"_s, u"@/none.txt"_s} << 1 << QString()
        << u"none.txt"_s << none;
}

void TestLhaCommand::commands() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, outHas);
    QFETCH(QString, errHas);
    QFETCH(QStringList, written);
    // Each "@" becomes the test folder, so "@/out" does not exist before the run.
    args.replaceInStrings(u"@"_s, dir_->path());

    const test::CommandResult r = test::runCommand(args);
    QCOMPARE(r.code, std::optional<int>(code));
    // An empty outHas is contained in any output and checks nothing. Success additionally demands
    // an empty stderr.
    QVERIFY2(r.out.contains(outHas), qPrintable(r.out));
    QVERIFY2(r.err.contains(errHas), qPrintable(r.err));
    if (code == 0)
        QCOMPARE(r.err, QString());
    QStringList found;
    const QDir out(dir_->filePath(u"out"_s));
    // Every entry below out, hidden ones and folders included, is taken relative to out and
    // sorted. If out was never made, the list is empty.
    QDirIterator it(out.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << out.relativeFilePath(it.next());
    found.sort();
    QCOMPARE(found, written);
    QVERIFY(!QFileInfo::exists(dir_->filePath(u"evil.txt"_s)));
}

void TestLhaCommand::extractIntoTheCurrentFolder() {
    const QString folder = dir_->filePath(u"here"_s);
    QVERIFY(QDir().mkpath(folder));
    // With no target folder, x writes into the current folder. The previous folder is restored
    // before any comparison, because a failing QCOMPARE returns at once.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));
    const test::CommandResult r =
        test::runCommand({u"lha"_s, u"x"_s, dir_->filePath(u"good.lzh"_s)});
    QDir::setCurrent(previous);
    QCOMPARE(r.code, std::optional<int>(0));
    QFile file(folder + u"/フォルダ/表.txt"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("abc"));
}

// What `lha a` packs, `lha l` lists with its method and `lha x` gives back
// byte for byte, folders with everything below them.
void TestLhaCommand::addThenExtract() {
    // The tree folder is added with its subfolder and a cp932-named file below it. All of it must
    // come back under back/.
    write(u"one.txt"_s, QByteArray(5000, 'a'));
    QVERIFY(QDir(dir_->path()).mkpath(u"tree/下"_s));
    write(u"tree/下/表.txt"_s, "表の中身");
    const QString archive = dir_->filePath(u"new.lzh"_s);
    const test::CommandResult added =
        test::runCommand({u"lha"_s, u"a"_s, u"-m"_s, u"lh7"_s, archive,
                          dir_->filePath(u"one.txt"_s), dir_->filePath(u"tree"_s)});
    QCOMPARE(added.err, QString());
    QCOMPARE(added.code, std::optional<int>(0));
    const test::CommandResult listed = test::runCommand({u"lha"_s, u"l"_s, archive});
    // The first size after the name is 5000, the file's own length.
    QVERIFY2(listed.out.startsWith(u"one.txt\t5000\t"_s), qPrintable(listed.out));
    QVERIFY2(listed.out.contains(u"-lh7-"_s), qPrintable(listed.out));
    const QString out = dir_->filePath(u"back"_s);
    QCOMPARE(test::runCommand({u"lha"_s, u"x"_s, archive, out}).code, std::optional<int>(0));
    QFile one(out + u"/one.txt"_s);
    QVERIFY(one.open(QIODevice::ReadOnly));
    QCOMPARE(one.readAll(), QByteArray(5000, 'a'));
    QFile deep(out + u"/tree/下/表.txt"_s);
    QVERIFY(deep.open(QIODevice::ReadOnly));
    QCOMPARE(deep.readAll(), QByteArray("表の中身"));
}

QTEST_GUILESS_MAIN(TestLhaCommand)
#include "tst_lhacommand.moc"
