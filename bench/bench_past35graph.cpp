// The graph of the last 35 runs as the user meets it: opened and painted on
// a full history, and the details of a run brought up as the pointer moves
// from one number to the next. Opening must feel instant (under 50 ms), the
// pointer never lag (a hover under 2 ms).

#include "DataPaths.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeDisks.h"
#include "FakeHelp.h"
#include "FakeRecentDocuments.h"
#include "FakeSession.h"
#include "FakeSessionEnd.h"
#include "FakeTrayHost.h"
#include "FakeUserFolders.h"
#include "FakeWindowSystem.h"
#include "FormPast30Gurahu.h"
#include "ModuleHost.h"
#include "OffscreenBenchmarkMain.h"
#include "RunHistory.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "TwipsPlot.h"

#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

struct Fixture {
    Fixture() {
        // A full history, the oldest runs past every scale, and the window's
        // settings as a closed window leaves them.
        RunHistory history(*store);
        for (int k = 35; k >= 1; --k)
            history.add({k * 0.03125, 46000.375 + k, 46000.375 + k + k * 0.03125});
        store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Past35Graph_Lebel"),
                     QStringLiteral("5"));
    }
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store = SettingsStore::open(paths::settingsFile());
    FakeClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0)), 3'600'000};
    test::FakeDialogs dialogs;
    FakeUserFolders folders;
    test::FakeHelp help;
    FakeSession session;
    FakeSessionEnd sessionEnd;
    FakeTrayHost trayHost;
    FakeWindowSystem windowSystem;
    FakeRecentDocuments recentDocuments;
    FakeDisks disks;
    Services services{*store,     clock,    dialogs,      folders,         help, session,
                      sessionEnd, trayHost, windowSystem, recentDocuments, disks};
    ModuleHost host;
};

// Counts the paints of the plot, so that a hover that paints nothing is
// not taken for a fast one.
struct PaintCount : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    qint64 count = 0;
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
    PaintCount paints;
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
