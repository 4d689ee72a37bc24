/*
 * Tests OperatingStatus, which reads run times, month totals, the longest run and the averaging
 * values from a SettingsStore and builds the thirteen caption and value rows of a status panel for
 * a given moment. load also applies the longest-run rule and writes KIDOU_MostLongTime back;
 * updateLongestRun applies that rule on its own. init and cleanup give each test function, and
 * each data row, a fresh store in a temporary config home, and put writes a row's values before
 * load runs.
 */
#include "OleDate.h"
#include "OperatingStatus.h"
#include "SettingsStore.h"
#include "StoreValues.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

namespace {

using Values = test::StoreValues;
using Expected = QMap<int, QString>; // row -> value

// Gives the text the store keeps for a moment: the double from ole::fromDateTime, written with ten
// decimals.
QString at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QString::number(ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s))), 'f', 10);
}

// Shown for a value never written, and for a zero duration.
const QString kNoData = QStringLiteral("データがありません。");
const QString kZero = QStringLiteral("00時間00分00秒");
const QDateTime kNow(QDate(2002, 6, 25), QTime(10, 15, 30));

} // namespace

class TestOperatingStatus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void captionsInPanelOrder();
    void rows_data();
    void rows();
    void longestRunOnlyRule();
    void unparsableValueThrows();

private:
    void put(const Values& values) { test::writeValues(*m_store, values); }

    std::unique_ptr<test::TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;
};

void TestOperatingStatus::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    m_store = SettingsStore::open(m_xdg->configHome() + QStringLiteral("/settings.sqlite3"));
}

// The store is closed first, then the temporary directory under it is removed.
void TestOperatingStatus::cleanup() {
    m_store.reset();
    m_xdg.reset();
}

void TestOperatingStatus::captionsInPanelOrder() {
    const auto status = OperatingStatus::load(*m_store, kNow, QLocale(QLocale::Japanese));
    QStringList captions;
    for (const StatusRow& row : status.rows())
        captions << row.caption;
    // The tenth row has an empty caption because the averaging period carries its whole text in
    // the value. The second caption keeps two trailing spaces, and the comparison needs them.
    QCOMPARE(captions,
             QStringList({QStringLiteral("現在日時"), QStringLiteral("起動日時  "),
                          QStringLiteral("前回起動日時"), QStringLiteral("前回終了日時"),
                          QStringLiteral("前回稼動時間"), QStringLiteral("前回非稼動時間"),
                          QStringLiteral("今月累積稼動時間"), QStringLiteral("先月累積稼動時間"),
                          QStringLiteral("最長稼動時間"), QString(), QStringLiteral("累積稼動時間"),
                          QStringLiteral("平均稼動時間"), QStringLiteral("起動回数")}));
    // The Japanese locale gives yy/MM/dd with the weekday, then the 24-hour time.
    QCOMPARE(status.row(OperatingStatus::Now).value, QStringLiteral("02/06/25(火) 10:15:30"));
}

void TestOperatingStatus::rows_data() {
    QTest::addColumn<Values>("stored");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<Expected>("expected");
    // The text of KIDOU_MostLongTime afterwards; empty: never written.
    QTest::addColumn<QString>("longestStored");

    // The previous run started 2002-06-24 00:00 and ended at 12:00; the current run started
    // 2002-06-25 09:00. That gives a 12-hour last duration and a 21-hour gap from 12:00 to 09:00
    // the next day.
    const QString previousRun[] = {QStringLiteral("Settings/KIDOU_LastTime1"),
                                   at(2002, 6, 24, 0, 0, 0)};
    const QString previousEnd[] = {QStringLiteral("Settings/KIDOU_EndTime"),
                                   at(2002, 6, 24, 12, 0, 0)};
    const Values lastRun{{QStringLiteral("Settings/KIDOU_Time"), at(2002, 6, 25, 9, 0, 0)},
                         {previousRun[0], previousRun[1]},
                         {previousEnd[0], previousEnd[1]}};
    // Whole half days stay exact in the stored doubles, so the equal case is
    // really equal.
    const QString twelveHours = QStringLiteral("12時間00分00秒");

    // With nothing saved, each duration is zero or no data and the count is 0, yet load still
    // writes "0" as the longest.
    QTest::newRow("first use: nothing saved, 0 becomes the longest")
        << Values{{QStringLiteral("Settings/KIDOU_Time"), at(2002, 6, 25, 9, 0, 0)}} << kNow
        << Expected{{OperatingStatus::Start, QStringLiteral("02/06/25(火) 09:00:00")},
                    {OperatingStatus::LastStart, kNoData},
                    {OperatingStatus::LastEnd, kNoData},
                    {OperatingStatus::LastDuration, kNoData},
                    {OperatingStatus::LastIdle, kNoData},
                    {OperatingStatus::ThisMonth, kZero},
                    {OperatingStatus::LastMonth, kZero},
                    {OperatingStatus::Longest, kZero},
                    {OperatingStatus::Period, QStringLiteral("任意期間データ")},
                    {OperatingStatus::Total, kZero},
                    {OperatingStatus::Average, kZero},
                    {OperatingStatus::Count, QStringLiteral("0回")}}
        << QStringLiteral("0");

    // 0.2 days (4.8 hours) is less than the 0.5-day last run, so the longest becomes 12 hours and
    // is rewritten as "0.5".
    QTest::newRow("previous run and gap; longer run replaces the longest")
        << (lastRun + Values{{QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("0.2")}})
        << kNow
        << Expected{{OperatingStatus::LastStart, QStringLiteral("02/06/24(月) 00:00:00")},
                    {OperatingStatus::LastEnd, QStringLiteral("02/06/24(月) 12:00:00")},
                    {OperatingStatus::LastDuration, twelveHours},
                    {OperatingStatus::LastIdle, QStringLiteral("21時間00分00秒")},
                    {OperatingStatus::Longest, twelveHours}}
        << QStringLiteral("0.5");

    // "0.50" parses equal to 0.5, and the text turning into "0.5" shows an equal run is written
    // too.
    QTest::newRow("equal run replaces the longest")
        << (lastRun + Values{{QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("0.50")}})
        << kNow << Expected{{OperatingStatus::Longest, twelveHours}} << QStringLiteral("0.5");

    // 1.0855 days is 93787.2 seconds, shown as 26:03:07. The 12-hour run is shorter, so the stored
    // text stays unchanged.
    QTest::newRow("shorter run leaves the longest")
        << (lastRun + Values{{QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("1.0855")}})
        << kNow << Expected{{OperatingStatus::Longest, QStringLiteral("26時間03分07秒")}}
        << QStringLiteral("1.0855");

    // With KIDOU_MostLongTimeCheck at "1" the last run is not taken as the longest, so the row
    // shows zero and "0" stays. With "0", as in the next row, the run counts again.
    QTest::newRow("longest deleted: zero until a run is saved, nothing written")
        << (lastRun + Values{{QStringLiteral("Data/KIDOU_MostLongTimeCheck"), QStringLiteral("1")},
                             {QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("0")}})
        << kNow << Expected{{OperatingStatus::Longest, kZero}} << QStringLiteral("0");

    QTest::newRow("longest deleted, then a run saved")
        << (lastRun + Values{{QStringLiteral("Data/KIDOU_MostLongTimeCheck"), QStringLiteral("0")},
                             {QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("0")}})
        << kNow << Expected{{OperatingStatus::Longest, twelveHours}} << QStringLiteral("0.5");

    // The current start (24th, 11:00) lies before the previous end (12:00), so the gap is negative
    // and shows the invalid-data text; the longest still updates.
    QTest::newRow("clock set back: negative gap")
        << Values{{QStringLiteral("Settings/KIDOU_Time"), at(2002, 6, 24, 11, 0, 0)},
                  {previousRun[0], previousRun[1]},
                  {previousEnd[0], previousEnd[1]}}
        << kNow << Expected{{OperatingStatus::LastIdle, QStringLiteral("データが不正です")}}
        << QStringLiteral("0.5");

    QTest::newRow("no gap at all: started the moment the last run ended")
        << Values{{QStringLiteral("Settings/KIDOU_Time"), previousEnd[1]},
                  {previousRun[0], previousRun[1]},
                  {previousEnd[0], previousEnd[1]}}
        << kNow << Expected{{OperatingStatus::LastIdle, kZero}} << QStringLiteral("0.5");

    // Without KIDOU_LastTime1 no duration can be formed, so the longest stays 0. The gap needs
    // only the end and the current start, so it still shows 21 hours.
    QTest::newRow("end without a start: no duration, no longest")
        << Values{{QStringLiteral("Settings/KIDOU_Time"), at(2002, 6, 25, 9, 0, 0)},
                  {previousEnd[0], previousEnd[1]}}
        << kNow
        << Expected{{OperatingStatus::LastStart, kNoData},
                    {OperatingStatus::LastDuration, kNoData},
                    {OperatingStatus::LastIdle, QStringLiteral("21時間00分00秒")},
                    {OperatingStatus::Longest, kZero}}
        << QStringLiteral("0");

    // 1.5 days is 36 hours. 10.0434375 days is 867753 seconds, or 241:02:33, so the hours run past
    // both 24 and 100.
    QTest::newRow("month totals; hours past a day")
        << Values{{QStringLiteral("Data/2002_6"), QStringLiteral("1.5")},
                  {QStringLiteral("Data/2002_5"), QStringLiteral("10.0434375")}}
        << kNow
        << Expected{{OperatingStatus::ThisMonth, QStringLiteral("36時間00分00秒")},
                    {OperatingStatus::LastMonth, QStringLiteral("241時間02分33秒")}}
        << QStringLiteral("0");

    // In January the month before is read from 2002_12. The 2003_0 key holding 9 days must not be
    // read.
    QTest::newRow("January: last month is December of the year before")
        << Values{{QStringLiteral("Data/2003_1"), QStringLiteral("0.25")},
                  {QStringLiteral("Data/2002_12"), QStringLiteral("0.5")},
                  {QStringLiteral("Data/2003_0"), QStringLiteral("9")}}
        << QDateTime(QDate(2003, 1, 2), QTime(8, 0))
        << Expected{{OperatingStatus::ThisMonth, QStringLiteral("06時間00分00秒")},
                    {OperatingStatus::LastMonth, QStringLiteral("12時間00分00秒")}}
        << QStringLiteral("0");

    // KIDOU_Average holds the total in days (2.5, which is 60 hours) and KIDOU_AverageDivideTime
    // holds the run count. 60 / 4 gives the 15-hour average, and the period runs from the start
    // day to the keep day.
    QTest::newRow("averaging period")
        << Values{{QStringLiteral("Data/KIDOU_Average"), QStringLiteral("2.5")},
                  {QStringLiteral("Data/KIDOU_AverageDivideTime"), QStringLiteral("4")},
                  {QStringLiteral("Data/KIDOU_AverageStartDay"), at(2002, 6, 1)},
                  {QStringLiteral("Data/KIDOU_DataKeepDay"), at(2002, 6, 24)}}
        << kNow
        << Expected{{OperatingStatus::Period,
                     QStringLiteral("02/06/01(土)～02/06/24(月)迄の任意期間データ")},
                    {OperatingStatus::Total, QStringLiteral("60時間00分00秒")},
                    {OperatingStatus::Average, QStringLiteral("15時間00分00秒")},
                    {OperatingStatus::Count, QStringLiteral("4回")}}
        << QStringLiteral("0");

    // With a count of 0 no average is taken, and the total and period fall back to their zero
    // forms although a total is stored.
    QTest::newRow("a total without runs shows the zero period")
        << Values{{QStringLiteral("Data/KIDOU_Average"), QStringLiteral("2.5")},
                  {QStringLiteral("Data/KIDOU_AverageDivideTime"), QStringLiteral("0")}}
        << kNow
        << Expected{{OperatingStatus::Period, QStringLiteral("任意期間データ")},
                    {OperatingStatus::Total, kZero},
                    {OperatingStatus::Average, kZero},
                    {OperatingStatus::Count, QStringLiteral("0回")}}
        << QStringLiteral("0");
}

void TestOperatingStatus::rows() {
    QFETCH(Values, stored);
    QFETCH(QDateTime, now);
    QFETCH(Expected, expected);
    QFETCH(QString, longestStored);
    put(stored);

    const auto status = OperatingStatus::load(*m_store, now, QLocale(QLocale::Japanese));
    // Every row exists even when only a few are checked below.
    QCOMPARE(status.rows().size(), int(OperatingStatus::RowCount));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(status.row(OperatingStatus::Row(it.key())).value, it.value());
    // Read after load, so this checks what load wrote, not what put stored.
    QCOMPARE(m_store->read(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime")),
             longestStored);
}

void TestOperatingStatus::longestRunOnlyRule() {
    // What start-up runs: the same rule without building the rows.
    put({{QStringLiteral("Settings/KIDOU_LastTime1"), at(2002, 6, 24, 8)},
         {QStringLiteral("Settings/KIDOU_EndTime"), at(2002, 6, 24, 20)},
         {QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("0.25")}});
    // 08:00 to 20:00 is 0.5 days, above the stored 0.25, so the rule writes "0.5".
    OperatingStatus::updateLongestRun(*m_store);
    QCOMPARE(m_store->read(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime")),
             QStringLiteral("0.5"));

    m_store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime"),
                   QStringLiteral("0"));
    m_store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTimeCheck"),
                   QStringLiteral("1"));
    // The check at "1" blocks the rule, so the same 0.5-day run no longer replaces the "0".
    OperatingStatus::updateLongestRun(*m_store);
    QCOMPARE(m_store->read(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime")),
             QStringLiteral("0"));
}

void TestOperatingStatus::unparsableValueThrows() {
    put({{QStringLiteral("Settings/KIDOU_EndTime"), QStringLiteral("gestern")}});
    // A date that does not parse makes load throw SettingsError. By contrast, MonthTotals lists a
    // bad month total and reads it as zero.
    QVERIFY_THROWS_EXCEPTION(SettingsError, OperatingStatus::load(*m_store, kNow));
}

QTEST_GUILESS_MAIN(TestOperatingStatus)
#include "tst_operatingstatus.moc"
