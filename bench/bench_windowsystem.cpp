// The operation-content recorder takes a snapshot of the window list on
// every tick (every second by default), all day: what one snapshot of a
// busy desktop costs, on an X server of the benchmark's own, when nothing
// changed and when every window has to be read again.

#include "BusyDesktop.h"
#include "XcbWindowSystem.h"

#include <benchmark/benchmark.h>
#include <clocale>

using namespace zentalo;

namespace {

// 100 client windows of a busy desktop.
void BM_WindowSnapshot(benchmark::State& state) {
    bench::BusyDesktop desktop;
    if (!desktop.ready(state))
        return;

    XcbWindowSystem service(desktop.display());
    if (service.windows().size() != 100) {
        state.SkipWithError("the service does not see the 100 windows");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(service.windows());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WindowSnapshot)->Unit(benchmark::kMicrosecond);

// The same desktop switched to another virtual desktop before every
// snapshot: every window is read again, the worst a tick meets.
void BM_WindowSnapshotAfterDesktopSwitch(benchmark::State& state) {
    bench::BusyDesktop desktop;
    if (!desktop.ready(state))
        return;
    XcbWindowSystem service(desktop.display());
    char shown = 0;
    for (auto _ : state) {
        shown ^= 1;
        desktop.client().setProperty(desktop.client().root(), "_NET_CURRENT_DESKTOP", "CARDINAL",
                                     32, QByteArray(1, shown) + QByteArray(3, '\0'));
        desktop.client().sync();
        benchmark::DoNotOptimize(service.windows());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WindowSnapshotAfterDesktopSwitch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // As the program runs: Xlib decodes old titles in the user's locale.
    std::setlocale(LC_ALL, "");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
