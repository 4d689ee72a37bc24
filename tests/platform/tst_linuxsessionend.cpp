#include "LinuxSessionEnd.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>

using namespace zentalo;

// The real signal path: a signal raised in the process arrives as one
// request in the event loop, and the process is still there to save.
class TestLinuxSessionEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signalsArriveInTheEventLoop_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalsArriveInTheEventLoop() {
        QFETCH(int, number);
        LinuxSessionEnd end;
        QSignalSpy spy(&end, &SessionEnd::endRequested);
        ::raise(number);
        ::raise(number);          // a second signal before the loop ran: still one request
        QCOMPARE(spy.count(), 0); // nothing runs inside the handler
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<SessionEnd::Reason>(), SessionEnd::Reason::Signal);
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    void withoutLogindNothingIsHeld() {
        // These machines have no logind: holding the shutdown is quietly
        // nothing, and releasing what is not held is harmless.
        LinuxSessionEnd end;
        end.holdShutdown();
        QTest::qWait(100);
        if (end.holdsShutdown())
            QSKIP("a logind answers here; the delay is held");
        end.releaseShutdown();
        QVERIFY(!end.holdsShutdown());
    }
};

QTEST_GUILESS_MAIN(TestLinuxSessionEnd)
#include "tst_linuxsessionend.moc"
