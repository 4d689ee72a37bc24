#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <cstdint>

struct xcb_connection_t;

namespace zentalo::test {

// Another program on the test's X server: makes windows and sets their
// properties as real programs and window managers do. When it goes, the
// server destroys every window it made.
class TestClient {
public:
    explicit TestClient(const QByteArray& display);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool isConnected() const;
    std::uint32_t root() const { return m_root; }
    std::uint32_t atom(const QByteArray& name);

    // An input-output window of 100 x 50 pixels, not mapped yet.
    // A window of the root, or of `parent` (as a window manager's frame
    // holds a program's window).
    std::uint32_t createWindow(bool overrideRedirect = false, std::uint32_t parent = 0);
    void map(std::uint32_t window);
    void unmap(std::uint32_t window);
    void destroy(std::uint32_t window);

    // Raw property bytes of format 8, 16 or 32 (in the server's byte order).
    void setProperty(std::uint32_t window, const QByteArray& property, const QByteArray& type,
                     int format, const QByteArray& data);
    void setText(std::uint32_t window, const QByteArray& property, const QByteArray& type,
                 const QByteArray& text) {
        setProperty(window, property, type, 8, text);
    }
    void setWindows(std::uint32_t window, const QByteArray& property,
                    const QList<std::uint32_t>& windows);
    void setAtoms(std::uint32_t window, const QByteArray& property, const QByteArrayList& names);
    void deleteProperty(std::uint32_t window, const QByteArray& property);

    // Makes `window` the owner of `selection` (CLIPBOARD, say). The client
    // answers no request for it, as a program that hangs.
    void ownSelection(std::uint32_t window, const QByteArray& selection);

    // Waits until the server has done everything asked so far.
    void sync();

private:
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
};

} // namespace zentalo::test
