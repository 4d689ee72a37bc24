/*
 * Checks that statuslogs::fileOf turns each log kind and the current date into a path under a logs
 * directory, with month names rolling back across the year boundary and an existing file's
 * spelling kept. Each data row runs in its own temporary XDG tree, built in init and dropped in
 * cleanup. The test body creates a lower-case file for month 7 before asking for a path, so only
 * the row for that month finds it.
 */
#include "StatusLogs.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

// Which file each log command opens, whatever the case of its name on disk.
class TestStatusLogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void logFiles_data();
    void logFiles();

private:
    std::unique_ptr<test::TempXdg> m_xdg;
};

void TestStatusLogs::init() {
    // A fresh tree for each row, so a file created in one row cannot carry over into the next.
    m_xdg = std::make_unique<test::TempXdg>();
}

void TestStatusLogs::cleanup() {
    m_xdg.reset();
}

void TestStatusLogs::logFiles_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("log");
    QTest::addColumn<QString>("name");

    using statuslogs::Log;
    QTest::newRow("this month") << QDate(2002, 6, 25) << int(Log::ThisMonth)
                                << QStringLiteral("2002_6.LOG");
    QTest::newRow("last month") << QDate(2002, 6, 25) << int(Log::LastMonth)
                                << QStringLiteral("2002_5.LOG");
    QTest::newRow("before last, June")
        << QDate(2002, 6, 25) << int(Log::MonthBeforeLast) << QStringLiteral("2002_4.LOG");
    // Month arithmetic wraps into the year before: in month 1, last month is 12 and the month
    // before last is 11; in month 2, the month before last is 12.
    QTest::newRow("last month, January")
        << QDate(2003, 1, 5) << int(Log::LastMonth) << QStringLiteral("2002_12.LOG");
    QTest::newRow("before last, January")
        << QDate(2003, 1, 5) << int(Log::MonthBeforeLast) << QStringLiteral("2002_11.LOG");
    QTest::newRow("before last, February")
        << QDate(2003, 2, 28) << int(Log::MonthBeforeLast) << QStringLiteral("2002_12.LOG");
    QTest::newRow("cumulative") << QDate(2003, 2, 28) << int(Log::Cumulative)
                                << QStringLiteral("累積稼動.log");
    // Written by another spelling on an older system: found all the same.
    QTest::newRow("existing lower-case name")
        << QDate(2002, 7, 1) << int(Log::ThisMonth) << QStringLiteral("2002_7.log");
}

void TestStatusLogs::logFiles() {
    QFETCH(QDate, today);
    QFETCH(int, log);
    QFETCH(QString, name);
    const QString dir = m_xdg->dataHome() + QStringLiteral("/logs/");
    QVERIFY(QDir().mkpath(dir));
    // This file exists in every row, but only the row whose month is 7 asks for it; that row gets
    // back this spelling instead of the upper-case default.
    QFile lower(dir + QStringLiteral("2002_7.log"));
    QVERIFY(lower.open(QIODevice::WriteOnly));
    lower.close();

    const auto file = statuslogs::fileOf(statuslogs::Log(log), today, dir);
    QCOMPARE(file.path, dir + name);
    QCOMPARE(file.cumulative, statuslogs::Log(log) == statuslogs::Log::Cumulative);
    // Whatever the log, its unreadable-file message begins with its own title.
    QVERIFY(file.unreadableMessage.startsWith(file.title + QStringLiteral("ファイルは")));
    QCOMPARE(statuslogs::isCumulativeLog(file.path), file.cumulative);
    // The check ignores the case of the extension.
    QVERIFY(statuslogs::isCumulativeLog(QStringLiteral("/x/累積稼動.LOG")));
}

QTEST_GUILESS_MAIN(TestStatusLogs)
#include "tst_statuslogs.moc"
