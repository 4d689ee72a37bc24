#include "ElapsedTime.h"
#include "OleDate.h"

#include <QtTest>

using namespace zentalo;

// The elapsed time as the resident window shows it, and the run start it gives.
class TestElapsedTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elapsedText_data();
    void elapsedText();
    void runStartIsStableAcrossRestarts();
};

void TestElapsedTime::elapsedText_data() {
    QTest::addColumn<quint64>("tickMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "00時間00分00秒";
    QTest::newRow("fraction dropped") << quint64(7'529'999) << "02時間05分29秒";
    QTest::newRow("one day") << quint64(86'400'000) << "24時間00分00秒";
    QTest::newRow("thousand hours") << quint64(1000ull * 3600 * 1000 + 9000) << "1000時間00分09秒";
    QTest::newRow("past 32 bits") << quint64(5'000'000'000ull) << "1388時間53分20秒";
}

void TestElapsedTime::elapsedText() {
    QFETCH(quint64, tickMs);
    QFETCH(QString, text);
    QCOMPARE(ElapsedTime::fromTick(tickMs).text(), text);
}

void TestElapsedTime::runStartIsStableAcrossRestarts() {
    // Started at 09:00:00.000 (tick 0); the program itself starts at 09:00:05.4
    // and again an hour later: both give the same start, to the second.
    const QDateTime boot(QDate(2002, 6, 25), QTime(9, 0));
    const double first = runStartFor(boot.addMSecs(5400), ElapsedTime::fromTick(5400));
    const double later =
        runStartFor(boot.addMSecs(3'600'000 + 300), ElapsedTime::fromTick(3'600'000 + 300));
    QCOMPARE(ole::toDateTime(first), boot);
    QVERIFY(qAbs(later - first) * 86400 <= 1.0);
}

QTEST_GUILESS_MAIN(TestElapsedTime)
#include "tst_elapsedtime.moc"
