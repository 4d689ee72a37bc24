// The resident window runs its clock step every 800 ms from login to
// shutdown; this is what one step costs when the second has changed: the new
// text and its repaint (the part of the idle cost that is the program's own).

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
#include "FormVirirArovo.h"
#include "ModuleHost.h"
#include "OffscreenBenchmarkMain.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

void BM_ClockStep(benchmark::State& state) {
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    auto store = SettingsStore::open(dir.filePath(QStringLiteral("settings.sqlite3")));
    FakeClock clock;
    test::FakeDialogs dialogs;
    FakeUserFolders folders(dir.path(), dir.path());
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
    FormVirirArovo window(services, host);
    window.startUp();
    // Painting is what costs: wait until the window really is on screen.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.setDisplayMode(state.range(0) ? FormVirirArovo::DisplayMode::Small
                                         : FormVirirArovo::DisplayMode::Framed);
    for (auto _ : state) {
        clock.advance(1000);
        window.Timer1_Timer();
        window.Label2->repaint();
    }
    state.counters["text"] = window.Label2->text().size();
}
BENCHMARK(BM_ClockStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

ZENTALO_OFFSCREEN_BENCHMARK_MAIN()
