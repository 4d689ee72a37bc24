/*
 * Data-driven test of FakeClock: from a given start tick, one advance must move the boot tick and
 * the wall-clock time by the same step. When 32-bit wrapping is on, the boot tick is reduced
 * modulo 2^32 while the full count is kept underneath.
 */
#include "FakeClock.h"

#include <QtTest>

using namespace zentalo;

class TestFakeClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void advanceMovesBothClocks_data();
    void advanceMovesBothClocks();
};

void TestFakeClock::advanceMovesBothClocks_data() {
    // 2^32 milliseconds, the range of a 32-bit millisecond counter.
    constexpr quint64 k2to32 = quint64(1) << 32;
    QTest::addColumn<quint64>("start");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<quint64>("tick");
    QTest::newRow("32-bit, just before the wrap") << k2to32 - 10 << qint64(5) << true << k2to32 - 5;
    QTest::newRow("32-bit, onto the wrap") << k2to32 - 10 << qint64(10) << true << quint64(0);
    // (2^32 - 10) + 25 = 2^32 + 15, which wraps to 15.
    QTest::newRow("32-bit, past the wrap") << k2to32 - 10 << qint64(25) << true << quint64(15);
    // 3·2^32 - 1 + 8 = 3·2^32 + 7, which wraps to 7 whatever the number of earlier laps.
    QTest::newRow("32-bit, third lap") << 3 * k2to32 - 1 << qint64(8) << true << quint64(7);
    QTest::newRow("64-bit goes on past 2^32") << k2to32 - 10 << qint64(25) << false << k2to32 + 15;
    QTest::newRow("a whole day") << quint64(0) << qint64(86'400'000) << false
                                 << quint64(86'400'000);
}

void TestFakeClock::advanceMovesBothClocks() {
    QFETCH(quint64, start);
    QFETCH(qint64, step);
    QFETCH(bool, wraps);
    QFETCH(quint64, tick);
    const QDateTime begin(QDate(2002, 6, 30), QTime(23, 59, 59));
    FakeClock clock(begin, start);
    clock.setWraps32(wraps);
    clock.advance(step);
    QCOMPARE(clock.bootTickMs(), tick);
    QCOMPARE(clock.tickWraps(), wraps);
    QCOMPARE(clock.now(), begin.addMSecs(step));
    // The full count is kept underneath: switching the wrap off shows it.
    clock.setWraps32(false);
    // The sum is formed in 64 bits, so it is the unwrapped count, for example 2^32 + 15.
    QCOMPARE(clock.bootTickMs(), start + quint64(step));
}

QTEST_GUILESS_MAIN(TestFakeClock)
#include "tst_fakeclock.moc"
