/*
 * Tests DiskSnapshot against a FakeDisks list. The tests cover the text of one disk's line, the
 * records appended to a month file, the file and folder names and modes, and what take reports
 * when nothing can be written or the disk fills. init gives each test a new TempXdg and three
 * fresh disks, and cleanup drops the TempXdg. Timestamps are OLE dates built by at(), and take's
 * second argument is the day that chooses the month file.
 */
#include "DataPaths.h"
#include "DecimalComma.h"
#include "DiskFull.h"
#include "DiskSnapshot.h"
#include "FakeDisks.h"
#include "OleDate.h"
#include "TempXdg.h"

#include <QtTest>
#include <clocale>
#include <memory>
#include <sys/stat.h>

using namespace zentalo;

namespace {

// The three byte counts are set independently, so used plus free need not equal total, as with
// reserved blocks.
Disks::Disk disk(const QString& mountPoint, quint64 total, quint64 free, quint64 used) {
    Disks::Disk d;
    d.mountPoint = mountPoint;
    d.device = QStringLiteral("/dev/sda1");
    d.fileSystemType = QStringLiteral("ext4");
    d.sizeKnown = true;
    d.totalBytes = total;
    d.freeBytes = free;
    d.usedBytes = used;
    return d;
}

double at(int y, int m, int d, int h, int min) {
    return ole::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
}

// A missing file reads as a marker text, which shows up plainly in a failed comparison.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Only the permission bits are kept; a failed stat gives 0, which matches no mode a test expects.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The width of an empty byte figure, as " 7,500,000,000" fills 14 columns, and of an empty
// percentage, as " 75.00%" fills 7.
const QString kBlankBytes(14, QLatin1Char(' '));
const QString kBlankPercent(7, QLatin1Char(' '));

} // namespace

// The disk-capacity snapshot: the layout of a disk's line, the record, and
// the month file it is appended to.
class TestDiskSnapshot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void diskLine_data();
    void diskLine();
    void figuresIgnoreTheLocale();
    void twoSnapshotsInOneMonth();
    void monthOfTheWritingDay();
    void existingNamesInAnotherCase();
    void noDiskWritesNothing();
    void unwritable_data();
    void unwritable();
    void fullDiskLeavesTheFileWhole();

private:
    QString folder() const { return paths::ProgramDir() + QString::fromUtf16(paths::kDiskFolder); }

    std::unique_ptr<test::TempXdg> m_xdg;
    FakeDisks m_disks;
};

void TestDiskSnapshot::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    // A full-width name whose three katakana count two columns each when the place column is
    // padded.
    Disks::Disk unknown = disk(QStringLiteral("/mnt/データ"), 0, 0, 0);
    unknown.sizeKnown = false;
    // The total of /home is more than its used plus free, so its percentages add up to less than
    // 100.
    m_disks.setDisks(
        {disk(QStringLiteral("/"), 10'000'000'000, 2'500'000'000, 7'500'000'000),
         disk(QStringLiteral("/home"), 1'000'203'820'544, 612'345'678'848, 337'000'000'000),
         unknown});
}

void TestDiskSnapshot::cleanup() {
    m_xdg.reset();
}

void TestDiskSnapshot::diskLine_data() {
    QTest::addColumn<Disks::Disk>("disk");
    QTest::addColumn<QString>("line");
    QTest::newRow("the example")
        << disk(QStringLiteral("/"), 10'000'000'000, 2'500'000'000, 7'500'000'000)
        << QStringLiteral("【 / 】使用領域 ＝ 7,500,000,000( 75.00%)   空き領域 ＝ 2,500,000,000( "
                          "25.00%)   全容量 ＝10,000,000,000");
    // No free byte: an empty figure, not "0".
    QTest::newRow("full") << disk(QStringLiteral("/home"), 10'000'000'000, 0, 10'000'000'000)
                          << QStringLiteral("【 /home 】使用領域 ＝10,000,000,000(100.00%)   "
                                            "空き領域 ＝") +
                                 kBlankBytes +
                                 QStringLiteral("(  0.00%)   全容量 ＝10,000,000,000");
    // Blocks kept for root are neither used nor free to the user: the
    // percentages need not add up to 100.
    QTest::newRow("reserved blocks")
        << disk(QStringLiteral("/srv"), 1'000, 350, 600)
        << QStringLiteral("【 /srv 】使用領域 ＝           600( 60.00%)") +
               QStringLiteral("   空き領域 ＝           350( 35.00%)") +
               QStringLiteral("   全容量 ＝         1,000");
    // 2 of 3 is 66.666...%, written as 66.67%, and 1 of 3 is written as 33.33%.
    QTest::newRow("rounded to two places")
        << disk(QStringLiteral("/boot"), 3, 1, 2)
        << QStringLiteral("【 /boot 】使用領域 ＝             2( 66.67%)") +
               QStringLiteral("   空き領域 ＝             1( 33.33%)") +
               QStringLiteral("   全容量 ＝             3");
    // Past what 32 bits hold, and past the width of the field, which then
    // grows instead of cutting digits off.
    QTest::newRow("beyond 32 bits")
        << disk(QStringLiteral("/data"), 5'000'000'000, 4'294'967'297, 705'032'703)
        << QStringLiteral("【 /data 】使用領域 ＝   705,032,703( 14.10%)   空き領域 ＝ "
                          "4,294,967,297( 85.90%)   全容量 ＝ 5,000,000,000");
    // Each figure is 19 characters with its commas, more than 14, so no space pads it after ＝.
    QTest::newRow("wider than the field")
        << disk(QStringLiteral("/tank"), 400'078'703'001'600, 100'019'675'750'400,
                300'059'027'251'200)
        << QStringLiteral("【 /tank 】使用領域 ＝300,059,027,251,200( 75.00%)   空き領域 ＝"
                          "100,019,675,750,400( 25.00%)   全容量 ＝400,078,703,001,600");
    // The line stays, with blank figures; whatever sizes came with it
    // count for nothing.
    Disks::Disk unknown = disk(QStringLiteral("/mnt"), 10, 5, 5);
    unknown.sizeKnown = false;
    QTest::newRow("size unknown") << unknown
                                  << QStringLiteral("【 /mnt 】使用領域 ＝") + kBlankBytes +
                                         QLatin1Char('(') + kBlankPercent +
                                         QStringLiteral(")   空き領域 ＝") + kBlankBytes +
                                         QLatin1Char('(') + kBlankPercent +
                                         QStringLiteral(")   全容量 ＝") + kBlankBytes;
    // A line break in a mount point must not split the record's line.
    QTest::newRow("line break in the mount point")
        << disk(QStringLiteral("/media/a\nb"), 3, 1, 2)
        << QStringLiteral("【 /media/a b 】使用領域 ＝             2( 66.67%)") +
               QStringLiteral("   空き領域 ＝             1( 33.33%)") +
               QStringLiteral("   全容量 ＝             3");
}

void TestDiskSnapshot::diskLine() {
    QFETCH(Disks::Disk, disk);
    QFETCH(QString, line);
    QCOMPARE(DiskSnapshot::diskLine(disk), line);
}

void TestDiskSnapshot::figuresIgnoreTheLocale() {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool comma = test::useDecimalCommaNumbers();
    const QString line = DiskSnapshot::diskLine(
        disk(QStringLiteral("/"), 10'000'000'000, 2'500'000'000, 7'500'000'000));
    // Both locales are put back before any check, because a failing QVERIFY2 returns from the test
    // and would leave the German defaults for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(previous);
    // The test fails, rather than passes, on a machine with no decimal-comma locale, since the
    // line would then prove nothing.
    QVERIFY2(comma, "no decimal-comma locale installed");
    QCOMPARE(line, QStringLiteral("【 / 】使用領域 ＝ 7,500,000,000( 75.00%)   空き領域 ＝ "
                                  "2,500,000,000( 25.00%)   全容量 ＝10,000,000,000"));
}

void TestDiskSnapshot::twoSnapshotsInOneMonth() {
    const DiskSnapshot snapshot(m_disks, paths::ProgramDir());
    // Umask 0 during the first take, which creates the folder and the file, so the 0600 and 0700
    // checked below come from the code and not from the umask.
    const mode_t umaskBefore = ::umask(0);
    const DiskSnapshot::Outcome first = snapshot.take(at(2002, 6, 25, 18, 30), QDate(2002, 6, 25));
    ::umask(umaskBefore);
    QCOMPARE(first.disks, 3);
    QVERIFY2(first.unwritable.isEmpty(), qPrintable(first.error));
    // 26 June falls in the same month, so this take appends to the same 02_06 file.
    const DiskSnapshot::Outcome second = snapshot.take(at(2002, 6, 26, 8, 5), QDate(2002, 6, 26));
    QCOMPARE(second.disks, 3);

    // The lines of a record stand under each other: the places as wide as
    // the widest (a full-width character counting two), the figures as
    // wide as the widest once the 14 columns are too few.
    const QString path = folder() + QStringLiteral("/02_06.DCA");
    const QByteArray stars(36, '*');
    const QByteArray lines =
        QStringLiteral("【 /           】使用領域 ＝    7,500,000,000( 75.00%)"
                       "   空き領域 ＝    2,500,000,000( 25.00%)   全容量 ＝   10,000,000,000\r\n"
                       "【 /home       】使用領域 ＝  337,000,000,000( 33.69%)"
                       "   空き領域 ＝  612,345,678,848( 61.22%)   全容量 ＝1,000,203,820,544\r\n"
                       "【 /mnt/データ 】使用領域 ＝                 (       )"
                       "   空き領域 ＝                 (       )   全容量 ＝                 \r\n")
            .toUtf8();
    // Each record is a row of 36 stars, the check time as yy/MM/dd with the weekday, stars again,
    // one line per disk, then an empty line, every line ending in CRLF.
    const QByteArray expected = stars + "\r\n" +
                                QStringLiteral("チェック日時：02/06/25(火) 18:30:00").toUtf8() +
                                "\r\n" + stars + "\r\n" + lines + "\r\n" + stars + "\r\n" +
                                QStringLiteral("チェック日時：02/06/26(水) 08:05:00").toUtf8() +
                                "\r\n" + stars + "\r\n" + lines + "\r\n";
    QCOMPARE(contents(path), expected);
    // The user's alone, whatever the umask said.
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(modeOf(folder()), mode_t(0700));
}

void TestDiskSnapshot::monthOfTheWritingDay() {
    // A run that ended before midnight on the last of June and is written
    // after it goes into July's file, stamped with its own end.
    const DiskSnapshot snapshot(m_disks, paths::ProgramDir());
    // The month file follows the second argument, the writing day, while the stamp follows the
    // first.
    QCOMPARE(snapshot.take(at(2002, 6, 30, 23, 59), QDate(2002, 7, 1)).disks, 3);
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/02_06.DCA")));
    QVERIFY(contents(folder() + QStringLiteral("/02_07.DCA"))
                .contains(QStringLiteral("チェック日時：02/06/30(日) 23:59:00").toUtf8()));
    // Two-digit years past 2000 and single-digit months keep their zeros.
    QCOMPARE(snapshot.monthFilePath(QDate(2010, 1, 5)), folder() + QStringLiteral("/10_01.DCA"));
}

// An existing folder and month file, the file named .dca where the snapshot itself writes .DCA,
// are reused. The old line stays at the top and no second folder or file appears.
void TestDiskSnapshot::existingNamesInAnotherCase() {
    QVERIFY(QDir().mkpath(paths::ProgramDir() + QStringLiteral("disk容量")));
    const QString path = paths::ProgramDir() + QStringLiteral("disk容量/02_06.dca");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
    }
    const DiskSnapshot snapshot(m_disks, paths::ProgramDir());
    QCOMPARE(snapshot.take(at(2002, 6, 25, 18, 30), QDate(2002, 6, 25)).disks, 3);
    QVERIFY(contents(path).startsWith("old\r\n****"));
    QCOMPARE(QDir(paths::ProgramDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("disk容量")});
    QCOMPARE(QDir(paths::ProgramDir() + QStringLiteral("disk容量")).entryList(QDir::Files),
             QStringList{QStringLiteral("02_06.dca")});
}

void TestDiskSnapshot::noDiskWritesNothing() {
    m_disks.setDisks({});
    const DiskSnapshot snapshot(m_disks, paths::ProgramDir());
    const DiskSnapshot::Outcome outcome =
        snapshot.take(at(2002, 6, 25, 18, 30), QDate(2002, 6, 25));
    // A count of 0 with an empty unwritable means there was nothing to do. The failure cases also
    // give 0 disks but name a path.
    QCOMPARE(outcome.disks, 0);
    QVERIFY(outcome.unwritable.isEmpty());
    // Not even the folder.
    QVERIFY(!QFileInfo::exists(folder()));
}

void TestDiskSnapshot::unwritable_data() {
    QTest::addColumn<bool>("folderBlocked");
    // Neither can be written, not even by root: a file where the folder
    // should be, a folder where the month file should be.
    QTest::newRow("folder") << true;
    QTest::newRow("month file") << false;
}

void TestDiskSnapshot::unwritable() {
    QFETCH(bool, folderBlocked);
    // The program folder has to exist first so the blocking file or folder can be made inside it.
    QVERIFY(paths::ensureProgramDir());
    const QString path = folder() + QStringLiteral("/02_06.DCA");
    if (folderBlocked) {
        QFile file(folder());
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    const DiskSnapshot snapshot(m_disks, paths::ProgramDir());
    const DiskSnapshot::Outcome outcome =
        snapshot.take(at(2002, 6, 25, 18, 30), QDate(2002, 6, 25));
    QCOMPARE(outcome.disks, 0);
    // unwritable names the exact path that failed: the folder itself or the month file.
    QCOMPARE(outcome.unwritable, folderBlocked ? folder() : path);
    QVERIFY(!outcome.error.isEmpty());
}

void TestDiskSnapshot::fullDiskLeavesTheFileWhole() {
    const DiskSnapshot snapshot(m_disks, paths::ProgramDir());
    QVERIFY(snapshot.take(at(2002, 6, 25, 18, 30), QDate(2002, 6, 25)).unwritable.isEmpty());
    const QString path = snapshot.monthFilePath(QDate(2002, 6, 25));
    const QByteArray before = contents(path);
    DiskSnapshot::Outcome outcome;
    {
        // Room for a few bytes of the second record only.
        test::DiskFullAfter full(rlim_t(before.size() + 20));
        QVERIFY(full.ok());
        outcome = snapshot.take(at(2002, 6, 26, 8, 5), QDate(2002, 6, 26));
    }
    QCOMPARE(outcome.unwritable, path);
    QCOMPARE(outcome.disks, 0);
    QCOMPARE(contents(path), before);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDiskSnapshot)
#include "tst_disksnapshot.moc"
