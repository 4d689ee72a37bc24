/*
 * Tests the monthly running-time chart. MonthKeisan folds month numbers at or below zero into the
 * year before. MonthTotals::read builds rows from the Data section of a SettingsStore, counting
 * back from a given date and collecting totals that do not parse. The static level, bar and label
 * functions turn a stored scale level and a total in days into a bar width and its axis texts.
 * Every test that needs a store opens a fresh one through Fixture.
 */
#include "MonthTotals.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

namespace {

// Section that holds the month totals under keys such as 2002_6.
const QString kData = QStringLiteral("Data");

// Declaration order matters: xdg is built before store opens its file under the temporary config
// home, and is destroyed only after store has closed it.
struct Fixture {
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store =
        SettingsStore::open(xdg.configHome() + QStringLiteral("/settings.sqlite3"));
};

} // namespace

class TestMonthTotals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void monthKeisan_data();
    void monthKeisan();
    void rowsCountBack_data();
    void rowsCountBack();
    void hoverText_data();
    void hoverText();
    void unreadableTotal();
    void levels_data();
    void levels();
    void bar_data();
    void bar();
};

// Zero and negative months count back past January, so 0 becomes 12, -1 becomes 11 and -11 becomes
// 1 (month + 12); months 1 to 12 come back unchanged.
void TestMonthTotals::monthKeisan_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("normal");
    QTest::newRow("0 is December") << 0 << 12;
    QTest::newRow("-1 is November") << -1 << 11;
    QTest::newRow("-11 is January") << -11 << 1;
    QTest::newRow("January as is") << 1 << 1;
    QTest::newRow("December as is") << 12 << 12;
}

void TestMonthTotals::monthKeisan() {
    QFETCH(int, month);
    QFETCH(int, normal);
    QCOMPARE(MonthKeisan(month), normal);
}

// The 13 rows name the current month and the twelve before it, the months
// before January in the year before, and each reads its own key.
void TestMonthTotals::rowsCountBack_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("February") << QDate(2003, 2, 28)
                              << QStringList{"2003_2", "2003_1", "2002_12", "2002_11", "2002_10",
                                             "2002_9", "2002_8", "2002_7",  "2002_6",  "2002_5",
                                             "2002_4", "2002_3", "2002_2"};
    QTest::newRow("January") << QDate(2003, 1, 1)
                             << QStringList{"2003_1", "2002_12", "2002_11", "2002_10", "2002_9",
                                            "2002_8", "2002_7",  "2002_6",  "2002_5",  "2002_4",
                                            "2002_3", "2002_2",  "2002_1"};
    QTest::newRow("December: all in one year")
        << QDate(2002, 12, 31)
        << QStringList{"2002_12", "2002_11", "2002_10", "2002_9", "2002_8", "2002_7", "2002_6",
                       "2002_5",  "2002_4",  "2002_3",  "2002_2", "2002_1", "2001_12"};
}

void TestMonthTotals::rowsCountBack() {
    QFETCH(QDate, today);
    QFETCH(QStringList, labels);
    Fixture f;
    // Every month of three years holds a total of its own, in hours
    // year * 100 + month, so a row that reads a wrong key shows it.
    for (int y = 2001; y <= 2003; ++y)
        for (int m = 1; m <= 12; ++m)
            f.store->writeDouble(kData, MonthKey(y, m), ((y - 2000) * 100 + m) / 24.0);

    // Row 0 is today's month. For 2003-02-28, row 0 reads 2003_2, stored as 302/24 days, and row 2
    // reads 2002_12, stored as 212/24 days.
    const MonthTotals totals = MonthTotals::read(*f.store, today);
    QStringList seen;
    for (const MonthTotal& row : totals.rows()) {
        seen << row.label;
        QCOMPARE(row.label, MonthKey(row.month));
        QCOMPARE(qRound(row.hours()), (row.month.year - 2000) * 100 + row.month.month);
    }
    QCOMPARE(seen, labels);
    QVERIFY(totals.unreadable().isEmpty());
}

// Stored totals are days, and the text shows them as hours, minutes and seconds. 0.5021875 days is
// 43389 seconds, which gives 12:03:09. 6.33590277777778 days is 547422 seconds, so the hour field
// grows to 152 while minutes and seconds stay two digits.
void TestMonthTotals::hoverText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("12 hours 3 minutes 9 seconds")
        << QStringLiteral("0.502187500000000")
        << QStringLiteral("2002_6月の累積稼動時間は12時間03分09秒です。");
    QTest::newRow("more than 100 hours")
        << QStringLiteral("6.33590277777778")
        << QStringLiteral("2002_6月の累積稼動時間は152時間03分42秒です。");
    QTest::newRow("absent key") << QString()
                                << QStringLiteral("2002_6月の累積稼動時間は00時間00分00秒です。");
}

void TestMonthTotals::hoverText() {
    QFETCH(QString, stored);
    QFETCH(QString, text);
    Fixture f;
    // A null text leaves the key unwritten, which reads as a zero total.
    if (!stored.isNull())
        f.store->write(kData, QStringLiteral("2002_6"), stored);
    const MonthTotals totals = MonthTotals::read(*f.store, QDate(2002, 6, 25));
    QCOMPARE(totals.rows()[0].hoverText, text);
    // The static formatter, given the same key and days, must give the text the row already holds.
    QCOMPARE(MonthTotals::RuisekiTimeHyouji(QStringLiteral("2002_6"), totals.rows()[0].days), text);
}

// A total that does not parse is an empty bar and named once; the other
// months draw as they are.
void TestMonthTotals::unreadableTotal() {
    Fixture f;
    // The text is not a number, so read lists it with its section, key and raw text instead of
    // throwing. Row 1 is May because the rows count back from June 25.
    f.store->write(kData, QStringLiteral("2002_5"), QStringLiteral("zwölf"));
    f.store->write(kData, QStringLiteral("2002_6"), QStringLiteral("0.5"));
    const MonthTotals totals = MonthTotals::read(*f.store, QDate(2002, 6, 25));
    QCOMPARE(totals.unreadable(),
             (QList<UnreadableValue>{{kData, QStringLiteral("2002_5"), QStringLiteral("zwölf")}}));
    QCOMPARE(totals.rows()[1].days, 0.0);
    QCOMPARE(totals.rows()[1].hoverText,
             QStringLiteral("2002_5月の累積稼動時間は00時間00分00秒です。"));
    QCOMPARE(totals.rows()[0].days, 0.5);
}

// levelOf keeps 1 to 4 and sends any other value, including an unsaved 0, to level 1. The axis
// marks are quarters of the level's full scale in hours, and the cut text names that full scale.
void TestMonthTotals::levels_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("fullScale");
    QTest::addColumn<QList<int>>("axis");
    QTest::addColumn<QString>("cutText");
    QTest::newRow("1") << 1 << 20 << QList<int>{5, 10, 15, 20}
                       << QStringLiteral("        ｵｰﾊﾞｰ 20Houres　表示不可能");
    QTest::newRow("2") << 2 << 100 << QList<int>{25, 50, 75, 100}
                       << QStringLiteral("        ｵｰﾊﾞｰ 100Houres　表示不可能");
    QTest::newRow("3") << 3 << 200 << QList<int>{50, 100, 150, 200}
                       << QStringLiteral("        ｵｰﾊﾞｰ 200Houres　表示不可能");
    QTest::newRow("4") << 4 << 400 << QList<int>{100, 200, 300, 400}
                       << QStringLiteral("        ｵｰﾊﾞｰ 400Houres　表示不可能");
    QTest::newRow("never saved (0) draws level 1")
        << 0 << 20 << QList<int>{5, 10, 15, 20}
        << QStringLiteral("        ｵｰﾊﾞｰ 20Houres　表示不可能");
    QTest::newRow("out of range draws level 1")
        << 5 << 20 << QList<int>{5, 10, 15, 20}
        << QStringLiteral("        ｵｰﾊﾞｰ 20Houres　表示不可能");
}

void TestMonthTotals::levels() {
    QFETCH(int, stored);
    QFETCH(int, fullScale);
    QFETCH(QList<int>, axis);
    QFETCH(QString, cutText);
    const int level = MonthTotals::levelOf(stored);
    QCOMPARE(MonthTotals::fullScaleHours(level), fullScale);
    const auto labels = MonthTotals::axisLabels(level);
    QCOMPARE(QList<int>(labels.begin(), labels.end()), axis);
    QCOMPARE(MonthTotals::cutText(level), cutText);
}

// Totals as the store holds them (15 significant digits).
void TestMonthTotals::bar_data() {
    // 2.08333333333333 days is 50 hours, and the full width in these rows is 7260. At level 2 (100
    // hours) the bar is 50/100 of 7260 = 3630, at level 3 it is 1815 and at level 4 it is 907.5.
    // At level 1 (20 hours) the bar is cut and held at 7260.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("cut");
    const QString fifty = QStringLiteral("2.08333333333333");
    QTest::newRow("50 hours at level 1 is cut") << fifty << 1 << 7260.0 << true;
    QTest::newRow("50 hours at level 2") << fifty << 2 << 3630.0 << false;
    QTest::newRow("50 hours at level 3") << fifty << 3 << 1815.0 << false;
    QTest::newRow("50 hours at level 4") << fifty << 4 << 907.5 << false;
    // 0.833333333333333 lies just under 20/24 and 16.6666666666667 just over 400/24, and neither
    // counts as cut. 0.833344907407407 is 20 hours and one second and is cut, so the tolerance
    // stays under a second.
    QTest::newRow("exactly 20 hours at level 1 is not cut")
        << QStringLiteral("0.833333333333333") << 1 << 7260.0 << false;
    QTest::newRow("exactly 400 hours at level 4 is not cut")
        << QStringLiteral("16.6666666666667") << 4 << 7260.0 << false;
    QTest::newRow("a second past 20 hours is cut")
        << QStringLiteral("0.833344907407407") << 1 << 7260.0 << true;
    QTest::newRow("nothing") << QStringLiteral("0") << 3 << 0.0 << false;
}

void TestMonthTotals::bar() {
    QFETCH(QString, stored);
    QFETCH(int, level);
    QFETCH(double, width);
    QFETCH(bool, cut);
    Fixture f;
    f.store->write(kData, QStringLiteral("2002_6"), stored);
    // The total goes through the stored text and read, so bar sees the double that parsing yields.
    const double days = MonthTotals::read(*f.store, QDate(2002, 6, 1)).rows()[0].days;
    const MonthTotals::Bar b = MonthTotals::bar(days, level);
    QCOMPARE(b.cut, cut);
    QVERIFY2(qAbs(b.width - width) < 0.01, qPrintable(QString::number(b.width, 'f', 6)));
    QVERIFY(b.width <= MonthTotals::kFullWidth);
}

QTEST_GUILESS_MAIN(TestMonthTotals)
#include "tst_monthtotals.moc"
