// The record calendar switches months while the user clicks or holds a
// year button (a step every 300 ms): the month's holidays and one look at
// each record folder must stay far below that, with ten years of day files.

#include "JapaneseHolidays.h"
#include "RecordCalendar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// A year worked out from the law on every call, as on the first display of
// a year.
void BM_HolidaysOfAYearCold(benchmark::State& state) {
    int year = JapaneseHolidays::kFirstYear;
    for (auto _ : state) {
        benchmark::DoNotOptimize(JapaneseHolidays::calculate(year));
        year = year == JapaneseHolidays::kLastYear ? JapaneseHolidays::kFirstYear : year + 1;
    }
}

// A year shown before.
void BM_HolidaysOfAYearWarm(benchmark::State& state) {
    int year = JapaneseHolidays::kFirstYear;
    for (auto _ : state) {
        benchmark::DoNotOptimize(JapaneseHolidays::ofYear(year));
        year = year == JapaneseHolidays::kLastYear ? JapaneseHolidays::kFirstYear : year + 1;
    }
}

// Eleven years of use, a run every day: a window-titles file and a
// used-documents file for every day, a disk file and a log for every month.
class FullRecords {
public:
    FullRecords() {
        QDir root(m_dir.path());
        for (const char* folder : {"稼動内容", "使用Fail", "Disk容量"})
            root.mkdir(QString::fromUtf8(folder));
        for (QDate day(2009, 1, 1); day <= QDate(2019, 12, 31); day = day.addDays(1)) {
            const QString stem = day.toString(QStringLiteral("yy_MM_dd"));
            touch(root.filePath(QStringLiteral("稼動内容/%1.JOB").arg(stem)));
            touch(root.filePath(QStringLiteral("使用Fail/%1.UFA").arg(stem)));
            if (day.day() == 1) {
                touch(root.filePath(
                    QStringLiteral("Disk容量/%1.DCA").arg(day.toString(QStringLiteral("yy_MM")))));
                touch(root.filePath(QStringLiteral("%1_%2.LOG").arg(day.year()).arg(day.month())));
            }
        }
        touch(root.filePath(QStringLiteral("累積稼動.log")));
    }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    static void touch(const QString& path) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }
    QTemporaryDir m_dir;
};

void BM_ScanAMonth(benchmark::State& state) {
    static const FullRecords records;
    const RecordCalendar calendar(records.path());
    int month = 1;
    for (auto _ : state) {
        const RecordCalendar::Month found = calendar.scan(2019, month);
        benchmark::DoNotOptimize(found.jobDays.size());
        month = month % 12 + 1;
    }
}

// What the window computes when it shows another month.
void BM_SwitchMonth(benchmark::State& state) {
    static const FullRecords records;
    const RecordCalendar calendar(records.path());
    int step = 0;
    for (auto _ : state) {
        const int year = 2009 + step / 12 % 11;
        const int month = step % 12 + 1;
        benchmark::DoNotOptimize(JapaneseHolidays::ofMonth(year, month));
        benchmark::DoNotOptimize(calendar.scan(year, month).usedFileDays.size());
        ++step;
    }
}

} // namespace

BENCHMARK(BM_HolidaysOfAYearCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolidaysOfAYearWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanAMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchMonth)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
