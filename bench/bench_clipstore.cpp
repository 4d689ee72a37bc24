// The clipboard history's store: a whole save (every file and folder put on
// the disk through the journal) and a load, with a full history of 100
// entries of 10 KB and with one entry of 500 KB, the capture limit.

#include "ClipStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// `count` entries of about `bytes` bytes of UTF-8 Japanese text in lines.
QList<ClipEntry> history(int count, int bytes) {
    const QString line = QStringLiteral("クリップボードの履歴テキスト abc 123\r\n");
    const int lineBytes = int(line.toUtf8().size());
    QList<ClipEntry> out;
    for (int i = 0; i < count; ++i)
        out.append({QString::number(i) + line.repeated(bytes / lineBytes),
                    QStringLiteral("02/06/25(火) 14:03:07"), QStringLiteral("テキストエディタ")});
    return out;
}

void save(benchmark::State& state, int count, int bytes) {
    QTemporaryDir dir;
    const ClipStore store(dir.path() + u'/');
    const QList<ClipEntry> entries = history(count, bytes);
    for (auto _ : state) {
        const QString error = store.save(entries);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
}

void load(benchmark::State& state, int count, int bytes) {
    QTemporaryDir dir;
    const ClipStore store(dir.path() + u'/');
    (void)store.save(history(count, bytes));
    for (auto _ : state) {
        const ClipLoad loaded = store.load();
        if (loaded.entries.size() != count)
            state.SkipWithError("not everything loaded");
        benchmark::DoNotOptimize(loaded.entries.constData());
    }
}

void BM_SaveHundred10K(benchmark::State& state) {
    save(state, 100, 10000);
}
void BM_LoadHundred10K(benchmark::State& state) {
    load(state, 100, 10000);
}
void BM_SaveOne500K(benchmark::State& state) {
    save(state, 1, 500000);
}
void BM_LoadOne500K(benchmark::State& state) {
    load(state, 1, 500000);
}

} // namespace

BENCHMARK(BM_SaveHundred10K)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadHundred10K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOne500K)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_LoadOne500K)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
