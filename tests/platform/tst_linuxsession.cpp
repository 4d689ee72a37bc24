#include "LinuxSession.h"

#include <QProcess>
#include <QtTest>

using namespace zentalo;

class TestLinuxSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The name must be the one the system tools give for this user, not an
    // environment variable that a parent process may have set to anything.
    void userNameIsTheLoginNameOfTheRealUser() {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-un")});
        if (!id.waitForFinished(5000) || id.exitCode() != 0)
            QSKIP("id -un gives no name here");
        const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();

        qputenv("USER", "somebody-else");
        qputenv("LOGNAME", "somebody-else");
        QCOMPARE(LinuxSession().userName(), std::optional<QString>(expected));
    }
};

QTEST_GUILESS_MAIN(TestLinuxSession)
#include "tst_linuxsession.moc"
