#pragma once

#include "SessionEnd.h"

#include <QDBusUnixFileDescriptor>

class QSessionManager;
class QSocketNotifier;

namespace zentalo {

// Every way a Linux session ends, as one signal:
// - SIGTERM (systemd, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal went
//   away): the handler only writes the signal number into a socket pair,
//   which the event loop reads, since nothing else is safe in a handler;
// - the XSMP session manager's request to save before a logout;
// - logind's PrepareForShutdown(true), with a delay inhibitor held while the
//   program runs so that the shutdown waits for the save.
// Without a system bus or logind the last part is quietly absent.
class LinuxSessionEnd : public SessionEnd {
    Q_OBJECT

public:
    // Only one object may own the signal handlers of a process.
    explicit LinuxSessionEnd(QObject* parent = nullptr);
    ~LinuxSessionEnd() override;

    void holdShutdown() override;
    void releaseShutdown() override;
    bool holdsShutdown() const override { return m_inhibitor.isValid(); }

private Q_SLOTS:
    // Named in the D-Bus connection, which matches slots by their signature.
    void prepareForShutdown(bool starting);

private:
    void readSignal();
    void commitData(QSessionManager& manager);
    void saveState(QSessionManager& manager);

    QSocketNotifier* m_notifier = nullptr;
    QDBusUnixFileDescriptor m_inhibitor;
    bool m_logindSeen = false;
    bool m_holdWanted = false;
};

} // namespace zentalo
