#include "XcbTrayHost.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace zentalo {

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

XcbTrayHost::XcbTrayHost(QObject* parent)
    : TrayHost(parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    // The tray of the X screen the program runs on (":0.1" is screen 1).
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    m_connection = x11->connection();
    m_selection = internAtom(m_connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
    m_manager = internAtom(m_connection, "MANAGER");
    if (!m_selection || !m_manager) {
        m_connection = nullptr;
        return;
    }
    watchOwner();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbTrayHost::~XcbTrayHost() {
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void XcbTrayHost::watchOwner() {
    const xcb_get_selection_owner_cookie_t cookie =
        xcb_get_selection_owner(m_connection, m_selection);
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(m_connection, cookie, nullptr);
    m_owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    if (m_owner == XCB_WINDOW_NONE)
        return;
    // Its destruction is what a tray host that quits or crashes leaves. Qt
    // asks the same of this window for its own icon, so the mask is the one
    // the connection has on it anyway.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_owner, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

bool XcbTrayHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!m_connection || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    bool changedNow = false;
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (m_owner != XCB_WINDOW_NONE && destroyed->window == m_owner) {
            m_owner = XCB_WINDOW_NONE;
            changedNow = true;
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        // A new host announces itself to every client on the root window.
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->type == m_manager && client->format == 32 &&
            client->data.data32[1] == m_selection) {
            watchOwner();
            changedNow = true;
        }
        break;
    }
    default:
        break;
    }
    if (changedNow)
        QMetaObject::invokeMethod(this, &XcbTrayHost::changed, Qt::QueuedConnection);
    // Qt sees every event too: its own tray icon follows the host as well.
    return false;
}

} // namespace zentalo
