// The graph of the last 35 runs as the user meets it: opened and painted on
// a full history, and the details of a run brought up as the pointer moves
// from one number to the next. Opening must feel instant (under 50 ms), the
// pointer never lag (a hover under 2 ms).

#include "FormPast30Gurahu.h"
#include "OffscreenBenchmarkMain.h"
#include "TwipsPlot.h"
#include "WindowBenchFixture.h"

#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

struct Fixture : bench::WindowFixture {
    Fixture() {
        // A full history, the oldest runs past every scale, and the window's
        // settings as a closed window leaves them.
        bench::fillHistory(*store, [](int k) {
            return RunEntry{k * 0.03125, 46000.375 + k, 46000.375 + k + k * 0.03125};
        });
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Past35Graph_Lebel"),
                     QStringLiteral("5"));
    }
};

QPointF numberMiddle(int k) {
    return {630 + (k - 1) * 210 + 112.0, 5570};
}

// Made, read from the store, shown and painted once, then closed (which
// writes its settings, as every opening is followed by a closing).
void BM_OpenAndPaint(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto* graph = new FormPast30Gurahu(f.services, f.host);
        graph->show();
        QCoreApplication::processEvents();
        graph->repaint();
        state.PauseTiming();
        graph->close();
        delete graph;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndPaint)->Unit(benchmark::kMillisecond);

// The pointer onto another number: the details and the lit number change,
// and the plot is painted again.
void BM_Hover(benchmark::State& state) {
    Fixture f;
    FormPast30Gurahu graph(f.services, f.host);
    graph.show();
    QCoreApplication::processEvents();
    bench::PaintCount paints;
    graph.Picture1->installEventFilter(&paints);
    int k = 1;
    for (auto _ : state) {
        k = k % 35 + 1;
        graph.hoverAt(numberMiddle(k));
        QCoreApplication::processEvents();
    }
    if (paints.count < state.iterations())
        state.SkipWithError("the plot was not painted on every hover");
    graph.close();
}
BENCHMARK(BM_Hover)->Unit(benchmark::kMicrosecond);

// The drawing alone, details open, into a picture as the command line
// makes it.
void BM_DrawPlot(benchmark::State& state) {
    Fixture f;
    RunGraphLook look = rungraphplot::read(*f.store, QPalette());
    look.details = 18;
    for (auto _ : state)
        benchmark::DoNotOptimize(TwipsPlot::render(
            rungraphplot::kArea, [&](TwipsPainter& p) { drawRunGraph(p, look); }, 1));
}
BENCHMARK(BM_DrawPlot)->Unit(benchmark::kMicrosecond);

} // namespace

ZENTALO_OFFSCREEN_BENCHMARK_MAIN()
