/*
 * Tests HourDistribution: the hour point of each history slot, per-hour counts of run starts, ends
 * and whole-hour durations, the range of hour labels lit on hover, and its status, tip and label
 * texts. The tabulation cases write each slot into a temporary settings store under PastDate, in
 * the Past, Past_KidouTime and Past_KidouEndTime families numbered from 1. They read the slots
 * back through RunHistory::read and compare every slot's points and the three count tables. The
 * other tests call the static helpers or build a RunHistory::Snapshot by hand.
 */
#include "HourDistribution.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "VbText.h"

#include <QtTest>

using namespace zentalo;

namespace {

// One slot as the store holds it: "duration start end" texts, "-" for an
// absent key.
using Stored = QStringList;
using Counts = QMap<int, int>; // hour -> count, the hours not named are 0
using Rows = QList<int>;       // per slot from 1: the point's hour, -1 none

// Builds a stamp as the store holds it: the date number of that wall-clock time, in the store's
// text form.
QString at(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return vbtext::formatDouble(ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s))));
}

// tabulation splits this text back on single spaces, so none of the three texts may contain one.
QString slot(const QString& duration, const QString& start, const QString& end) {
    return duration + u' ' + start + u' ' + end;
}

// Drops the zero hours so a case lists only the hours it counts; an array holding 2 at hour 9 and
// zeros elsewhere becomes {9: 2}.
Counts counts(const HourDistribution::Counts& all) {
    Counts out;
    for (int h = 0; h < HourDistribution::kHours; ++h)
        if (all[std::size_t(h)] != 0)
            out.insert(h, all[std::size_t(h)]);
    return out;
}

} // namespace

class TestHourDistribution : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabulation_data();
    void tabulation();
    void litHours_data();
    void litHours();
    void texts();
};

// Points and counts from slots written as the end of a run writes them.
void TestHourDistribution::tabulation_data() {
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<Rows>("startRows");
    QTest::addColumn<Rows>("endRows");
    QTest::addColumn<Counts>("starts");
    QTest::addColumn<Counts>("ends");
    QTest::addColumn<Counts>("durations");

    QTest::newRow("no history at all")
        << Stored{} << Rows{-1} << Rows{-1} << Counts{} << Counts{} << Counts{};
    // 0.0277777777777778 is the 40 minutes from 23:40 to 00:20 as a day fraction, so the duration
    // bin is 0, the run's whole hours.
    QTest::newRow("across midnight: starts in 23, ends in 0")
        << Stored{slot("0.0277777777777778", at(2002, 6, 24, 23, 40), at(2002, 6, 25, 0, 20))}
        << Rows{23} << Rows{0} << Counts{{23, 1}} << Counts{{0, 1}} << Counts{{0, 1}};
    // 1.25 days is 30 hours: both points still count, but the duration falls outside bins 0 to 23.
    QTest::newRow("30 hours: points, but in no duration bin")
        << Stored{slot("1.25", at(2002, 6, 24, 8), at(2002, 6, 25, 14))} << Rows{8} << Rows{14}
        << Counts{{8, 1}} << Counts{{14, 1}} << Counts{};
    QTest::newRow("exactly 24 hours: in no duration bin")
        << Stored{slot("1", at(2002, 6, 24, 8), at(2002, 6, 25, 8))} << Rows{8} << Rows{8}
        << Counts{{8, 1}} << Counts{{8, 1}} << Counts{};
    QTest::newRow("00:00:00 to 23:59:59")
        << Stored{slot("0.999988425925926", at(2002, 6, 25, 0), at(2002, 6, 25, 23, 59, 59))}
        << Rows{0} << Rows{23} << Counts{{0, 1}} << Counts{{23, 1}} << Counts{{23, 1}};
    // The bin is the run's whole hours: 0.208333333333333 × 24 = 5 gives bin 5, while 4 h 59 min
    // gives bin 4.
    QTest::newRow("exactly 5 hours is bin 5, 4:59 bin 4")
        << Stored{slot("0.208333333333333", at(2002, 6, 25, 9), at(2002, 6, 25, 14)),
                  slot("0.207638888888889", at(2002, 6, 24, 9), at(2002, 6, 24, 13, 59))}
        << Rows{9, 9} << Rows{14, 13} << Counts{{9, 2}} << Counts{{13, 1}, {14, 1}}
        << Counts{{4, 1}, {5, 1}};
    // A start of "0" is treated like an absent key ("-"): no point for that end, yet each slot's
    // 0.5 day, 12 hours, still lands in bin 12.
    QTest::newRow("start or end not recorded: no point, not counted")
        << Stored{slot("0.5", "0", at(2002, 6, 25, 18)), slot("0.5", at(2002, 6, 24, 6), "-")}
        << Rows{-1, 6} << Rows{18, -1} << Counts{{6, 1}} << Counts{{18, 1}} << Counts{{12, 2}};
    // An all-zero slot yields neither points nor a duration, and the slots on either side still
    // count.
    QTest::newRow("cleared slot between two runs")
        << Stored{slot("0.125", at(2002, 6, 25, 9), at(2002, 6, 25, 12)), slot("0", "0", "0"),
                  slot("0.125", at(2002, 6, 23, 9), at(2002, 6, 23, 12))}
        << Rows{9, -1, 9} << Rows{12, -1, 12} << Counts{{9, 2}} << Counts{{12, 2}}
        << Counts{{3, 2}};
    // One unparsable start drops the whole slot, including its valid end and its duration.
    QTest::newRow("unreadable slot: no points")
        << Stored{slot("0.125", "gestern", at(2002, 6, 25, 12))} << Rows{-1} << Rows{-1} << Counts{}
        << Counts{} << Counts{};
    // The start text lies a fraction below an hour boundary; the test expects it in hour 0, not
    // truncated into the hour before.
    QTest::newRow("a stamp that rounds up to the next hour sits in that hour")
        << Stored{slot("0.1", "37431.9999999", at(2002, 6, 25, 2, 24))} << Rows{0} << Rows{2}
        << Counts{{0, 1}} << Counts{{2, 1}} << Counts{{2, 1}};
}

void TestHourDistribution::tabulation() {
    QFETCH(Stored, stored);
    QFETCH(Rows, startRows);
    QFETCH(Rows, endRows);
    QFETCH(Counts, starts);
    QFETCH(Counts, ends);
    QFETCH(Counts, durations);
    test::TempXdg xdg;
    const auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/settings.sqlite3"));
    const QString section = QStringLiteral("PastDate");
    // Slot k goes under each family name followed by k; "-" skips the write so that key is absent.
    for (int k = 1; k <= stored.size(); ++k) {
        const QStringList values = stored[k - 1].split(u' ');
        const char* families[] = {"Past", "Past_KidouTime", "Past_KidouEndTime"};
        for (int i = 0; i < 3; ++i)
            if (values[i] != QLatin1String("-"))
                store->write(section, QLatin1String(families[i]) + QString::number(k), values[i]);
    }

    const HourDistribution d(RunHistory::read(*store));
    // value_or(-1) turns "no point" into -1, the Rows convention.
    for (int k = 1; k <= startRows.size(); ++k) {
        QCOMPARE(d.startHour(k).value_or(-1), startRows[k - 1]);
        QCOMPARE(d.endHour(k).value_or(-1), endRows[k - 1]);
    }
    // Each slot after the written ones, up to RunHistory::kRuns, must give no point at either end.
    for (int k = int(stored.size()) + 1; k <= RunHistory::kRuns; ++k)
        QVERIFY(!d.startHour(k) && !d.endHour(k));
    QCOMPARE(counts(d.starts()), starts);
    QCOMPARE(counts(d.ends()), ends);
    QCOMPARE(counts(d.durations()), durations);
}

// Hovering a point lights the hour labels 0 to the run's whole hours, and
// leaves them as they are for a run of a day or more.
void TestHourDistribution::litHours_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("lit"); // -1: labels unchanged
    QTest::newRow("exactly 5 hours") << QStringLiteral("0.208333333333333") << 5;
    QTest::newRow("4 hours 59 minutes") << QStringLiteral("0.207638888888889") << 4;
    QTest::newRow("23:59:59") << QStringLiteral("0.999988425925926") << 23;
    // From a whole day upward litHours gives no value, shown as -1; a zero duration still lights
    // label 0.
    QTest::newRow("exactly 24 hours") << QStringLiteral("1") << -1;
    QTest::newRow("30 hours") << QStringLiteral("1.25") << -1;
    QTest::newRow("nothing") << QStringLiteral("0") << 0;
}

void TestHourDistribution::litHours() {
    QFETCH(QString, stored);
    QFETCH(int, lit);
    // The parsed value is dereferenced unchecked, so each text in litHours_data must parse.
    QCOMPARE(HourDistribution::litHours(*vbtext::parseDouble(stored)).value_or(-1), lit);
}

void TestHourDistribution::texts() {
    const double start = ole::fromDateTime(QDateTime(QDate(2002, 6, 24), QTime(8, 55, 10)));
    const double end = ole::fromDateTime(QDateTime(QDate(2002, 6, 24), QTime(18, 2, 41)));
    // The fields are duration, start, end, the same order the brace form in the second statusLine
    // call uses.
    const RunEntry run{end - start, start, end};
    // The first argument is how many runs back, printed before 回前; a missing end prints No Data.
    QCOMPARE(HourDistribution::statusLine(3, run, QLocale(QLocale::Japanese)),
             QStringLiteral("3回前■起動日時02/06/24(月) 08:55:10■終了日時02/06/24(月) "
                            "18:02:41■稼動時間09時間07分31秒"));
    // Hovering the one point of a run whose end was never recorded.
    QCOMPARE(HourDistribution::statusLine(7, {0.5, start, 0}, QLocale(QLocale::Japanese)),
             QStringLiteral("7回前■起動日時02/06/24(月) 08:55:10■終了日時No Data■稼動時間"
                            "12時間00分00秒"));

    RunHistory::Snapshot history;
    const double day = ole::fromDate(QDate(2002, 6, 1));
    // Run k starts at 09:30 on day k and ends at (14.5 + k) hours, i.e. 15:30, 16:30, 17:30: three
    // starts in hour 9, one end in each of hours 15 to 17.
    for (int k = 1; k <= 3; ++k)
        history.entries[std::size_t(k - 1)] = {0.1, day + k + 9.5 / 24, day + k + (k + 14.5) / 24};
    const HourDistribution d(history);
    // hourTip gives both counts for a single hour; hour 16 holds only run 2's end.
    QCOMPARE(d.hourTip(9), QStringLiteral("起動 3 回　　終了 0 回"));
    QCOMPARE(d.hourTip(16), QStringLiteral("起動 0 回　　終了 1 回"));

    QStringList labels;
    for (int h = 0; h < HourDistribution::kHours; ++h)
        labels << HourDistribution::hourLabel(h);
    // Labels are the bare hour number, with AM added before 0 and PM before 12.
    QCOMPARE(labels.join(u','),
             QStringLiteral("AM 0,1,2,3,4,5,6,7,8,9,10,11,PM12,13,14,15,16,17,18,19,20,21,22,23"));
}

QTEST_GUILESS_MAIN(TestHourDistribution)
#include "tst_hourdistribution.moc"
