#pragma once

#include <QObject>

namespace zentalo {

// How the desktop tells the program that the session is ending. The run must
// be recorded before the process goes, and whether the user can still be
// asked depends on who is ending it: a logout through the session manager
// may put a question, a signal or a system shutdown may not (nobody is there
// to answer, and the system will not wait for long).
class SessionEnd : public QObject {
    Q_OBJECT

public:
    enum class Reason {
        Signal,   // SIGTERM, SIGINT, SIGHUP
        Logout,   // the session manager asks the program to save its data
        Shutdown, // the system is about to power off or reboot
    };
    Q_ENUM(Reason)

    using QObject::QObject;

    // Asks the system to wait for the program before shutting down, until
    // releaseShutdown(). Does nothing where the system offers no such wait.
    virtual void holdShutdown() {}
    virtual void releaseShutdown() {}
    virtual bool holdsShutdown() const { return false; }

Q_SIGNALS:
    // Delivered in the event loop (a logout: inside the session manager's
    // request, which waits for the handler to return).
    void endRequested(zentalo::SessionEnd::Reason reason, bool mayAsk);
};

} // namespace zentalo
