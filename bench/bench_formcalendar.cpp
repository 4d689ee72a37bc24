// Switching the calendar to another month with ten years of record files:
// holidays, today's cell, the marks of every file, and the window painted
// (target under 5 ms).

#include "DataPaths.h"
#include "FormCalendar.h"
#include "OffscreenBenchmarkMain.h"
#include "WindowBenchFixture.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// Ten years of use: a month log and a disk file a month, a title file and a
// used-file file a day.
struct Fixture : bench::WindowFixture {
    Fixture() {
        const QString dir = paths::ProgramDir();
        QDir().mkpath(dir + QStringLiteral("稼動内容"));
        QDir().mkpath(dir + QStringLiteral("使用Fail"));
        QDir().mkpath(dir + QStringLiteral("Disk容量"));
        const auto touch = [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); };
        touch(dir + QStringLiteral("累積稼動.log"));
        for (QDate day(2016, 12, 1); day < QDate(2026, 12, 1); day = day.addDays(1)) {
            const QString stem = day.toString(QStringLiteral("yy_MM_dd"));
            touch(dir + QStringLiteral("稼動内容/") + stem + QStringLiteral(".JOB"));
            touch(dir + QStringLiteral("使用Fail/") + stem + QStringLiteral(".UFA"));
            if (day.day() == 1) {
                touch(dir + paths::monthLogName(day.year(), day.month()));
                touch(dir + QStringLiteral("Disk容量/") + day.toString(QStringLiteral("yy_MM")) +
                      QStringLiteral(".DCA"));
            }
        }
    }
};

void BM_SwitchMonth(benchmark::State& state) {
    Fixture f;
    FormCalendar window(f.services, f.host);
    window.show();
    QCoreApplication::processEvents();
    int month = 0;
    for (auto _ : state) {
        // May 2019 and its six red days, then a month of the current year.
        window.DispCalendar(month % 2 ? 2019 : 2026, month % 2 ? 5 : 1 + month % 12);
        window.repaint();
        ++month;
    }
}
BENCHMARK(BM_SwitchMonth)->Unit(benchmark::kMillisecond);

} // namespace

ZENTALO_OFFSCREEN_BENCHMARK_MAIN()
