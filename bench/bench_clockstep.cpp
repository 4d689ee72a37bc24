// The resident window runs its clock step every 800 ms from login to
// shutdown; this is what one step costs when the second has changed: the new
// text and its repaint (the part of the idle cost that is the program's own).

#include "FormVirirArovo.h"
#include "OffscreenBenchmarkMain.h"
#include "WindowBenchFixture.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

void BM_ClockStep(benchmark::State& state) {
    bench::WindowFixture f;
    FormVirirArovo window(f.services, f.host);
    window.startUp();
    // Painting is what costs: wait until the window really is on screen.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.setDisplayMode(state.range(0) ? FormVirirArovo::DisplayMode::Small
                                         : FormVirirArovo::DisplayMode::Framed);
    for (auto _ : state) {
        f.clock.advance(1000);
        window.Timer1_Timer();
        window.Label2->repaint();
    }
    state.counters["text"] = window.Label2->text().size();
}
BENCHMARK(BM_ClockStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

ZENTALO_OFFSCREEN_BENCHMARK_MAIN()
