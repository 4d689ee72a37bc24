// The LZH packer on three inputs, each with lh5, lh6 and lh7: the GPL-3
// text, /usr/bin/bash, and 10 MiB of text anyone can rebuild (the files of
// /usr/share/common-licenses and /usr/share/doc/*/copyright concatenated in
// sorted path order and cut to 10 MiB). Beside our sizes and times, in the
// same run: jlha's archives (a2o5/o6/o7) and gzip -9, and the figures a
// reference LHA reached on this machine (its 10 MB text was another corpus,
// so that row only shows the scale).
//
// Usage: bench_lzhwriter [runs]   (best of 3 by default)
#include "LzhWriter.h"
#include "TextCorpus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace zentalo::archiver;
using zentalo::bench::buildCorpus;
using zentalo::bench::readAll;

namespace {

struct Input {
    const char* label;
    QString path;
    qint64 reference[3];     // a reference LHA's packed sizes, lh5 / lh6 / lh7
    double referenceTime[3]; // its seconds, where measured
};

// Packs the whole file through the streaming encoder in 256 KiB pieces.
qint64 pack(const QByteArray& data, LzhMethod method) {
    LzhEncoder encoder(method);
    QByteArray out;
    qint64 total = 0;
    for (qsizetype at = 0; at < data.size(); at += 256 * 1024) {
        encoder.feed(
            QByteArrayView(data).sliced(at, std::min<qsizetype>(256 * 1024, data.size() - at)),
            out);
        total += out.size();
        out.clear();
    }
    encoder.finish(out);
    return total + out.size();
}

qint64 jlhaSize(const QString& input, const QString& folder, int method) {
    if (QStandardPaths::findExecutable(QStringLiteral("jlha")).isEmpty())
        return -1;
    const QString archive = folder + QStringLiteral("/j%1.lzh").arg(method);
    QFile::remove(archive);
    QProcess process;
    process.setWorkingDirectory(QFileInfo(input).path());
    process.start(QStringLiteral("jlha"),
                  {QStringLiteral("a2o%1").arg(method), archive, QFileInfo(input).fileName()});
    process.waitForFinished(600000);
    return QFileInfo(archive).size();
}

std::pair<qint64, double> gzipSize(const QString& input) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("gzip"), {QStringLiteral("-9c"), input});
    process.waitForFinished(600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return {process.readAllStandardOutput().size(), seconds};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString corpus = buildCorpus(dir.path());

    const Input inputs[] = {
        {"GPL-3",
         QStringLiteral("/usr/share/common-licenses/GPL-3"),
         {12589, 12145, 12139},
         {0, 0, 0}},
        {"bash", QStringLiteral("/usr/bin/bash"), {620236, 604476, 602006}, {0.07, 0.11, 0.14}},
        {"10 MiB text", corpus, {2639653, 2171266, 1962748}, {0.32, 0.44, 0.61}},
    };
    const LzhMethod methods[] = {LzhMethod::Lh5, LzhMethod::Lh6, LzhMethod::Lh7};

    std::printf("| input | method | ours (bytes) | ours (s, best of %d) | MB/s | jlha archive | "
                "reference LHA | reference s | gzip -9 |\n",
                runs);
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const Input& input : inputs) {
        const QByteArray data = readAll(input.path);
        if (data.isEmpty()) {
            std::printf("| %s | cannot read %s |\n", input.label, qPrintable(input.path));
            continue;
        }
        const auto [gzip, gzipSeconds] = gzipSize(input.path);
        for (int m = 0; m < 3; ++m) {
            double best = 1e9;
            qint64 size = 0;
            for (int r = 0; r < runs; ++r) {
                QElapsedTimer timer;
                timer.start();
                size = pack(data, methods[m]);
                best = std::min(best, timer.nsecsElapsed() / 1e9);
            }
            const qint64 jlha = jlhaSize(input.path, dir.path(), 5 + m);
            // Our whole archive too, for a like-for-like look at jlha's.
            const QString ours = dir.path() + QStringLiteral("/ours.lzh");
            const LzhWriteResult written = writeLzh(
                QFile::encodeName(ours),
                {{QFile::encodeName(input.path), QFileInfo(input.path).fileName()}}, methods[m]);
            std::printf("| %s (%lld) | %s | %lld (archive %lld) | %.3f | %.1f | %lld | %lld | %s | "
                        "%lld (%.2f s) |\n",
                        input.label, static_cast<long long>(data.size()),
                        lzhMethodId(methods[m]).constData(), static_cast<long long>(size),
                        static_cast<long long>(written.ok ? written.bytesOut : -1), best,
                        data.size() / best / 1e6, static_cast<long long>(jlha),
                        static_cast<long long>(input.reference[m]),
                        input.referenceTime[m] > 0
                            ? qPrintable(QString::number(input.referenceTime[m], 'f', 2))
                            : "-",
                        static_cast<long long>(gzip), gzipSeconds);
        }
    }
    return 0;
}
