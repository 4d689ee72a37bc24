// The hour distribution as the user meets it: opened on a full history and
// painted once (target under 50 ms), and one move of the pointer from one
// point to another with the plot painted again (target under 2 ms).

#include "BunpuPlot.h"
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
#include "FormBunpu.h"
#include "OffscreenBenchmarkMain.h"
#include "RunHistory.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "Twips.h"
#include "TwipsPlot.h"

#include <QMouseEvent>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

struct Fixture {
    Fixture() {
        RunHistory history(*store);
        for (int k = 35; k >= 1; --k)
            history.add({0.39 + k / 1000.0, 46000.3 + k + k / 97.0, 46000.75 + k + k / 89.0});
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
};

void BM_OpenAndPaint(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto* w = new FormBunpu(f.services);
        w->open();
        w->repaint();
        QCoreApplication::processEvents();
        delete w;
    }
}
BENCHMARK(BM_OpenAndPaint)->Unit(benchmark::kMillisecond);

// From the start point of one run to that of the next: new status line,
// scale and joining line, and the plot painted.
void BM_HoverPoint(benchmark::State& state) {
    Fixture f;
    FormBunpu w(f.services);
    w.open();
    w.repaint();
    QPointF at[2];
    for (int i = 0; i < 2; ++i) {
        const int run = i + 1;
        const QRect box =
            bunpuplot::pointRect(bunpuplot::Panel::Start, run, *w.look().startRows[i]);
        at[i] = (QRectF(box).center() - QPointF(bunpuplot::kArea.topLeft())) / twips::kPerPixel;
    }
    int i = 0;
    for (auto _ : state) {
        QMouseEvent move(QEvent::MouseMove, at[i], w.Plot->mapToGlobal(at[i]), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Plot, &move);
        w.Plot->repaint();
        i = 1 - i;
    }
    if (!w.look().joined)
        state.SkipWithError("the pointer found no point");
}
BENCHMARK(BM_HoverPoint)->Unit(benchmark::kMicrosecond);

} // namespace

ZENTALO_OFFSCREEN_BENCHMARK_MAIN()
