#include "Watchdog.h"

#include <QtTest>

using namespace zentalo;

// When the resident window is brought back on screen, and when its time can
// no longer be trusted.
class TestWatchdog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rescue_data();
    void rescue();
    void wrapLimitOnlyForWrappingTicks();
};

void TestWatchdog::rescue_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("rescue");
    // Screen 19200 x 12000 twips (1280 x 800 px), window 2790 x 780 twips.
    QTest::newRow("home") << QRect(0, 0, 2790, 780) << false;
    QTest::newRow("150 twips left at the right edge") << QRect(19050, 100, 2790, 780) << true;
    QTest::newRow("200 twips left at the right edge") << QRect(19000, 100, 2790, 780) << false;
    QTest::newRow("off the left") << QRect(-2600, 100, 2790, 780) << true;
    QTest::newRow("off the top") << QRect(100, -600, 2790, 780) << true;
    QTest::newRow("off the bottom") << QRect(100, 11850, 2790, 780) << true;
}

void TestWatchdog::rescue() {
    QFETCH(QRect, window);
    QFETCH(bool, rescue);
    QCOMPARE(watchdog::needsRescue(window, QRect(0, 0, 19200, 12000)), rescue);
}

void TestWatchdog::wrapLimitOnlyForWrappingTicks() {
    QVERIFY(!watchdog::passedMeasurableLimit(1151, true));
    QVERIFY(watchdog::passedMeasurableLimit(1152, true));
    QVERIFY(!watchdog::passedMeasurableLimit(5000, false));
}

QTEST_GUILESS_MAIN(TestWatchdog)
#include "tst_watchdog.moc"
