#pragma once

#include <QByteArray>
#include <QProcess>

namespace zentalo::test {

// An X server of the test's own (Xvfb on the first free display), so that a
// test of the window list sees only the windows it makes, with or without
// the desktop the system tests run on. Stopped when the object goes.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is not installed or did not start; why() says which.
    bool isRunning() const { return !m_display.isEmpty(); }
    QByteArray display() const { return m_display; }
    QString why() const { return m_why; }

private:
    QProcess m_process;
    QByteArray m_display;
    QString m_why;
};

} // namespace zentalo::test
