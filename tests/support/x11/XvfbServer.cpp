#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace zentalo::test {

XvfbServer::XvfbServer() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_why = QStringLiteral("Xvfb is not installed");
        return;
    }
    // -displayfd: Xvfb picks a free display itself and writes its number
    // once it accepts connections, so nothing is guessed or waited for.
    // -noreset: the server would otherwise start over, and refuse
    // connections meanwhile, each time a test's last client leaves.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program,
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_process.waitForStarted(10000)) {
        m_why = QStringLiteral("Xvfb did not start: ") + m_process.errorString();
        return;
    }
    QByteArray number;
    QDeadlineTimer deadline(10000);
    while (!number.endsWith('\n') && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        number += m_process.readAllStandardOutput();
    }
    if (!number.endsWith('\n')) {
        m_why = QStringLiteral("Xvfb gave no display: ") +
                QString::fromLocal8Bit(m_process.readAllStandardError());
        return;
    }
    m_display = ':' + number.trimmed();
}

XvfbServer::~XvfbServer() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace zentalo::test
