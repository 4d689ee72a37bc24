/*
 * Checks LinuxClock's boot tick against the live system. It must agree with /proc/uptime to within
 * a second, never decrease across rapid reads, and advance by about the real time slept.
 */
#include "LinuxClock.h"

#include <QFile>
#include <QThread>
#include <QtTest>

using namespace zentalo;

class TestLinuxClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bootTickIsTheUptime();
    void bootTickNeverGoesBackAndCountsMilliseconds();
};

namespace {

// Seconds since boot as the kernel reports them, suspend included.
double uptimeSeconds() {
    QFile file(QStringLiteral("/proc/uptime"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The first field is the uptime in seconds. An empty file gives 0 and a failed open gives -1,
    // and both fail the positive check in the caller.
    return file.readAll().split(' ').value(0).toDouble();
}

} // namespace

void TestLinuxClock::bootTickIsTheUptime() {
    LinuxClock clock;
    const double before = uptimeSeconds();
    const quint64 tick = clock.bootTickMs();
    const double after = uptimeSeconds();
    QVERIFY(before > 0);
    // The tick is read between two uptime readings, and one second of slack on each side covers
    // the coarser resolution of the file.
    QVERIFY2(double(tick) > before * 1000 - 1000 && double(tick) < after * 1000 + 1000,
             qPrintable(QStringLiteral("tick %1 ms, uptime %2 s").arg(tick).arg(before)));
}

void TestLinuxClock::bootTickNeverGoesBackAndCountsMilliseconds() {
    LinuxClock clock;
    const quint64 first = clock.bootTickMs();
    quint64 previous = first;
    QElapsedTimer spent;
    spent.start();
    // Reads back to back for 20 ms, checking that each tick is at least the previous one.
    while (spent.elapsed() < 20) {
        const quint64 tick = clock.bootTickMs();
        QVERIFY2(tick >= previous,
                 qPrintable(QStringLiteral("%1 after %2").arg(tick).arg(previous)));
        previous = tick;
    }
    QThread::msleep(100);
    const quint64 passed = clock.bootTickMs() - first;
    // The 100 ms sleep is the lower bound; the upper bound of 2000 leaves room for a slow
    // scheduler.
    QVERIFY2(passed >= 100 && passed < 2000, qPrintable(QString::number(passed)));
}

QTEST_GUILESS_MAIN(TestLinuxClock)
#include "tst_linuxclock.moc"
