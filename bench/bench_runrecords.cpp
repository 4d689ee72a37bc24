// The save at the end of a run happens while the session is going away, so
// the whole of it (month log lines, statistics, 35-run history, month
// totals, every flush to disk) must stay far below the time a session
// manager grants.

#include "OleDate.h"
#include "RunRecords.h"
#include "SettingsStore.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// One save per iteration, each run a day after the last, so the month logs
// grow as they do in use; with `acrossMonthEnds` the last run of each month
// runs into the next, so those saves write two month logs and a closing line.
void saveRuns(benchmark::State& state, bool acrossMonthEnds) {
    QTemporaryDir dir;
    auto store = SettingsStore::open(dir.filePath(QStringLiteral("settings.sqlite3")));
    RunRecords records(*store, dir.filePath(QStringLiteral("records/")));
    QDate day(2002, 1, 1);
    for (auto _ : state) {
        const QDate next = day.addDays(1);
        const bool monthEnd = acrossMonthEnds && next.month() != day.month();
        const double start = ole::fromDateTime(QDateTime(day, QTime(monthEnd ? 20 : 9, 5)));
        const double end = ole::fromDateTime(monthEnd ? QDateTime(next, QTime(1, 0))
                                                      : QDateTime(day, QTime(18, 30)));
        const SaveOutcome out = records.save(start, end, QStringLiteral("会議"));
        benchmark::DoNotOptimize(out.duration);
        day = next;
    }
}

void BM_SaveRunInsideMonth(benchmark::State& state) {
    saveRuns(state, false);
}
void BM_SaveRunEveryMonthEnd(benchmark::State& state) {
    saveRuns(state, true);
}

} // namespace

BENCHMARK(BM_SaveRunInsideMonth)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SaveRunEveryMonthEnd)->Unit(benchmark::kMillisecond)->Iterations(400);

BENCHMARK_MAIN();
