#include "RecordCalendar.h"

#include <QScopeGuard>
#include <QtTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace zentalo;
using namespace Qt::StringLiterals;

using File = RecordCalendar::File;

Q_DECLARE_METATYPE(File)

namespace {

// Makes the entries below `root`: "a/b" a file, "a/b/" a folder,
// "a/b -> target" a link to `target`.
bool make(const QString& root, const QStringList& entries) {
    QDir dir(root);
    for (const QString& entry : entries) {
        const qsizetype arrow = entry.indexOf(u" -> "_s);
        const QString path = dir.filePath(arrow < 0 ? entry : entry.left(arrow));
        if (!dir.mkpath(QFileInfo(path).path()))
            return false;
        if (arrow >= 0) {
            if (!QFile::link(entry.mid(arrow + 4), path))
                return false;
        } else if (entry.endsWith(u'/')) {
            if (!dir.mkpath(path))
                return false;
        } else {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("x\r\n") != 3)
                return false;
        }
    }
    return true;
}

QList<int> sorted(const QSet<int>& days) {
    QList<int> list(days.begin(), days.end());
    std::sort(list.begin(), list.end());
    return list;
}

// Root deletes anything its permissions forbid; the immutable flag stops
// root too, where the file system has it.
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

// The record files of a month: found in any case, only as plain files of
// the record folders, and deleted one at a time.
class TestRecordCalendar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void scan_data();
    void scan();
    void everyDayOfEveryMonth();
    void paths_data();
    void paths();
    void linksLeadNowhereOutside();
    void remove();
    void removeWhatIsNotThere();
    void removeWhatCannotBeDeleted();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString root() const { return m_dir->path() + u'/'; }
};

void TestRecordCalendar::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecordCalendar::scan_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("monthLog");
    QTest::addColumn<bool>("cumulativeLog");
    QTest::addColumn<bool>("disk");
    QTest::addColumn<QList<int>>("jobDays");
    QTest::addColumn<QList<int>>("usedFileDays");

    QTest::newRow("as the program writes them")
        << QStringList{u"2002_6.LOG"_s,
                       u"累積稼動.log"_s,
                       u"Disk容量/02_06.DCA"_s,
                       u"稼動内容/02_06_05.JOB"_s,
                       u"稼動内容/02_06_25.JOB"_s,
                       u"使用Fail/02_06_25.UFA"_s}
        << 2002 << 6 << true << true << true << QList<int>{5, 25} << QList<int>{25};
    QTest::newRow("in other cases")
        << QStringList{u"2002_6.log"_s,
                       u"累積稼動.LOG"_s,
                       u"DISK容量/02_06.dca"_s,
                       u"稼動内容/02_06_01.job"_s,
                       u"稼動内容/02_06_30.Job"_s,
                       u"使用FAIL/02_06_15.ufa"_s}
        << 2002 << 6 << true << true << true << QList<int>{1, 30} << QList<int>{15};
    QTest::newRow("no record folders")
        << QStringList{} << 2002 << 6 << false << false << false << QList<int>{} << QList<int>{};
    QTest::newRow("other months and look-alikes")
        << QStringList{u"2002_7.LOG"_s,
                       u"2002_06.LOG"_s,
                       u"12002_6.LOG"_s,
                       u"Disk容量/02_07.DCA"_s,
                       u"Disk容量/2002_06.DCA"_s,
                       u"稼動内容/03_06_05.JOB"_s,
                       u"稼動内容/02_07_05.JOB"_s,
                       u"稼動内容/02_06_5.JOB"_s,
                       u"稼動内容/02_06_00.JOB"_s,
                       u"稼動内容/02_06_31.JOB"_s,
                       u"稼動内容/02_06_05.JOB.bak"_s,
                       u"稼動内容/02_06_05.UFA"_s,
                       u"使用Fail/02_06_05.JOB"_s,
                       u"02_06_05.JOB"_s}
        << 2002 << 6 << false << false << false << QList<int>{} << QList<int>{};
    // Folders with a record's name are no records, nor are files where the
    // record folders should be.
    QTest::newRow("folders and files in the wrong places")
        << QStringList{u"2002_6.LOG/"_s, u"累積稼動.log/"_s, u"Disk容量/02_06.DCA/"_s,
                       u"稼動内容/02_06_05.JOB/"_s, u"使用Fail"_s}
        << 2002 << 6 << false << false << false << QList<int>{} << QList<int>{};
    QTest::newRow("two-digit year of another century")
        << QStringList{u"1999_12.LOG"_s, u"稼動内容/99_12_31.JOB"_s, u"使用Fail/99_12_01.UFA"_s}
        << 1999 << 12 << true << false << false << QList<int>{31} << QList<int>{1};
    QTest::newRow("leap day") << QStringList{u"稼動内容/04_02_29.JOB"_s} << 2004 << 2 << false
                              << false << false << QList<int>{29} << QList<int>{};
    QTest::newRow("no leap day") << QStringList{u"稼動内容/03_02_29.JOB"_s} << 2003 << 2 << false
                                 << false << false << QList<int>{} << QList<int>{};
}

void TestRecordCalendar::scan() {
    QFETCH(QStringList, entries);
    QFETCH(int, year);
    QFETCH(int, month);
    QVERIFY(make(root(), entries));
    const RecordCalendar calendar(root());
    const RecordCalendar::Month found = calendar.scan(year, month);
    QTEST(found.monthLog, "monthLog");
    QTEST(found.cumulativeLog, "cumulativeLog");
    QTEST(found.diskCapacity, "disk");
    QTEST(sorted(found.jobDays), "jobDays");
    QTEST(sorted(found.usedFileDays), "usedFileDays");

    // One file at a time tells the same.
    QCOMPARE(calendar.exists(File::MonthLog, year, month), found.monthLog);
    QCOMPARE(calendar.exists(File::CumulativeLog, year, month), found.cumulativeLog);
    QCOMPARE(calendar.exists(File::DiskCapacity, year, month), found.diskCapacity);
    for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day) {
        QCOMPARE(calendar.exists(File::Jobs, year, month, day), found.jobDays.contains(day));
        QCOMPARE(calendar.exists(File::UsedFiles, year, month, day),
                 found.usedFileDays.contains(day));
    }
}

// A year whose months start on every day of the week, and a leap February:
// every day the month has is found, and no day it lacks.
void TestRecordCalendar::everyDayOfEveryMonth() {
    QStringList entries;
    const QList<QPair<int, int>> months = [] {
        QList<QPair<int, int>> list;
        for (int month = 1; month <= 12; ++month)
            list << qMakePair(2002, month);
        return list << qMakePair(2004, 2);
    }();
    for (const auto& [year, month] : months) {
        for (int day = 1; day <= 31; ++day)
            entries << u"使用Fail/%1_%2_%3.UFA"_s.arg(year % 100, 2, 10, QChar(u'0'))
                           .arg(month, 2, 10, QChar(u'0'))
                           .arg(day, 2, 10, QChar(u'0'));
    }
    QVERIFY(make(root(), entries));
    const RecordCalendar calendar(root());
    for (const auto& [year, month] : months) {
        QList<int> all;
        for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day)
            all << day;
        QCOMPARE(sorted(calendar.scan(year, month).usedFileDays), all);
    }
}

void TestRecordCalendar::paths_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<File>("file");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("path"); // below the program folder; empty: none
    QTest::addColumn<bool>("exists");

    const QStringList none;
    QTest::newRow("month log, not there")
        << none << File::MonthLog << 2002 << 6 << 0 << u"2002_6.LOG"_s << false;
    QTest::newRow("month log as spelled") << QStringList{u"2002_6.log"_s} << File::MonthLog << 2002
                                          << 6 << 0 << u"2002_6.log"_s << true;
    QTest::newRow("cumulative log") << QStringList{u"累積稼動.LOG"_s} << File::CumulativeLog << 2002
                                    << 6 << 0 << u"累積稼動.LOG"_s << true;
    QTest::newRow("disk file, no folder")
        << none << File::DiskCapacity << 2002 << 6 << 0 << u"Disk容量/02_06.DCA"_s << false;
    QTest::newRow("disk file in a folder of another case")
        << QStringList{u"DISK容量/02_06.dca"_s} << File::DiskCapacity << 2002 << 6 << 0
        << u"DISK容量/02_06.dca"_s << true;
    QTest::newRow("day file not there, folder of another case")
        << QStringList{u"使用FAIL/"_s} << File::UsedFiles << 2002 << 6 << 5
        << u"使用FAIL/02_06_05.UFA"_s << false;
    QTest::newRow("the exact spelling first")
        << QStringList{u"稼動内容/02_06_05.job"_s, u"稼動内容/02_06_05.JOB"_s} << File::Jobs << 2002
        << 6 << 5 << u"稼動内容/02_06_05.JOB"_s << true;
    QTest::newRow("a folder is passed over")
        << QStringList{u"稼動内容/02_06_05.JOB/"_s, u"稼動内容/02_06_05.job"_s} << File::Jobs
        << 2002 << 6 << 5 << u"稼動内容/02_06_05.job"_s << true;
    QTest::newRow("day 0") << none << File::Jobs << 2002 << 6 << 0 << QString() << false;
    QTest::newRow("31 June") << none << File::Jobs << 2002 << 6 << 31 << QString() << false;
    QTest::newRow("month 13") << none << File::MonthLog << 2002 << 13 << 0 << QString() << false;
}

void TestRecordCalendar::paths() {
    QFETCH(QStringList, entries);
    QFETCH(File, file);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, path);
    QFETCH(bool, exists);
    QVERIFY(make(root(), entries));
    const RecordCalendar calendar(root());
    QCOMPARE(calendar.path(file, year, month, day), path.isEmpty() ? QString() : root() + path);
    QCOMPARE(calendar.exists(file, year, month, day), exists);
}

// A link among the day files is not followed, neither to be shown nor to be
// deleted; a record folder that is a link is used as the folder.
void TestRecordCalendar::linksLeadNowhereOutside() {
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(u"secret.txt"_s);
    QVERIFY(make(elsewhere.path(), {u"secret.txt"_s, u"jobs/02_06_07.JOB"_s}));
    QVERIFY(make(root(), {u"使用Fail/02_06_05.UFA -> "_s + outside,
                          u"稼動内容 -> "_s + elsewhere.filePath(u"jobs"_s)}));
    const RecordCalendar calendar(root());
    const RecordCalendar::Month found = calendar.scan(2002, 6);
    QVERIFY(found.usedFileDays.isEmpty());
    QCOMPARE(sorted(found.jobDays), QList<int>{7});
    QVERIFY(!calendar.exists(File::UsedFiles, 2002, 6, 5));
    QString error;
    QVERIFY(!calendar.remove(File::UsedFiles, 2002, 6, 5, &error));
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(calendar.exists(File::Jobs, 2002, 6, 7));
}

// Only the file asked for goes: the day's other record and the other days
// stay.
void TestRecordCalendar::remove() {
    QVERIFY(make(root(), {u"稼動内容/02_06_05.job"_s, u"稼動内容/02_06_06.JOB"_s,
                          u"使用Fail/02_06_05.UFA"_s, u"Disk容量/02_06.DCA"_s}));
    const RecordCalendar calendar(root());
    QString error;
    QVERIFY2(calendar.remove(File::Jobs, 2002, 6, 5, &error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(root() + u"稼動内容/02_06_05.job"_s));
    const RecordCalendar::Month left = calendar.scan(2002, 6);
    QCOMPARE(sorted(left.jobDays), QList<int>{6});
    QCOMPARE(sorted(left.usedFileDays), QList<int>{5});
    QVERIFY(left.diskCapacity);

    QVERIFY2(calendar.remove(File::DiskCapacity, 2002, 6, 0, &error), qPrintable(error));
    QVERIFY(!calendar.scan(2002, 6).diskCapacity);
}

void TestRecordCalendar::removeWhatIsNotThere() {
    QVERIFY(make(root(), {u"稼動内容/02_06_05.JOB/"_s}));
    const RecordCalendar calendar(root());
    QString error;
    QVERIFY(!calendar.remove(File::MonthLog, 2002, 6, 0, &error));
    QVERIFY2(error.contains(u"2002_6.LOG"_s), qPrintable(error));
    // A folder by the name is not the record, and is left alone.
    error.clear();
    QVERIFY(!calendar.remove(File::Jobs, 2002, 6, 5, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(root() + u"稼動内容/02_06_05.JOB"_s).isDir());
    QVERIFY(!calendar.remove(File::Jobs, 2002, 6, 31, nullptr));
}

void TestRecordCalendar::removeWhatCannotBeDeleted() {
    QVERIFY(make(root(), {u"使用Fail/02_06_05.UFA"_s}));
    const QString file = root() + u"使用Fail/02_06_05.UFA"_s;
    const QString folder = root() + u"使用Fail"_s;
    auto restore = qScopeGuard([&] {
        setImmutable(file, false);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (::geteuid() == 0) {
        if (!setImmutable(file, true))
            QSKIP("root deletes anything here: the file system has no immutable flag");
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    const RecordCalendar calendar(root());
    QString error;
    QVERIFY(!calendar.remove(File::UsedFiles, 2002, 6, 5, &error));
    QVERIFY2(error.contains(file), qPrintable(error));
    QVERIFY(calendar.exists(File::UsedFiles, 2002, 6, 5));
    QCOMPARE(sorted(calendar.scan(2002, 6).usedFileDays), QList<int>{5});
}

QTEST_GUILESS_MAIN(TestRecordCalendar)
#include "tst_recordcalendar.moc"
