// Copying 1 GB in 1000 files with the file-operation engine, side by side
// with `cp -r` in the same run: within one file system, and onto /dev/shm
// when that is another one. While the engine copies, a 10 ms timer on the
// calling thread measures how late the event loop answers, which is what
// the clock window would feel. The engine copies the folder, and then its
// files dropped one by one, as a selection in a file manager is dropped.
//
// Usage: bench_fileoperations [work folder] [megabytes]
// (default: the temporary folder, 1000 MB; less when /dev/shm lacks room).
#include "FileOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using namespace zentalo;

namespace {

constexpr int kFiles = 1000;

void makeSource(const QString& folder, qint64 totalBytes) {
    QDir().mkpath(folder);
    const qint64 each = totalBytes / kFiles;
    std::vector<char> block(static_cast<size_t>(each));
    for (int i = 0; i < kFiles; ++i) {
        for (size_t j = 0; j < block.size(); j += 4096)
            block[j] = char(i + j / 4096); // distinct pages, no sparse files
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/f%1.bin").arg(i));
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, block.data(), block.size()) != ssize_t(block.size())) {
            std::fprintf(stderr, "cannot write %s\n", path.constData());
            std::exit(1);
        }
        close(fd);
    }
    sync();
}

double timeCp(const QString& source, const QString& target, bool withSync) {
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), source, target});
    if (withSync)
        sync();
    return timer.nsecsElapsed() / 1e9;
}

struct EngineRun {
    double seconds = 0;
    qint64 worstDelayMs = 0;
};

// The files of `source` one by one, as a file manager drops a selection.
QList<QByteArray> filesOf(const QString& source) {
    QList<QByteArray> files;
    const QStringList names = QDir(source).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        files << QFile::encodeName(source + QLatin1Char('/') + name);
    return files;
}

EngineRun timeEngine(const QList<QByteArray>& sources, const QString& destination) {
    QDir().mkpath(destination);
    FileOperations ops;
    QEventLoop loop;
    QObject::connect(&ops, &FileOperations::finished, &loop, &QEventLoop::quit);
    EngineRun run;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.worstDelayMs = std::max(run.worstDelayMs, sinceTick.restart() - 10);
    });
    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    tick.start();
    FileOpRequest request;
    request.kind = FileOpKind::Copy;
    request.sources = sources;
    request.destination = QFile::encodeName(destination);
    ops.start(request);
    loop.exec();
    run.seconds = timer.nsecsElapsed() / 1e9;
    return run;
}

void compare(const char* label, const QString& source, const QString& targetRoot) {
    std::printf("\n%s: %s -> %s\n", label, qPrintable(source), qPrintable(targetRoot));
    // Alternate so that neither side always runs on a warmer cache.
    for (int round = 1; round <= 2; ++round) {
        const QString cpTarget = targetRoot + QStringLiteral("/cp-copy");
        const double cp = timeCp(source, cpTarget, false);
        QDir(cpTarget).removeRecursively();
        const double cpSync = timeCp(source, cpTarget, true);
        QDir(cpTarget).removeRecursively();
        sync();
        const QString ours = targetRoot + QStringLiteral("/engine");
        const EngineRun run = timeEngine({QFile::encodeName(source)}, ours);
        QDir(ours).removeRecursively();
        sync();
        const EngineRun items = timeEngine(filesOf(source), ours);
        QDir(ours).removeRecursively();
        sync();
        std::printf("  round %d: cp -r %.2f s, cp -r + sync %.2f s, engine %.2f s "
                    "(%.2f x cp, %.2f x cp+sync), worst event-loop delay %lld ms\n",
                    round, cp, cpSync, run.seconds, run.seconds / cp, run.seconds / cpSync,
                    static_cast<long long>(run.worstDelayMs));
        std::printf("           the %d files dropped one by one: engine %.2f s (%.2f x cp+sync), "
                    "worst event-loop delay %lld ms\n",
                    kFiles, items.seconds, items.seconds / cpSync,
                    static_cast<long long>(items.worstDelayMs));
    }
}

qint64 freeBytes(const QString& folder) {
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return 0;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString base = args.size() > 1 ? args[1] : QDir::tempPath();
    qint64 megabytes = args.size() > 2 ? args[2].toLongLong() : 1000;

    const QString work = base + QStringLiteral("/zentalo-bench-fileops");
    const QString source = work + QStringLiteral("/source");
    QDir(work).removeRecursively();

    struct stat here {
    }, shm{};
    stat(QFile::encodeName(base).constData(), &here);
    const bool shmApart = stat("/dev/shm", &shm) == 0 && shm.st_dev != here.st_dev;
    // The copy onto /dev/shm needs room for two copies there (cp's and ours
    // in turn, one at a time) and RAM besides.
    if (shmApart && freeBytes(QStringLiteral("/dev/shm")) < 2 * megabytes * 1000000) {
        megabytes = 200;
        std::printf("/dev/shm has little room: 200 MB instead\n");
    }
    std::printf("%d files, %lld MB in all\n", kFiles, static_cast<long long>(megabytes));
    makeSource(source, megabytes * 1000000);

    compare("same file system", source, work);
    if (shmApart) {
        const QString shmWork = QStringLiteral("/dev/shm/zentalo-bench-fileops");
        QDir().mkpath(shmWork);
        compare("onto /dev/shm", source, shmWork);
        QDir(shmWork).removeRecursively();
    } else {
        std::printf("\n/dev/shm is not another file system here: no copy across\n");
    }
    QDir(work).removeRecursively();
    return 0;
}
