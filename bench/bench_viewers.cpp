// What a user waits for when opening the records: a month log of 65000
// bytes in the viewer (UTF-8 and legacy Shift_JIS), and the status view on
// a store holding a full history. Both must feel instant (well under 100 ms).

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
#include "FormGurahu.h"
#include "FormVirirArovoDate.h"
#include "FrmEditer.h"
#include "ModuleHost.h"
#include "OffscreenBenchmarkMain.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "TwipsPlot.h"

#include <QApplication>
#include <QFile>
#include <QStringEncoder>
#include <QWindow>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// Members are built in declaration order, so xdg exists before the store's path is computed, and
// services is built after every object it is given.
struct Fixture {
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store = SettingsStore::open(paths::settingsFile());
    // A fixed start time gives every run of the benchmarks the same date.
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

// A full history and thirteen years of month totals.
void fillRecords(SettingsStore& store) {
    // Thirty-five runs, each with a value, a start and an end on the same day number: k=1 gives
    // 46001.375 and 46001.75.
    for (int k = 1; k <= 35; ++k) {
        store.writeDouble(QStringLiteral("PastDate"), QStringLiteral("Past%1").arg(k), 0.39);
        store.writeDouble(QStringLiteral("PastDate"), QStringLiteral("Past_KidouTime%1").arg(k),
                          46000.375 + k);
        store.writeDouble(QStringLiteral("PastDate"), QStringLiteral("Past_KidouEndTime%1").arg(k),
                          46000.75 + k);
    }
    // Gives 25 × 12 = 300 keys, from "2002_1" to "2026_12".
    for (int y = 2002; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m)
            store.writeDouble(QStringLiteral("Data"), QStringLiteral("%1_%2").arg(y).arg(m),
                              12.3456789);
}

// About 65000 bytes of month-log lines; legacy files carry the same text.
QString monthLogText() {
    // Both %1 take the same day: i=0 gives "01", i=27 gives "28", and i=28 wraps back to "01".
    const QString line = QStringLiteral("26/12/%1(日) 09:05:00      26/12/%1(日) 18:30:15      "
                                        "09時間25分15秒                  会議資料の作成\r\n");
    QString text;
    // Lines are added until the UTF-8 size reaches 64860 bytes or more.
    for (int i = 0; text.toUtf8().size() + 140 < 65000; ++i)
        text += line.arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    return text;
}

// Argument 0 writes the log as UTF-8 and 1 as Shift_JIS. The file is written once, and each timed
// iteration builds, loads, paints and destroys a new viewer.
void BM_ViewerMonthLog(benchmark::State& state) {
    Fixture f;
    paths::ensureProgramDir();
    const QString path = paths::ProgramDir() + QStringLiteral("2026_12.LOG");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QString text = monthLogText();
    if (state.range(0) == 0) {
        file.write(text.toUtf8());
    } else {
        // Written the way the old program did, in the Japanese code page.
        QStringEncoder sjis("Shift_JIS");
        // Returning before the loop leaves the run reported as skipped and not timed.
        if (!sjis.isValid()) {
            state.SkipWithError("no Shift_JIS encoder in this Qt");
            return;
        }
        file.write(QByteArray(sjis(text)));
    }
    file.close();
    // The counter records the size on disk, which differs between the two encodings: Japanese
    // characters take three bytes in UTF-8 and two in Shift_JIS.
    state.counters["bytes"] = double(QFileInfo(path).size());
    for (auto _ : state) {
        auto* viewer = new FrmEditer(f.services);
        viewer->showFile(path, FrmEditer::Headings::MonthLog,
                         {QStringLiteral("今月の稼動状況"), {}, false});
        // repaint paints at once, and processEvents then handles events posted during loading, so
        // both fall inside the timed iteration.
        viewer->repaint();
        QCoreApplication::processEvents();
        delete viewer;
    }
}
BENCHMARK(BM_ViewerMonthLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StatusView(benchmark::State& state) {
    Fixture f;
    // The records are written once before timing, so every iteration reads the same store.
    fillRecords(*f.store);
    for (auto _ : state) {
        auto* view = new FormVirirArovoDate(f.services, f.host);
        view->show();
        view->repaint();
        QCoreApplication::processEvents();
        delete view;
    }
}
BENCHMARK(BM_StatusView)->Unit(benchmark::kMillisecond);

// The monthly graph opened and painted, and one month label hovered.
void BM_MonthGraph(benchmark::State& state) {
    Fixture f;
    fillRecords(*f.store);
    for (auto _ : state) {
        auto* graph = new FormGurahu(f.services);
        graph->show();
        graph->repaint();
        QCoreApplication::processEvents();
        delete graph;
    }
}
BENCHMARK(BM_MonthGraph)->Unit(benchmark::kMillisecond);

// The graph is opened once outside the loop, so each iteration times only a hover and the repaint
// of Plot.
void BM_MonthGraphHover(benchmark::State& state) {
    Fixture f;
    fillRecords(*f.store);
    FormGurahu graph(f.services);
    graph.show();
    graph.repaint();
    int row = 0;
    for (auto _ : state) {
        graph.hoverRow(row);
        graph.Plot->repaint();
        // The row wraps at MonthTotals::kMonths, so every month label is hovered in turn.
        row = (row + 1) % MonthTotals::kMonths;
    }
}
BENCHMARK(BM_MonthGraphHover)->Unit(benchmark::kMicrosecond);

} // namespace

ZENTALO_OFFSCREEN_BENCHMARK_MAIN()
