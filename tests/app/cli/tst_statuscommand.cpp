/*
 * Runs the "status" subcommand in-process against a temporary settings database and checks its
 * tab-separated rows. runStatus hands runCommandLine a clock and captures stdout and stderr into
 * strings. Rows are compared with kCaptions in order, then selected values are worked out from the
 * stored run times. One test covers a filled database and a missing one; the other moves the clock
 * across a month's and a year's end to see which month keys feed the "this month" and "last month"
 * rows.
 */
#include "CommandLine.h"
#include "DataPaths.h"
#include "FakeClock.h"
#include "Formats.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

namespace {

// Gives the stored form of a local time: its OLE date number written with ten decimals.
QString at(int y, int mo, int d, int h = 0) {
    return QString::number(ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, 0))), 'f', 10);
}

struct Result {
    std::optional<int> code;
    QStringList lines;
    QString err;
};

// These tests expect the optional exit code to be set to 0. Output ending in a newline leaves an
// empty last element after split; that element is dropped so the line count equals the row count.
Result runStatus(const Clock& clock = FakeClock()) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const auto code = runCommandLine({clock}, {QStringLiteral("status")}, outStream, errStream);
    QStringList lines = out.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return {code, lines, err};
}

// Thirteen captions in output order. The second keeps its two trailing spaces and the tenth is
// empty, and the comparison is exact, padding included.
const QStringList kCaptions{QStringLiteral("現在日時"),         QStringLiteral("起動日時  "),
                            QStringLiteral("前回起動日時"),     QStringLiteral("前回終了日時"),
                            QStringLiteral("前回稼動時間"),     QStringLiteral("前回非稼動時間"),
                            QStringLiteral("今月累積稼動時間"), QStringLiteral("先月累積稼動時間"),
                            QStringLiteral("最長稼動時間"),     QString(),
                            QStringLiteral("累積稼動時間"),     QStringLiteral("平均稼動時間"),
                            QStringLiteral("起動回数")};

} // namespace

class TestStatusCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsInPanelOrder_data();
    void rowsInPanelOrder();
    void monthRowsFollowTheClock_data();
    void monthRowsFollowTheClock();
};

void TestStatusCommand::rowsInPanelOrder_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved runs") << true;
    QTest::newRow("no database yet") << false;
}

void TestStatusCommand::rowsInPanelOrder() {
    QFETCH(bool, saved);
    test::TempXdg xdg;
    if (saved) {
        auto store = SettingsStore::open(paths::settingsFile());
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Time"), at(2002, 6, 25, 9));
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_LastTime1"),
                     at(2002, 6, 24, 8));
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_EndTime"),
                     at(2002, 6, 24, 20));
        store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime"),
                     QStringLiteral("0.25"));
        store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_Average"),
                     QStringLiteral("1.5"));
        store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_AverageDivideTime"),
                     QStringLiteral("2"));
    }

    const Result r = runStatus();
    QCOMPARE(r.code, std::optional<int>(0));
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.lines.size(), kCaptions.size());
    // Every row must be exactly a caption, one tab and a non-empty value.
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        const QStringList fields = r.lines[i].split(u'\t');
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0], kCaptions[i]);
        QVERIFY2(!fields[1].isEmpty(), qPrintable(r.lines[i]));
    }

    if (saved) {
        // Last run: end 06-24 20:00 minus start 06-24 08:00 gives 12 h. Idle time: boot 06-25
        // 09:00 minus that end gives 13 h.
        QCOMPARE(r.lines[4], QStringLiteral("前回稼動時間\t12時間00分00秒"));
        QCOMPARE(r.lines[5], QStringLiteral("前回非稼動時間\t13時間00分00秒"));
        // The longest run shows as opening the view shows it; writing it
        // back is left to the resident program, a look changes nothing.
        QCOMPARE(r.lines[8], QStringLiteral("最長稼動時間\t12時間00分00秒"));
        // The row shows 12 h (the last run) rather than the stored 0.25 day, which is 6 h, yet the
        // store must still hold 0.25.
        QCOMPARE(SettingsStore::open(paths::settingsFile())
                     ->read(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime")),
                 QStringLiteral("0.25"));
        // 1.5 days is 36 h, divided by KIDOU_AverageDivideTime 2 gives 18 h; the same 2 is shown
        // as the start count.
        QCOMPARE(r.lines[11], QStringLiteral("平均稼動時間\t18時間00分00秒"));
        QCOMPARE(r.lines[12], QStringLiteral("起動回数\t2回"));
    } else {
        // With no database the date row reads "no data", the untitled row shows its own label as
        // its value, and the count is 0.
        QCOMPARE(r.lines[2], QStringLiteral("前回起動日時\tデータがありません。"));
        QCOMPARE(r.lines[9], QStringLiteral("\t任意期間データ"));
        QCOMPARE(r.lines[12], QStringLiteral("起動回数\t0回"));
        // Status must only read: it must not create the settings file.
        QVERIFY2(!QFileInfo::exists(paths::settingsFile()), "a look created the database");
    }
}

// "This month" and "last month" are those of the clock handed in, across a
// month's and a year's end.
void TestStatusCommand::monthRowsFollowTheClock_data() {
    // Month keys hold days: 2002_5 holds 0.125 (3 h), 2002_6 holds 0.25 (6 h) and 2002_12 holds
    // 0.5 (12 h).
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("nowRow");
    QTest::addColumn<QString>("thisMonth");
    QTest::addColumn<QString>("lastMonth");
    // In June this month is the 6 h of 2002_6 and last month is the 3 h of 2002_5.
    QTest::newRow("June") << QDateTime(QDate(2002, 6, 25), QTime(9, 5))
                          << QStringLiteral("02/06/25(火) 09:05:00")
                          << QStringLiteral("06時間00分00秒") << QStringLiteral("03時間00分00秒");
    // At 07-01 00:00 there is no July key, so this month is zero and June's 6 h becomes last
    // month.
    QTest::newRow("first second of July")
        << QDateTime(QDate(2002, 7, 1), QTime(0, 0)) << QStringLiteral("02/07/01(月) 00:00:00")
        << QStringLiteral("00時間00分00秒") << QStringLiteral("06時間00分00秒");
    // In January 2003 last month is December 2002, whose 0.5 day is 12 h, so the year must be
    // carried back along with the month.
    QTest::newRow("January, December of the year before")
        << QDateTime(QDate(2003, 1, 2), QTime(12, 0, 30)) << QStringLiteral("03/01/02(木) 12:00:30")
        << QStringLiteral("00時間00分00秒") << QStringLiteral("12時間00分00秒");
}

void TestStatusCommand::monthRowsFollowTheClock() {
    QFETCH(QDateTime, now);
    QFETCH(QString, nowRow);
    QFETCH(QString, thisMonth);
    QFETCH(QString, lastMonth);
    test::TempXdg xdg;
    {
        auto store = SettingsStore::open(paths::settingsFile());
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Time"), at(2002, 6, 25, 9));
        store->write(QStringLiteral("Data"), MonthKey(2002, 5), QStringLiteral("0.125"));
        store->write(QStringLiteral("Data"), MonthKey(2002, 6), QStringLiteral("0.25"));
        store->write(QStringLiteral("Data"), MonthKey(2002, 12), QStringLiteral("0.5"));
    }
    // The clock passed in decides "now" both for the first row and for which month keys are read.
    const Result r = runStatus(FakeClock(now, 0));
    QCOMPARE(r.code, std::optional<int>(0));
    QCOMPARE(r.lines.size(), kCaptions.size());
    // The first row shows the clock's time as yy/MM/dd(weekday) hh:mm:ss.
    QCOMPARE(r.lines[0], QStringLiteral("現在日時\t") + nowRow);
    QCOMPARE(r.lines[6], QStringLiteral("今月累積稼動時間\t") + thisMonth);
    QCOMPARE(r.lines[7], QStringLiteral("先月累積稼動時間\t") + lastMonth);
}

QTEST_GUILESS_MAIN(TestStatusCommand)
#include "tst_statuscommand.moc"
