// What the three graph windows read when they open: the 35-run history, the
// 13 month totals and the hour distribution, from a store of 25 years of
// use. Each opening must feel instant (well under a millisecond of reading).

#include "HourDistribution.h"
#include "MonthTotals.h"
#include "RunHistory.h"
#include "SettingsStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// 25 years of month totals, a full history written by the end of a run, and
// both recorders' eleven lists of 300 items beside them.
std::unique_ptr<SettingsStore> fullStore(const QTemporaryDir& dir) {
    auto store = SettingsStore::open(dir.filePath(QStringLiteral("settings.sqlite3")));
    SettingsStore::Transaction tx(*store);
    for (int y = 2002; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m)
            store->writeDouble(QStringLiteral("Data"), MonthKey(y, m), 12.3456789 + m / 7.0);
    for (const char* family : {"Job_", "UseFail_"})
        for (int slot = 0; slot <= 10; ++slot)
            for (int i = 0; i < 300; ++i)
                store->write(QLatin1String(family) + QString::number(slot), QString::number(i),
                             QStringLiteral("ドキュメント %1 - テキストエディタ").arg(i));
    tx.commit();
    RunHistory history(*store);
    for (int k = 35; k >= 1; --k)
        history.add({0.39 + k / 1000.0, 46000.375 + k + k / 97.0, 46000.75 + k + k / 89.0});
    return store;
}

const QDate kToday(2026, 12, 15);

void BM_ReadHistory(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunHistory::read(*store));
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMicrosecond);

void BM_ReadMonthTotals(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(MonthTotals::read(*store, kToday));
}
BENCHMARK(BM_ReadMonthTotals)->Unit(benchmark::kMicrosecond);

void BM_HourDistribution(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    const RunHistory::Snapshot history = RunHistory::read(*store);
    for (auto _ : state)
        benchmark::DoNotOptimize(HourDistribution(history));
}
BENCHMARK(BM_HourDistribution)->Unit(benchmark::kMicrosecond);

// All three windows' reading, one after another.
void BM_AllThreeGraphs(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MonthTotals::read(*store, kToday));
        const RunHistory::Snapshot history = RunHistory::read(*store);
        benchmark::DoNotOptimize(HourDistribution(history));
    }
}
BENCHMARK(BM_AllThreeGraphs)->Unit(benchmark::kMicrosecond);

// A change to the history as the graph's editing makes it: one transaction
// of 102 writes, on disk before it returns.
void BM_RemoveFirst(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    RunHistory history(*store);
    for (auto _ : state)
        history.remove(1);
}
BENCHMARK(BM_RemoveFirst)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
