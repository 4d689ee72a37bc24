// The settings store is read and written from the user-interface thread all
// day: single reads and writes must stay in the tens of microseconds, and the
// start-up's writes go through one transaction.

#include "SettingsStore.h"
#include "StartupDefaults.h"
#include "UserFolders.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

struct Folders : UserFolders {
    QString documents() const override { return QStringLiteral("/home/u/Documents"); }
    QString desktop() const override { return QStringLiteral("/home/u/Desktop"); }
};

// A store as it looks after years of use: a full 35-run history, month
// totals, both recorders' eleven lists of 300 items.
std::unique_ptr<SettingsStore> fullStore(const QTemporaryDir& dir) {
    auto store = SettingsStore::open(dir.filePath(QStringLiteral("settings.sqlite3")));
    SettingsStore::Transaction tx(*store);
    for (int k = 1; k <= 35; ++k) {
        store->writeDouble(QStringLiteral("PastDate"), QStringLiteral("Past%1").arg(k),
                           0.39 + k / 1000.0);
        store->writeDouble(QStringLiteral("PastDate"), QStringLiteral("Past_KidouTime%1").arg(k),
                           46000.375 + k);
        store->writeDouble(QStringLiteral("PastDate"), QStringLiteral("Past_KidouEndTime%1").arg(k),
                           46000.75 + k);
    }
    for (int y = 2002; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m)
            store->writeDouble(QStringLiteral("Data"), QStringLiteral("%1_%2").arg(y).arg(m),
                               12.3456789);
    for (const char* family : {"Job_", "UseFail_"})
        for (int slot = 0; slot <= 10; ++slot)
            for (int i = 0; i < 300; ++i)
                store->write(QLatin1String(family) + QString::number(slot), QString::number(i),
                             QStringLiteral("ドキュメント %1 - テキストエディタ").arg(i));
    tx.commit();
    return store;
}

void BM_Read(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            store->readDouble(QStringLiteral("PastDate"), QStringLiteral("Past17")));
}
BENCHMARK(BM_Read);

void BM_ReadAbsent(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            store->readInt(QStringLiteral("Settings"), QStringLiteral("NoSuchKey")));
}
BENCHMARK(BM_ReadAbsent);

// A single write outside any transaction: its own commit to the WAL.
void BM_WriteAlone(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    int i = 0;
    for (auto _ : state)
        store->writeInt(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), ++i % 30000);
}
BENCHMARK(BM_WriteAlone);

void BM_WriteInTransaction(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    SettingsStore::Transaction tx(*store);
    int i = 0;
    for (auto _ : state)
        store->writeInt(QStringLiteral("Settings"), QStringLiteral("KIDOU_Top"), ++i % 30000);
    tx.commit();
}
BENCHMARK(BM_WriteInTransaction);

// Everything the start-up writes: the run's start, both emptied lists (602
// keys), the comment and the drop defaults, as one transaction.
void BM_StartUpWrites(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = fullStore(dir);
    Folders folders;
    for (auto _ : state) {
        SettingsStore::Transaction tx(*store);
        store->writeDate(QStringLiteral("Settings"), QStringLiteral("KIDOU_Time"), 46368.375);
        startup::resetComment(*store);
        startup::emptyCurrentLists(*store);
        startup::applyDropDefaults(*store, dir.path() + QStringLiteral("/"), folders, nullptr);
        tx.commit();
    }
}
BENCHMARK(BM_StartUpWrites)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
