// The clipboard history's window: opened on a history of 100 entries
// (target under 100 ms), and a 500 KB text from the clipboard's
// notification to the entry stored, selected and painted (target under
// 10 ms of the program's own work).

#include "ClipKeys.h"
#include "ClipRecorder.h"
#include "ClipStore.h"
#include "FormClip.h"
#include "OffscreenBenchmarkMain.h"
#include "WindowBenchFixture.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// 100 entries of about 10 KB of Japanese text, several lines each.
QList<ClipEntry> fullHistory() {
    QList<ClipEntry> entries;
    for (int i = 0; i < 100; ++i) {
        QString text;
        while (text.size() < 5000)
            text += QStringLiteral("第%1項　クリップボードの履歴です。\r\n").arg(i);
        entries.append({text,
                        QStringLiteral("26/12/13(日) 10:%1:00").arg(i % 60, 2, 10, QChar(u'0')),
                        QStringLiteral("報告書.txt - テキストエディタ")});
    }
    return entries;
}

struct Fixture : bench::WindowFixture {
    Fixture() {
        store->write(sections::ClipBord, clipkeys::GetNum, QStringLiteral("100"));
        ClipStore().save(fullHistory());
    }
};

// The window made and shown on the loaded history, painted once.
void BM_OpenWith100Entries(benchmark::State& state) {
    Fixture f;
    ClipRecorder recorder(*f.store, f.clock, f.clipboard, f.windowSystem);
    recorder.load();
    for (auto _ : state) {
        FormClip window(f.services, f.host, recorder);
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
    }
}

// The history read from disk as well: the first opening after a release.
void BM_LoadAndOpenWith100Entries(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        ClipRecorder recorder(*f.store, f.clock, f.clipboard, f.windowSystem);
        recorder.load();
        FormClip window(f.services, f.host, recorder);
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
    }
}

// A 500 KB text captured while the window shows 100 entries: the capture,
// the list, the text box and the details, painted.
void BM_CaptureShown500KB(benchmark::State& state) {
    Fixture f;
    ClipRecorder recorder(*f.store, f.clock, f.clipboard, f.windowSystem);
    recorder.load();
    FormClip window(f.services, f.host, recorder);
    window.show();
    QCoreApplication::processEvents();
    QString a(250000, QChar(0x3042));
    for (qsizetype i = 80; i < a.size(); i += 81)
        a[i] = u'\n';
    QString b = a;
    b[0] = u'#';
    bool flip = false;
    for (auto _ : state) {
        f.clipboard.offer((flip = !flip) ? a : b);
        window.repaint();
    }
}

} // namespace

BENCHMARK(BM_OpenWith100Entries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndOpenWith100Entries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureShown500KB)->Unit(benchmark::kMillisecond);

ZENTALO_OFFSCREEN_BENCHMARK_MAIN()
