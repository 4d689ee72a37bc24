#pragma once

#include "TrayHost.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>

struct xcb_connection_t;

namespace zentalo {

// The system tray host of an X11 desktop: the owner of the selection
// _NET_SYSTEM_TRAY_S<screen>. Qt tells whether a tray is there, not when that
// changes, so this watches the owner's window on Qt's own connection and
// says when it is destroyed or a new host announces itself. On another
// platform it never says anything.
class XcbTrayHost : public TrayHost, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit XcbTrayHost(QObject* parent = nullptr);
    ~XcbTrayHost() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void watchOwner();

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_selection = 0;
    std::uint32_t m_manager = 0;
    std::uint32_t m_owner = 0;
};

} // namespace zentalo
