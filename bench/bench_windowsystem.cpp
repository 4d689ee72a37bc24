// The operation-content recorder takes a snapshot of the window list on
// every tick (every second by default), all day: what one snapshot of a
// busy desktop costs, on an X server of the benchmark's own.

#include "TestClient.h"
#include "XcbWindowSystem.h"
#include "XvfbServer.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <clocale>

using namespace zentalo;

namespace {

// 100 client windows as a window manager lists them: titled in UTF-8 (a
// tenth only in COMPOUND_TEXT, as old programs do), with their classes,
// some dialogs owned by a main window, some minimised.
void BM_WindowSnapshot(benchmark::State& state) {
    test::XvfbServer server;
    if (!server.isRunning()) {
        state.SkipWithError(qPrintable(server.why()));
        return;
    }
    test::TestClient client(server.display());
    QList<std::uint32_t> windows;
    for (int i = 0; i < 100; ++i) {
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

    XcbWindowSystem service(server.display());
    if (service.windows().size() != 100) {
        state.SkipWithError("the service does not see the 100 windows");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(service.windows());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WindowSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // As the program runs: Xlib decodes old titles in the user's locale.
    std::setlocale(LC_ALL, "");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
