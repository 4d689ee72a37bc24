#include "LinuxSessionEnd.h"

#include "Autostart.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSessionEnd, "zentalo.sessionend", QtWarningMsg)

namespace zentalo {

namespace {

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kLogin1Manager = QStringLiteral("org.freedesktop.login1.Manager");

// [0] is written by the handler, [1] read by the event loop.
int g_signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int number) {
    const int saved = errno;
    const char byte = char(number);
    // A full pipe means an end is already on its way: dropping the byte is fine.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
    errno = saved;
}

} // namespace

LinuxSessionEnd::LinuxSessionEnd(QObject* parent)
    : SessionEnd(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) == 0) {
        m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &LinuxSessionEnd::readSignal);
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // Restarted system calls: the rest of the program never sees EINTR.
        action.sa_flags = SA_RESTART;
        for (int number : kSignals)
            ::sigaction(number, &action, nullptr);
    } else {
        qCWarning(lcSessionEnd) << "no socket pair for signals:" << strerror(errno);
    }

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Direct: the session manager waits until the handler returns, so the
        // run is saved inside its request.
        connect(app, &QGuiApplication::commitDataRequest, this, &LinuxSessionEnd::commitData,
                Qt::DirectConnection);
        connect(app, &QGuiApplication::saveStateRequest, this, &LinuxSessionEnd::saveState,
                Qt::DirectConnection);
    }

    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        m_logindSeen =
            bus.connect(kLogin1, kLogin1Path, kLogin1Manager, QStringLiteral("PrepareForShutdown"),
                        this, SLOT(prepareForShutdown(bool)));
    }
    if (!m_logindSeen)
        qCInfo(lcSessionEnd) << "no system bus or logind: a shutdown is seen only as a signal";
}

LinuxSessionEnd::~LinuxSessionEnd() {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
    for (int& fd : g_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void LinuxSessionEnd::readSignal() {
    char bytes[16];
    bool any = false;
    while (::read(g_signalPipe[1], bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        Q_EMIT endRequested(Reason::Signal, false);
}

void LinuxSessionEnd::commitData(QSessionManager& manager) {
    // Asking for interaction waits for the session manager's turn; when it
    // refuses, the run is saved without the question.
    const bool mayAsk = manager.allowsInteraction();
    Q_EMIT endRequested(Reason::Logout, mayAsk);
    if (mayAsk)
        manager.release();
}

void LinuxSessionEnd::saveState(QSessionManager& manager) {
    // When the user has the program started from the autostart folder, the
    // session need not bring it back as well: both would start it at the
    // next login, and the later one would only find the first running.
    if (autostart::status().enabled)
        manager.setRestartHint(QSessionManager::RestartNever);
}

void LinuxSessionEnd::prepareForShutdown(bool starting) {
    // False follows a shutdown that was called off: the run goes on.
    if (starting)
        Q_EMIT endRequested(Reason::Shutdown, false);
}

void LinuxSessionEnd::holdShutdown() {
    m_holdWanted = true;
    if (!m_logindSeen || m_inhibitor.isValid())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kLogin1Manager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("shutdown") << QStringLiteral("Windows ZENTALO")
         << QStringLiteral("稼動データを保存します") << QStringLiteral("delay");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (reply.isError()) {
            qCInfo(lcSessionEnd) << "no shutdown delay:" << reply.error().message();
            return;
        }
        // Released before the answer came: let the descriptor close at once.
        if (m_holdWanted)
            m_inhibitor = reply.value();
    });
}

void LinuxSessionEnd::releaseShutdown() {
    m_holdWanted = false;
    // Closing our copy of the descriptor is what lets the shutdown go on.
    m_inhibitor = QDBusUnixFileDescriptor();
}

} // namespace zentalo
