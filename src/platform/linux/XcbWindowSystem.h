#pragma once

#include "WindowSystem.h"

#include <QByteArray>
#include <QHash>
#include <cstdint>

struct _XDisplay;
struct xcb_connection_t;

namespace zentalo {

// The top-level windows of an X11 desktop, read over a connection of its
// own (the program's widgets may run on another Qt platform).
//
// The window manager's client list (_NET_CLIENT_LIST_STACKING, bottom to
// top, or _NET_CLIENT_LIST in mapping order) names the windows; without a
// window manager the root's children stand in, as they are what the user
// sees then. A window is read once, with every request for every new window
// sent at once before any reply is collected (one round trip, however many
// windows there are), and watched from then on: the server reports a change
// of its properties or its mapping, and only a changed window is read again.
// A snapshot of a desktop where nothing changed is the one request for the
// list.
class XcbWindowSystem : public WindowSystem {
public:
    // `displayName` empty: $DISPLAY.
    explicit XcbWindowSystem(const QByteArray& displayName = {});
    ~XcbWindowSystem() override;
    XcbWindowSystem(const XcbWindowSystem&) = delete;
    XcbWindowSystem& operator=(const XcbWindowSystem&) = delete;

    Availability availability() const override;
    QList<Window> windows() override;
    QString activeWindowTitle() override;

    // True on a Wayland session, where an X display is XWayland's.
    static bool waylandSession();

private:
    struct Atoms {
        std::uint32_t clientListStacking = 0;
        std::uint32_t clientList = 0;
        std::uint32_t netWmName = 0;
        std::uint32_t utf8String = 0;
        std::uint32_t netWmState = 0;
        std::uint32_t netWmStateHidden = 0;
        std::uint32_t netWmWindowType = 0;
        std::uint32_t typeDesktop = 0;
        std::uint32_t typeDock = 0;
        std::uint32_t currentDesktop = 0;
        std::uint32_t activeWindow = 0;
    };

    QString decodeText(std::uint32_t type, const QByteArray& bytes) const;
    // The title of one window, read now.
    QString titleOf(std::uint32_t window);
    // Forgets what the server reported changed since the last snapshot.
    void takeChanges();

    // A window as last read.
    struct Known {
        Window window;
        bool helper = false; // override-redirect or input-only
    };

    _XDisplay* m_display = nullptr;
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    Atoms m_atoms;
    bool m_wayland = false;
    QHash<quint32, Known> m_known;
};

} // namespace zentalo
