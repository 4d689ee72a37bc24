#pragma once

#include "TestClient.h"
#include "XvfbServer.h"

#include <QByteArray>
#include <QList>
#include <benchmark/benchmark.h>
#include <memory>

namespace zentalo::bench {

// `count` client windows as a window manager lists them on a busy desktop:
// titled in UTF-8 (a tenth only in COMPOUND_TEXT, as old programs do), with
// their classes, every fifth a dialog owned by the window before it, every
// seventh minimised; listed in _NET_CLIENT_LIST_STACKING.
inline QList<std::uint32_t> fillDesktop(test::TestClient& client, int count) {
    QList<std::uint32_t> windows;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t window = client.createWindow();
        const QByteArray number = QByteArray::number(i);
        if (i % 10 == 9) {
            client.setText(window, "WM_NAME", "COMPOUND_TEXT",
                           "xmessage " + number + " \x1b$)B\xc6\xfc\xcb\xdc");
        } else {
            client.setText(window, "_NET_WM_NAME", "UTF8_STRING",
                           "報告書" + number + ".odt - LibreOffice Writer");
            client.setText(window, "WM_NAME", "STRING", "document " + number);
        }
        client.setText(window, "WM_CLASS", "STRING",
                       QByteArray("soffice\0libreoffice-writer\0", 27));
        if (i % 5 == 4)
            client.setWindows(window, "WM_TRANSIENT_FOR", {windows.last()});
        if (i % 7 == 6)
            client.setAtoms(window, "_NET_WM_STATE", {"_NET_WM_STATE_HIDDEN"});
        else
            client.setAtoms(window, "_NET_WM_STATE", {"_NET_WM_STATE_MAXIMIZED_VERT"});
        client.map(window);
        windows.append(window);
    }
    client.setWindows(client.root(), "_NET_CLIENT_LIST_STACKING", windows);
    client.sync();
    return windows;
}

// An X server of the benchmark's own with a busy desktop of `count` windows
// on it; a benchmark skips itself when there is none.
class BusyDesktop {
public:
    explicit BusyDesktop(int count = 100) {
        if (m_server.isRunning()) {
            m_client = std::make_unique<test::TestClient>(m_server.display());
            fillDesktop(*m_client, count);
        }
    }
    // False, with the reason given to `state`, when there is no X server.
    bool ready(benchmark::State& state) const {
        if (m_client)
            return true;
        state.SkipWithError(qPrintable(m_server.why()));
        return false;
    }
    QByteArray display() const { return m_server.display(); }
    test::TestClient& client() { return *m_client; }

private:
    test::XvfbServer m_server;
    std::unique_ptr<test::TestClient> m_client;
};

} // namespace zentalo::bench
