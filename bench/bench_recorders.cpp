// The recorders look at the desktop every second all day, and save their
// lists while the session is going away: one look with a busy desktop and a
// long list, on a real X server and with the fake, and the whole save of two
// full lists with every flush to disk.

#include "BusyDesktop.h"
#include "DiskSnapshot.h"
#include "FakeClock.h"
#include "FakeDisks.h"
#include "FakeRecentDocuments.h"
#include "FakeWindowSystem.h"
#include "OleDate.h"
#include "Recorder.h"
#include "RecorderRecords.h"
#include "SettingsStore.h"
#include "UsedFileSource.h"
#include "WindowTitleSource.h"
#include "XcbWindowSystem.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <clocale>

using namespace zentalo;

namespace {

struct Store {
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store =
        SettingsStore::open(dir.filePath(QStringLiteral("settings.sqlite3")));
    QString programDir = dir.filePath(QStringLiteral("records/"));
};

QStringList numbered(const QString& stem, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << stem.arg(i);
    return items;
}

// A recorder whose list holds `listed` items already and whose source shows
// 100 windows it has all seen: the steady state of a working day.
void tickOver(benchmark::State& state, WindowSystem& windows, int listed) {
    Store s;
    FakeClock clock;
    Recorder recorder(*s.store, clock, kJobRecorder, s.programDir,
                      std::make_unique<WindowTitleSource>(windows));
    recorder.load();
    recorder.replace(numbered(QStringLiteral("earlier window %1"), listed), QString());
    recorder.tick();
    const qsizetype size = recorder.list().size();
    for (auto _ : state)
        recorder.tick();
    if (recorder.list().size() != size)
        state.SkipWithError("the list grew on a tick that saw nothing new");
    state.counters["list"] = double(size);
}

void BM_TitleTickFake(benchmark::State& state) {
    FakeWindowSystem windows;
    QList<WindowSystem::Window> list;
    for (int i = 0; i < 100; ++i) {
        WindowSystem::Window w;
        w.id = quint64(0x400000 + i);
        w.title = QStringLiteral("報告書%1.odt - LibreOffice Writer").arg(i);
        w.shown = i % 7 != 6;
        w.owner = i % 5 == 4 ? w.id - 1 : 0;
        w.className = QStringLiteral("libreoffice-writer");
        list << w;
    }
    windows.setWindows(list);
    tickOver(state, windows, int(state.range(0)));
}
BENCHMARK(BM_TitleTickFake)->Arg(0)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TitleTickXvfb(benchmark::State& state) {
    bench::BusyDesktop desktop;
    if (!desktop.ready(state))
        return;
    XcbWindowSystem service(desktop.display());
    tickOver(state, service, int(state.range(0)));
}
BENCHMARK(BM_TitleTickXvfb)->Arg(300)->Unit(benchmark::kMicrosecond);

// The recently-used list of a long-used desktop (500 entries), of which
// nothing is new since the last look.
void BM_UsedFileTick(benchmark::State& state) {
    Store s;
    FakeClock clock;
    FakeRecentDocuments documents;
    QList<RecentDocuments::Document> list;
    for (int i = 0; i < 500; ++i)
        list << RecentDocuments::Document{QStringLiteral("/home/u/文書/報告書%1.odt").arg(i),
                                          clock.now().addDays(-1).toUTC(), QDateTime()};
    documents.setDocuments(list);
    Recorder recorder(*s.store, clock, kUseFailRecorder, s.programDir,
                      std::make_unique<UsedFileSource>(documents));
    recorder.load();
    for (auto _ : state) {
        clock.advance(1000);
        recorder.tick();
    }
}
BENCHMARK(BM_UsedFileTick)->Unit(benchmark::kMicrosecond);

// The end of a run with both lists full: the auto-saves, the histories
// moved down and written, the two day files appended and flushed, and the
// snapshot of four disks appended and flushed.
void BM_EndOfRunSave(benchmark::State& state) {
    Store s;
    RecorderRecords jobs(*s.store, kJobRecorder, s.programDir);
    RecorderRecords files(*s.store, kUseFailRecorder, s.programDir);
    FakeDisks disks;
    QList<Disks::Disk> list;
    for (const char* mount : {"/", "/boot/efi", "/home", "/srv"})
        list << Disks::Disk{QString::fromLatin1(mount),
                            QStringLiteral("/dev/sda1"),
                            QStringLiteral("ext4"),
                            true,
                            500'000'000'000,
                            120'000'000'000,
                            380'000'000'000};
    disks.setDisks(list);
    const DiskSnapshot snapshot(disks, s.programDir);
    const QStringList titles = numbered(QStringLiteral("報告書%1.odt - LibreOffice Writer"), 300);
    const QStringList used = numbered(QStringLiteral("09:05:00   報告書%1.odt"), 300);
    QDate day(2002, 1, 1);
    for (auto _ : state) {
        const double start = ole::fromDateTime(QDateTime(day, QTime(9, 5)));
        const double end = ole::fromDateTime(QDateTime(day, QTime(18, 30)));
        jobs.autoSave(titles, titles.last());
        files.autoSave(used, used.last());
        benchmark::DoNotOptimize(jobs.save(titles, start, end));
        benchmark::DoNotOptimize(files.save(used, start, end));
        benchmark::DoNotOptimize(snapshot.take(end, day));
        day = day.addDays(1);
    }
}
BENCHMARK(BM_EndOfRunSave)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
