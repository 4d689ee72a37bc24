// Extraction speed of our ArchiveExtractor beside lhasa, bsdtar and 7zz, on
// the same archives in one run: /usr/bin/bash and 10 MiB of text anyone can
// rebuild (the files of /usr/share/common-licenses and
// /usr/share/doc/*/copyright concatenated in sorted path order and cut to
// 10 MiB), each packed lh5, lh6 and lh7 by our own writer. Every tool
// extracts into a fresh folder each time; the file it leaves is compared
// with the original once, so a fast wrong answer does not count.
//
// Usage: bench_lzhextract [runs]   (best of 3 by default)
#include "ArchiveReader.h"
#include "LzhWriter.h"
#include "TextCorpus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zentalo::archiver;
using zentalo::bench::buildCorpus;
using zentalo::bench::readAll;

namespace {

struct Timing {
    double seconds = -1; // -1: the tool is missing or failed
    bool same = false;   // the extracted file matched the original
};

// Runs `extract` into a fresh folder `runs` times; keeps the best time and
// checks the file left by the first run.
Timing measure(const QString& scratch, const QString& fileName, const QByteArray& original,
               int runs, const std::function<bool(const QString& into)>& extract) {
    Timing timing;
    for (int r = 0; r < runs; ++r) {
        const QString into = scratch + QStringLiteral("/out");
        QDir(into).removeRecursively();
        QDir().mkpath(into);
        QElapsedTimer timer;
        timer.start();
        if (!extract(into))
            return {};
        const double seconds = timer.nsecsElapsed() / 1e9;
        timing.seconds = r == 0 ? seconds : std::min(timing.seconds, seconds);
        if (r == 0)
            timing.same = readAll(into + QLatin1Char('/') + fileName) == original;
    }
    QDir(scratch + QStringLiteral("/out")).removeRecursively();
    return timing;
}

std::function<bool(const QString&)> tool(const QString& program,
                                         std::function<QStringList(const QString&)> args) {
    if (QStandardPaths::findExecutable(program).isEmpty())
        return [](const QString&) { return false; };
    return [program, args](const QString& into) {
        QProcess process;
        process.setWorkingDirectory(into);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, args(into));
        return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
}

QString cell(const Timing& t) {
    if (t.seconds < 0)
        return QStringLiteral("-");
    return QString::number(t.seconds, 'f', 3) + (t.same ? QString() : QStringLiteral(" WRONG"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ensureUtf8Locale();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString corpus = buildCorpus(dir.path());

    const std::pair<const char*, QString> inputs[] = {
        {"bash", QStringLiteral("/usr/bin/bash")},
        {"10 MiB text", corpus},
    };
    const LzhMethod methods[] = {LzhMethod::Lh5, LzhMethod::Lh6, LzhMethod::Lh7};

    std::printf("| input | method | archive (bytes) | ours (s, best of %d) | ours MB/s | lhasa x | "
                "bsdtar -xf | 7zz x |\n",
                runs);
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const auto& [label, path] : inputs) {
        const QByteArray original = readAll(path);
        if (original.isEmpty()) {
            std::printf("| %s | cannot read %s |\n", label, qPrintable(path));
            continue;
        }
        const QString fileName = QFileInfo(path).fileName();
        for (const LzhMethod method : methods) {
            const QString archive = dir.path() + QStringLiteral("/in.lzh");
            QFile::remove(archive);
            const LzhWriteResult written =
                writeLzh(QFile::encodeName(archive), {{QFile::encodeName(path), fileName}}, method);
            if (!written.ok) {
                std::printf("| %s | %s | %s |\n", label, lzhMethodId(method).constData(),
                            qPrintable(written.error));
                continue;
            }
            const Timing ours =
                measure(dir.path(), fileName, original, runs, [&](const QString& into) {
                    ExtractOptions options;
                    options.sameName = SameName::Replace;
                    return ArchiveExtractor(archive, into, options).run().ok();
                });
            const Timing lhasa = measure(dir.path(), fileName, original, runs,
                                         tool(QStringLiteral("lhasa"), [&](const QString&) {
                                             return QStringList{QStringLiteral("x"), archive};
                                         }));
            const Timing bsdtar = measure(
                dir.path(), fileName, original, runs,
                tool(QStringLiteral("bsdtar"), [&](const QString& into) {
                    return QStringList{QStringLiteral("-xf"), archive, QStringLiteral("-C"), into};
                }));
            const Timing sevenZip = measure(
                dir.path(), fileName, original, runs,
                tool(QStringLiteral("7zz"), [&](const QString& into) {
                    return QStringList{QStringLiteral("x"), QStringLiteral("-y"),
                                       QStringLiteral("-bd"), QStringLiteral("-o") + into, archive};
                }));
            std::printf("| %s (%lld) | %s | %lld | %s | %.1f | %s | %s | %s |\n", label,
                        static_cast<long long>(original.size()), lzhMethodId(method).constData(),
                        static_cast<long long>(written.bytesOut), qPrintable(cell(ours)),
                        ours.seconds > 0 ? original.size() / ours.seconds / 1e6 : 0.0,
                        qPrintable(cell(lhasa)), qPrintable(cell(bsdtar)),
                        qPrintable(cell(sevenZip)));
        }
    }
    return 0;
}
