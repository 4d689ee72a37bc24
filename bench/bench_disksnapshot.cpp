// The disk snapshot is the last step of the save at the end of a run, taken
// while the session is going away: asking the disks is the backend's part,
// what is measured here is building the record and putting it on the disk.

#include "DiskSnapshot.h"
#include "FakeDisks.h"
#include "OleDate.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// A machine with `count` mounted file systems of mixed sizes, a few over
// a terabyte, one whose size is unknown.
QList<Disks::Disk> disks(int count) {
    QList<Disks::Disk> list;
    for (int i = 0; i < count; ++i) {
        Disks::Disk disk;
        disk.mountPoint = i == 0 ? QStringLiteral("/") : QStringLiteral("/mnt/disk%1").arg(i);
        disk.sizeKnown = i != count - 1 || count == 1;
        disk.totalBytes = quint64(i + 1) * 250'059'350'016ULL;
        disk.freeBytes = disk.totalBytes / 3;
        disk.usedBytes = disk.totalBytes - disk.freeBytes - disk.totalBytes / 20;
        list << disk;
    }
    return list;
}

void BM_Record(benchmark::State& state) {
    const QList<Disks::Disk> list = disks(int(state.range(0)));
    const double end = ole::fromDateTime(QDateTime(QDate(2002, 6, 25), QTime(18, 30)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DiskSnapshot::record(list, end));
}

// One snapshot per iteration into a month file that grows as it does over
// months of saved runs, the flush to disk included.
void BM_TakeSnapshot(benchmark::State& state) {
    QTemporaryDir dir;
    FakeDisks fake;
    fake.setDisks(disks(int(state.range(0))));
    const DiskSnapshot snapshot(fake, dir.path() + QLatin1Char('/'));
    const double end = ole::fromDateTime(QDateTime(QDate(2002, 6, 25), QTime(18, 30)));
    for (auto _ : state) {
        const DiskSnapshot::Outcome outcome = snapshot.take(end, QDate(2002, 6, 25));
        benchmark::DoNotOptimize(outcome.disks);
    }
}

} // namespace

BENCHMARK(BM_Record)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TakeSnapshot)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK_MAIN();
