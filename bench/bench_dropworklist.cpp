// Reading a dropped URI list into the work list, for drops of 1000, 29999
// and 300000 files with Japanese, percent-encoded names (about 90 bytes a
// line). This runs on a thread of its own; the figure says how long a drop
// waits before its action starts.

#include "DropWorkList.h"

#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

QByteArray uriList(int files) {
    QByteArray list;
    const QByteArray folder =
        QByteArray("/home/user/ドキュメント/報告書 2026/").toPercentEncoding("/");
    for (int i = 0; i < files; ++i)
        list += "file://" + folder + "%E8%B3%87%E6%96%99_" + QByteArray::number(i) + ".txt\r\n";
    return list;
}

void BM_ParseUriList(benchmark::State& state) {
    const QByteArray list = uriList(int(state.range(0)));
    for (auto _ : state) {
        const DropWorkList parsed = parseUriList(list, "host");
        benchmark::DoNotOptimize(parsed.paths.size());
    }
    state.counters["MB"] = double(list.size()) / 1e6;
}
BENCHMARK(BM_ParseUriList)->Arg(1000)->Arg(29999)->Arg(300000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
