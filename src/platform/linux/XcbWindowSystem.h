#pragma once

#include "WindowSystem.h"

#include <QByteArray>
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
// sees then. A snapshot sends every request for every window at once and
// then collects the replies: one round trip to the server, however many
// windows there are, so a tick costs the recorder nothing it would notice.
class XcbWindowSystem : public WindowSystem {
public:
    // `displayName` empty: $DISPLAY.
    explicit XcbWindowSystem(const QByteArray& displayName = {});
    ~XcbWindowSystem() override;
    XcbWindowSystem(const XcbWindowSystem&) = delete;
    XcbWindowSystem& operator=(const XcbWindowSystem&) = delete;

    Availability availability() const override;
    QList<Window> windows() override;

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
    };

    QString decodeText(std::uint32_t type, const QByteArray& bytes) const;

    _XDisplay* m_display = nullptr;
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    Atoms m_atoms;
    bool m_wayland = false;
};

} // namespace zentalo
