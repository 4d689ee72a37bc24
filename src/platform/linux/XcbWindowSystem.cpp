#include "XcbWindowSystem.h"

#include <QByteArrayList>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

// Xlib last: its macros (None, Bool, Status, ...) would clash with Qt's names.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace zentalo {

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// A title longer than this (256 KiB) is cut: no honest title comes near it,
// and a window must not make every tick copy megabytes.
constexpr std::uint32_t kTitleWords = 65536;
constexpr std::uint32_t kMaxWindows = 65536;

std::uint32_t internAtom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
    const auto reply = own(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray bytesOf(xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
}

// A C program's title ends at its first NUL, whatever follows.
QByteArray untilNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

std::vector<xcb_window_t> windowsOf(xcb_get_property_reply_t* reply) {
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32)
        return {};
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    return {ids, ids + xcb_get_property_value_length(reply) / 4};
}

// Whether an atom-list property (a window's state or types) holds `atom`.
bool hasAtom(xcb_get_property_reply_t* property, xcb_atom_t atom) {
    if (property->type != XCB_ATOM_ATOM || property->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property));
    const int count = xcb_get_property_value_length(property) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// The cookies of one window's requests, sent before any reply is read.
struct Pending {
    xcb_window_t id;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t netWmName;
    xcb_get_property_cookie_t wmName;
    xcb_get_property_cookie_t transientFor;
    xcb_get_property_cookie_t state;
    xcb_get_property_cookie_t wmClass;
    xcb_get_property_cookie_t windowType;
};

// The reply, or nothing when the window went away meanwhile.
template <typename T> Reply<T> replyOf(T* reply, xcb_generic_error_t* error, bool& vanished) {
    if (error) {
        vanished = true;
        std::free(error);
    }
    return own(reply);
}

} // namespace

XcbWindowSystem::XcbWindowSystem(const QByteArray& displayName)
    : m_wayland(waylandSession()) {
    m_display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!m_display)
        return;
    m_connection = XGetXCBConnection(m_display);
    // The events of the windows read (their changes) are taken off the
    // connection here; Xlib only decodes texts.
    XSetEventQueueOwner(m_display, XCBOwnsEventQueue);
    m_root = DefaultRootWindow(m_display);

    const auto intern = [this](const char* name) {
        return xcb_intern_atom(m_connection, 0, std::uint16_t(qstrlen(name)), name);
    };
    const xcb_intern_atom_cookie_t cookies[] = {
        intern("_NET_CLIENT_LIST_STACKING"),
        intern("_NET_CLIENT_LIST"),
        intern("_NET_WM_NAME"),
        intern("UTF8_STRING"),
        intern("_NET_WM_STATE"),
        intern("_NET_WM_STATE_HIDDEN"),
        intern("_NET_WM_WINDOW_TYPE"),
        intern("_NET_WM_WINDOW_TYPE_DESKTOP"),
        intern("_NET_WM_WINDOW_TYPE_DOCK"),
        intern("_NET_CURRENT_DESKTOP"),
        intern("_NET_ACTIVE_WINDOW"),
    };
    m_atoms.clientListStacking = internAtom(m_connection, cookies[0]);
    m_atoms.clientList = internAtom(m_connection, cookies[1]);
    m_atoms.netWmName = internAtom(m_connection, cookies[2]);
    m_atoms.utf8String = internAtom(m_connection, cookies[3]);
    m_atoms.netWmState = internAtom(m_connection, cookies[4]);
    m_atoms.netWmStateHidden = internAtom(m_connection, cookies[5]);
    m_atoms.netWmWindowType = internAtom(m_connection, cookies[6]);
    m_atoms.typeDesktop = internAtom(m_connection, cookies[7]);
    m_atoms.typeDock = internAtom(m_connection, cookies[8]);
    m_atoms.currentDesktop = internAtom(m_connection, cookies[9]);
    m_atoms.activeWindow = internAtom(m_connection, cookies[10]);
    // Another virtual desktop shown hides and shows windows without a word
    // to the windows themselves: the root says it.
    const std::uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &rootMask);

    // Xlib looks up the names of the text encodings when it first decodes
    // one; asked here, the first snapshot does not wait for the server.
    char* names[] = {const_cast<char*>("COMPOUND_TEXT"), const_cast<char*>("TEXT")};
    Atom atoms[2];
    XInternAtoms(m_display, names, 2, False, atoms);
}

XcbWindowSystem::~XcbWindowSystem() {
    if (m_display)
        XCloseDisplay(m_display);
}

bool XcbWindowSystem::waylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE")
                   .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

WindowSystem::Availability XcbWindowSystem::availability() const {
    if (!m_connection || xcb_connection_has_error(m_connection))
        return Availability::Unavailable;
    return m_wayland ? Availability::X11ProgramsOnly : Availability::Full;
}

QString XcbWindowSystem::decodeText(std::uint32_t type, const QByteArray& bytes) const {
    if (type == m_atoms.utf8String)
        return QString::fromUtf8(untilNul(bytes));
    if (type == XCB_ATOM_STRING)
        return QString::fromLatin1(untilNul(bytes));
    // COMPOUND_TEXT (xmessage, Motif and old Xt programs) and whatever else
    // a program declares: Xlib knows the encodings.
    XTextProperty property;
    property.value = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
    property.encoding = type;
    property.format = 8;
    property.nitems = static_cast<unsigned long>(bytes.size());
    char** list = nullptr;
    int count = 0;
    // Negative: Xlib cannot read it. A text it cannot decode is left empty
    // rather than shown as escape sequences; positive counts characters it
    // replaced, the rest is still good.
    if (Xutf8TextPropertyToTextList(m_display, &property, &list, &count) < 0 || !list)
        return {};
    const QString text = count > 0 ? QString::fromUtf8(list[0]) : QString();
    XFreeStringList(list);
    return text;
}

void XcbWindowSystem::takeChanges() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        xcb_window_t changed = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->window != m_root)
                changed = notify->window;
            else if (notify->atom == m_atoms.currentDesktop)
                m_known.clear(); // every window may have come or gone
            break;
        }
        case XCB_MAP_NOTIFY:
            changed = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            break;
        case XCB_UNMAP_NOTIFY:
            changed = reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
            break;
        case XCB_DESTROY_NOTIFY:
            changed = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
            break;
        case XCB_CONFIGURE_NOTIFY: // moved or resized: nothing recorded changes
        default:
            // Errors of the watch requests for windows already gone, and
            // whatever else comes: nothing to do.
            break;
        }
        // Read afresh when it is listed next.
        if (changed != XCB_WINDOW_NONE)
            m_known.remove(changed);
        std::free(event);
    }
}

QList<WindowSystem::Window> XcbWindowSystem::windows() {
    if (availability() == Availability::Unavailable)
        return {};
    xcb_connection_t* c = m_connection;

    const auto stackingCookie =
        xcb_get_property(c, 0, m_root, m_atoms.clientListStacking, XCB_ATOM_WINDOW, 0, kMaxWindows);
    const auto listCookie =
        xcb_get_property(c, 0, m_root, m_atoms.clientList, XCB_ATOM_WINDOW, 0, kMaxWindows);
    const auto stacking = own(xcb_get_property_reply(c, stackingCookie, nullptr));
    const auto list = own(xcb_get_property_reply(c, listCookie, nullptr));
    std::vector<xcb_window_t> ids;
    // The root's children are frames and helpers of the window manager when
    // there is one; they name the windows only when nobody manages them.
    bool unmanaged = false;
    if (stacking && stacking->type == XCB_ATOM_WINDOW) {
        ids = windowsOf(stacking.get());
    } else if (list && list->type == XCB_ATOM_WINDOW) {
        ids = windowsOf(list.get());
    } else {
        const auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, m_root), nullptr));
        if (!tree)
            return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        ids.assign(children, children + xcb_query_tree_children_length(tree.get()));
        unmanaged = true;
    }

    // What changed since the last snapshot: the server sent it before the
    // replies above, so it is all in the queue now.
    takeChanges();

    std::vector<Pending> pending;
    for (const xcb_window_t id : ids) {
        if (m_known.contains(id))
            continue;
        // Watched before it is read: a change after this is reported, and a
        // change before it is in what is read.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
        pending.push_back({
            id,
            xcb_get_window_attributes(c, id),
            xcb_get_property(c, 0, id, m_atoms.netWmName, m_atoms.utf8String, 0, kTitleWords),
            xcb_get_property(c, 0, id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, kTitleWords),
            xcb_get_property(c, 0, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            xcb_get_property(c, 0, id, m_atoms.netWmState, XCB_ATOM_ATOM, 0, 64),
            xcb_get_property(c, 0, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            xcb_get_property(c, 0, id, m_atoms.netWmWindowType, XCB_ATOM_ATOM, 0, 16),
        });
    }

    for (auto it = pending.begin(); it != pending.end(); ++it) {
        // Every reply is collected, also of a window already known to be
        // gone: an uncollected reply would stay queued on the connection.
        bool vanished = false;
        xcb_generic_error_t* error = nullptr;
        const auto attributes =
            replyOf(xcb_get_window_attributes_reply(c, it->attributes, &error), error, vanished);
        error = nullptr;
        const auto netWmName =
            replyOf(xcb_get_property_reply(c, it->netWmName, &error), error, vanished);
        error = nullptr;
        const auto wmName = replyOf(xcb_get_property_reply(c, it->wmName, &error), error, vanished);
        error = nullptr;
        const auto transientFor =
            replyOf(xcb_get_property_reply(c, it->transientFor, &error), error, vanished);
        error = nullptr;
        const auto state = replyOf(xcb_get_property_reply(c, it->state, &error), error, vanished);
        error = nullptr;
        const auto wmClass =
            replyOf(xcb_get_property_reply(c, it->wmClass, &error), error, vanished);
        error = nullptr;
        const auto windowType =
            replyOf(xcb_get_property_reply(c, it->windowType, &error), error, vanished);
        if (vanished || !attributes || !netWmName || !wmName || !transientFor || !state ||
            !wmClass || !windowType)
            continue;

        Known known;
        known.helper =
            attributes->override_redirect || attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
        Window& window = known.window;
        window.id = it->id;
        const QByteArray utf8Title = bytesOf(netWmName.get());
        if (netWmName->type == m_atoms.utf8String && !utf8Title.isEmpty())
            window.title = QString::fromUtf8(untilNul(utf8Title));
        else if (wmName->type != XCB_ATOM_NONE)
            window.title = decodeText(wmName->type, bytesOf(wmName.get()));

        const std::vector<xcb_window_t> owner = windowsOf(transientFor.get());
        window.owner = owner.empty() ? 0 : owner.front();

        const bool hidden = hasAtom(state.get(), m_atoms.netWmStateHidden);
        window.shown = attributes->map_state == XCB_MAP_STATE_VIEWABLE && !hidden;
        window.desktopItself = hasAtom(windowType.get(), m_atoms.typeDesktop) ||
                               hasAtom(windowType.get(), m_atoms.typeDock);

        const QByteArrayList names = bytesOf(wmClass.get()).split('\0');
        window.instanceName = QString::fromLatin1(names.value(0));
        window.className = QString::fromLatin1(names.value(1));
        m_known.insert(it->id, std::move(known));
    }

    // The windows no longer listed are forgotten (and read afresh should
    // they come back); the others are as last read, or as changed.
    QHash<quint32, Known> listed;
    listed.reserve(qsizetype(ids.size()));
    QList<Window> windows;
    windows.reserve(qsizetype(ids.size()));
    for (const xcb_window_t id : ids) {
        const auto it = m_known.constFind(id);
        if (it == m_known.cend())
            continue;
        listed.insert(id, *it);
        // Menus, tool tips and input-only helpers are no windows of their own.
        if (unmanaged && it->helper)
            continue;
        windows.append(it->window);
    }
    m_known = std::move(listed);
    // The lists run bottom to top; the recorder walks from the top.
    std::reverse(windows.begin(), windows.end());
    return windows;
}

QString XcbWindowSystem::titleOf(std::uint32_t window) {
    xcb_connection_t* c = m_connection;
    const auto netWmNameCookie =
        xcb_get_property(c, 0, window, m_atoms.netWmName, m_atoms.utf8String, 0, kTitleWords);
    const auto wmNameCookie =
        xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, kTitleWords);
    const auto netWmName = own(xcb_get_property_reply(c, netWmNameCookie, nullptr));
    const auto wmName = own(xcb_get_property_reply(c, wmNameCookie, nullptr));
    if (netWmName && netWmName->type == m_atoms.utf8String) {
        const QByteArray bytes = bytesOf(netWmName.get());
        if (!bytes.isEmpty())
            return QString::fromUtf8(untilNul(bytes));
    }
    if (wmName && wmName->type != XCB_ATOM_NONE)
        return decodeText(wmName->type, bytesOf(wmName.get()));
    return {};
}

QString XcbWindowSystem::activeWindowTitle() {
    if (availability() == Availability::Unavailable)
        return {};
    xcb_connection_t* c = m_connection;
    const auto activeCookie =
        xcb_get_property(c, 0, m_root, m_atoms.activeWindow, XCB_ATOM_WINDOW, 0, 1);
    const auto focusCookie = xcb_get_input_focus(c);
    const auto active = own(xcb_get_property_reply(c, activeCookie, nullptr));
    const auto focus = own(xcb_get_input_focus_reply(c, focusCookie, nullptr));
    const std::vector<xcb_window_t> activeIds = windowsOf(active.get());
    xcb_window_t window = activeIds.empty() ? xcb_window_t(XCB_WINDOW_NONE) : activeIds.front();
    // Without a window manager the focus tells; PointerRoot and None name no
    // window of anybody's.
    if (window == XCB_WINDOW_NONE && focus && focus->focus != m_root &&
        focus->focus > XCB_INPUT_FOCUS_POINTER_ROOT)
        window = focus->focus;
    return window == XCB_WINDOW_NONE ? QString() : titleOf(window);
}

} // namespace zentalo
