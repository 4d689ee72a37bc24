/*
 * Tests the rungraph functions behind the bar chart of saved runs. A stored scale level picks the
 * hour labels and grid lines, and bar turns a run's length in days into a bar height and a cut
 * flag on a plot whose zero line is at 5250. The text functions and detailLeft format and place
 * the detail lines shown for one run. The functions take plain values, so no store is opened here.
 */
#include "OleDate.h"
#include "RunGraph.h"

#include <QtTest>

// Lets RunEntry serve as a test data column.
Q_DECLARE_METATYPE(zentalo::RunEntry)

using namespace zentalo;

namespace {

// The double that ole::fromDateTime gives for that moment, the form RunEntry's start and end hold.
double at(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

} // namespace

class TestRunGraph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levels_data();
    void levels();
    void bar_data();
    void bar();
    void detailTexts_data();
    void detailTexts();
    void detailLeft_data();
    void detailLeft();
};

// Levels 1 to 5 put 2, 4, 6, 12 and 24 hours at the top, with half that in the middle, and sixth
// lines appear only from level 3. Any other stored value draws level 1.
void TestRunGraph::levels_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<bool>("sixths");
    QTest::newRow("1") << 1 << "2"
                       << "1" << false;
    QTest::newRow("2") << 2 << "4"
                       << "2" << false;
    QTest::newRow("3") << 3 << "6"
                       << "3" << true;
    QTest::newRow("4") << 4 << "12"
                       << "6" << true;
    QTest::newRow("5") << 5 << "24"
                       << "12" << true;
    QTest::newRow("never saved (0) draws level 1") << 0 << "2"
                                                   << "1" << false;
    QTest::newRow("out of range draws level 1") << 6 << "2"
                                                << "1" << false;
}

void TestRunGraph::levels() {
    QFETCH(int, stored);
    QFETCH(QString, top);
    QFETCH(QString, middle);
    QFETCH(bool, sixths);
    const int level = rungraph::levelOf(stored);
    QCOMPARE(rungraph::topLabel(level), top);
    QCOMPARE(rungraph::middleLabel(level), middle);
    QCOMPARE(rungraph::sixthLines(level), sixths);
}

void TestRunGraph::bar_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("cut");
    // 0.0625 days is 1.5 hours, and the full plot height in these rows is 5040. At level 1 (2
    // hours) the bar is 1.5/2 of 5040 = 3780. It falls to 1890, 1260, 630 and 315 as the top grows
    // to 4, 6, 12 and 24 hours.
    const double ninetyMinutes = 0.0625;
    QTest::newRow("1:30 at level 1") << ninetyMinutes << 1 << 3780.0 << false;
    QTest::newRow("1:30 at level 2") << ninetyMinutes << 2 << 1890.0 << false;
    QTest::newRow("1:30 at level 3") << ninetyMinutes << 3 << 1260.0 << false;
    QTest::newRow("1:30 at level 4") << ninetyMinutes << 4 << 630.0 << false;
    QTest::newRow("1:30 at level 5") << ninetyMinutes << 5 << 315.0 << false;
    // Three hours overflows level 1's two, so the bar is cut and held at the full 5040.
    QTest::newRow("3 hours at level 1 is cut") << 0.125 << 1 << 5040.0 << true;
    QTest::newRow("3 hours at level 2") << 0.125 << 2 << 3780.0 << false;
    // 2 hours as the store keeps it: a hair under or over, never cut.
    QTest::newRow("exactly full scale keeps the bar colour")
        << 0.0833333333333333 << 1 << 5040.0 << false;
    QTest::newRow("exactly 24 hours at level 5") << 1.0 << 5 << 5040.0 << false;
    QTest::newRow("30 hours at level 5 is cut") << 1.25 << 5 << 5040.0 << true;
    QTest::newRow("empty slot: no bar") << 0.0 << 3 << 0.0 << false;
}

void TestRunGraph::bar() {
    QFETCH(double, days);
    QFETCH(int, level);
    QFETCH(double, height);
    QFETCH(bool, cut);
    const rungraph::Bar b = rungraph::bar(days, level);
    QCOMPARE(b.cut, cut);
    QVERIFY2(qAbs(b.height - height) < 0.01, qPrintable(QString::number(b.height, 'f', 6)));
    // The foot stays on the zero line, the top never above the plot.
    QVERIFY(qAbs(b.top + b.height - 5250) < 0.01);
    // 5250 minus the full 5040 gives the 210 ceiling.
    QVERIFY(b.top >= 210);
}

void TestRunGraph::detailTexts_data() {
    QTest::addColumn<RunEntry>("run");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // 09:05:00 to 18:30:15 is 9 hours 25 minutes 15 seconds.
    const double start = at(2002, 6, 25, 9, 5);
    const double end = at(2002, 6, 25, 18, 30, 15);
    QTest::newRow("a saved run") << RunEntry{end - start, start, end}
                                 << QStringLiteral("稼動時間:09時間25分15秒")
                                 << QStringLiteral("起動日時:02/06/25(火) 09:05:00")
                                 << QStringLiteral("終了日時:02/06/25(火) 18:30:15");
    // An empty entry switches both captions to the time form with No Data. An end of 0 alone does
    // so for the end line only, and 4.5 days prints as 108 hours.
    QTest::newRow("empty slot") << RunEntry{} << QStringLiteral("稼動時間:00時間00分00秒")
                                << QStringLiteral("起動時間:No Data")
                                << QStringLiteral("終了時間:No Data");
    QTest::newRow("a run of more than 100 hours without its end")
        << RunEntry{4.5, start, 0} << QStringLiteral("稼動時間:108時間00分00秒")
        << QStringLiteral("起動日時:02/06/25(火) 09:05:00") << QStringLiteral("終了時間:No Data");
}

void TestRunGraph::detailTexts() {
    QFETCH(RunEntry, run);
    QFETCH(QString, duration);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const QLocale japanese(QLocale::Japanese);
    QCOMPARE(rungraph::durationText(run), duration);
    QCOMPARE(rungraph::startText(run, japanese), start);
    QCOMPARE(rungraph::endText(run, japanese), end);
}

void TestRunGraph::detailLeft_data() {
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("left");
    // Runs 1 to 18 place their lines to the right, at 840 plus 210 per run after the first (4410
    // for run 18). Runs 19 to 35 place them to the left, at 510 plus 210 per run after 19 (3870
    // for run 35).
    QTest::newRow("1: right of it") << 1 << 840;
    QTest::newRow("18: right of it") << 18 << 4410;
    QTest::newRow("19: left of it") << 19 << 510;
    QTest::newRow("35: left of it") << 35 << 3870;
}

void TestRunGraph::detailLeft() {
    QFETCH(int, run);
    QFETCH(int, left);
    QCOMPARE(rungraph::detailLeft(run), left);
    // The 3900-wide lines stay inside the 9000-wide window.
    QVERIFY(left >= 0 && left + 3900 <= 9000);
}

QTEST_GUILESS_MAIN(TestRunGraph)
#include "tst_rungraph.moc"
