// The clipboard history's capture: from the clipboard's change notification
// to the entry in the history, for a text at the size limit (500 KB) and a
// 50 MB text with the limit off. The clipboard is the fake: what is timed is
// the program's own work, not the transfer from the other program.

#include "ClipRecorder.h"
#include "DataPaths.h"
#include "FakeClipboard.h"
#include "FakeClock.h"
#include "FakeWindowSystem.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

struct Fixture {
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store = SettingsStore::open(paths::settingsFile());
    FakeClock clock;
    FakeWindowSystem windows;
    FakeClipboard clipboard;
    ClipRecorder recorder{*store, clock, clipboard, windows};

    Fixture() {
        windows.activeTitle = QStringLiteral("報告書.txt - テキストエディタ");
        recorder.load();
    }
};

// Two texts of `chars` characters that differ, with a line break every 80.
std::pair<QString, QString> texts(qsizetype chars, QChar fill) {
    QString text(chars, fill);
    for (qsizetype i = 80; i < chars; i += 81)
        text[i] = u'\n';
    QString other = text;
    other[0] = u'#';
    return {text, other};
}

void capture(benchmark::State& state, qsizetype chars, QChar fill, bool sizeLimit) {
    Fixture f;
    f.recorder.setSizeLimit(sizeLimit);
    const auto [a, b] = texts(chars, fill);
    bool flip = false;
    for (auto _ : state) {
        f.clipboard.offer((flip = !flip) ? a : b);
        if (f.recorder.history().lastClipText().size() != chars)
            state.SkipWithError("not captured");
    }
    state.counters["bytes"] = double(f.recorder.history().bytes(0));
}

// 500000 bytes: the largest text captured with the limit on, as ASCII and
// as Japanese (250000 two-byte characters).
void BM_Capture500KBAscii(benchmark::State& state) {
    capture(state, 500000, u'a', true);
}
void BM_Capture500KBJapanese(benchmark::State& state) {
    capture(state, 250000, QChar(0x3042), true);
}
// A 50 MB text with the limit off: everything the GUI thread does with it.
void BM_Capture50MB(benchmark::State& state) {
    capture(state, 50'000'000, u'a', false);
}

} // namespace

BENCHMARK(BM_Capture500KBAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Capture500KBJapanese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Capture50MB)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
