// The clipboard read from another program on a real X server (an Xvfb the
// benchmark starts itself, xclip as the owner): how long the GUI thread
// waits for a 500 KB and for a 50 MB text to arrive. Qt reads a foreign
// offer synchronously, so this is the time the window stands still.

#include "QtClipboard.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace zentalo;

namespace {

// xclip owning the clipboard with `bytes` of text until the benchmark ends.
class Owner {
public:
    explicit Owner(qsizetype bytes) {
        QByteArray text(bytes, 'a');
        for (qsizetype i = 80; i < bytes; i += 81)
            text[i] = '\n';
        m_file.open();
        m_file.write(text);
        m_file.flush();
        m_xclip.start(QStringLiteral("xclip"),
                      {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                       QStringLiteral("-loops"), QStringLiteral("0"), QStringLiteral("-quiet"),
                       QStringLiteral("-i"), m_file.fileName()});
        m_xclip.waitForStarted();
    }
    ~Owner() {
        m_xclip.kill();
        m_xclip.waitForFinished();
    }

private:
    QTemporaryFile m_file;
    QProcess m_xclip;
};

void read(benchmark::State& state) {
    const qsizetype bytes = state.range(0);
    Owner owner(bytes);
    // Until xclip owns the clipboard.
    for (int tries = 0; tries < 100; ++tries) {
        QtClipboard probe;
        if (probe.text().size() == bytes)
            break;
        QThread::msleep(50);
    }
    for (auto _ : state) {
        QtClipboard clipboard; // nothing known of the offer yet
        if (clipboard.text().size() != bytes)
            state.SkipWithError("the text did not arrive whole");
    }
}

} // namespace

BENCHMARK(read)
    ->Name("BM_ReadForeignText")
    ->Arg(500'000)
    ->Arg(50'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char** argv) {
    test::XvfbServer server;
    if (!server.isRunning()) {
        fprintf(stderr, "no Xvfb: %s\n", qPrintable(server.why()));
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
