/*
 * Checks that turning a date and time into a day count since 1899-12-30, and a day count back into
 * a date and time, gives the same moment both ways for each row.
 */
#include "OleDate.h"

#include <QtTest>

using namespace zentalo;

// Dates as the store and the records keep them: days since 1899-12-30.
class TestOleDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oleRoundTrip_data();
    void oleRoundTrip();
};

void TestOleDate::oleRoundTrip_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<double>("ole");
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("example") << QDateTime(QDate(2002, 6, 25), QTime(9, 5)) << 37432.378472222222;
    // Before the epoch the whole days count back while the fraction still adds the time of day: -1
    // is 1899-12-29 and .25 adds 06:00.
    QTest::newRow("before epoch") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    QTest::newRow("last second") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))
                                 << 46387.999988425926;
}

void TestOleDate::oleRoundTrip() {
    QFETCH(QDateTime, when);
    QFETCH(double, ole);
    QVERIFY(qAbs(ole::fromDateTime(when) - ole) < 1e-9);
    QCOMPARE(ole::toDateTime(ole), when);
}

QTEST_GUILESS_MAIN(TestOleDate)
#include "tst_oledate.moc"
