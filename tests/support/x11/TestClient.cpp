/*
 * Another X client built on xcb, used by tests to make windows, set their properties and own
 * selections. Most calls only queue requests; atom() waits for the server's reply, and sync()
 * waits until everything sent so far has been done. Properties are named by string and interned
 * through atom() each time.
 */
#include "TestClient.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace zentalo::test {

TestClient::TestClient(const QByteArray& display) {
    m_connection = xcb_connect(display.constData(), nullptr);
    // On a failed connection m_root stays 0.
    if (xcb_connection_has_error(m_connection))
        return;
    // The root window of the first screen.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

TestClient::~TestClient() {
    xcb_disconnect(m_connection);
}

bool TestClient::isConnected() const {
    return !xcb_connection_has_error(m_connection);
}

std::uint32_t TestClient::atom(const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, std::uint16_t(name.size()), name.constData()), nullptr);
    const std::uint32_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // xcb replies are freed with free(), which also accepts a null reply.
    std::free(reply);
    return atom;
}

std::uint32_t TestClient::createWindow(bool overrideRedirect, std::uint32_t parent) {
    const xcb_window_t window = xcb_generate_id(m_connection);
    // One value for the one attribute in the mask, override-redirect.
    const std::uint32_t values[] = {overrideRedirect ? 1u : 0u};
    // A parent of 0 means the root; the window sits at 0,0, 100 x 50 pixels, with no border.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, parent ? parent : m_root, 0, 0,
                      100, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT, values);
    return window;
}

void TestClient::map(std::uint32_t window) {
    xcb_map_window(m_connection, window);
}

void TestClient::unmap(std::uint32_t window) {
    xcb_unmap_window(m_connection, window);
}

void TestClient::destroy(std::uint32_t window) {
    xcb_destroy_window(m_connection, window);
}

void TestClient::setProperty(std::uint32_t window, const QByteArray& property,
                             const QByteArray& type, int format, const QByteArray& data) {
    // The count is in elements, not bytes: 8 bytes in format 32 make 2 elements.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom(property), atom(type),
                        std::uint8_t(format), std::uint32_t(data.size() / (format / 8)),
                        data.constData());
}

void TestClient::ownSelection(std::uint32_t window, const QByteArray& selection) {
    xcb_set_selection_owner(m_connection, window, atom(selection), XCB_CURRENT_TIME);
}

void TestClient::setWindows(std::uint32_t window, const QByteArray& property,
                            const QList<std::uint32_t>& windows) {
    // Each window id becomes four bytes in this machine's byte order.
    setProperty(window, property, "WINDOW", 32,
                QByteArray(reinterpret_cast<const char*>(windows.constData()),
                           windows.size() * qsizetype(sizeof(std::uint32_t))));
}

void TestClient::setAtoms(std::uint32_t window, const QByteArray& property,
                          const QByteArrayList& names) {
    QList<std::uint32_t> atoms;
    for (const QByteArray& name : names)
        atoms.append(atom(name));
    setProperty(window, property, "ATOM", 32,
                QByteArray(reinterpret_cast<const char*>(atoms.constData()),
                           atoms.size() * qsizetype(sizeof(std::uint32_t))));
}

void TestClient::deleteProperty(std::uint32_t window, const QByteArray& property) {
    xcb_delete_property(m_connection, window, atom(property));
}

void TestClient::sync() {
    // GetInputFocus is answered only after the server has handled every earlier request, so
    // waiting for its reply is the wait.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

} // namespace zentalo::test
