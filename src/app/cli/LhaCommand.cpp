// zentalo lha a|l|t|x: LZH archives packed by the program's own writer, and
// LZH (and ZIP) archives listed, tested and extracted by the same reader and
// the same guarded extraction as the drop actions.

#include "ArchiveReader.h"
#include "BytePaths.h"
#include "LzhWriter.h"
#include "OutputEscaping.h"
#include "Subcommand.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zentalo::cli {

namespace {

using archiver::ArchiveReader;

// The archive, or a message naming why it cannot be read at all.
bool readable(const Invocation& call, const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        call.err << QStringLiteral("%1: %2\n").arg(path, bytepaths::errorText(errno));
        return false;
    }
    ::close(fd);
    if (ArchiveReader(path).format() == archiver::ArchiveFormat::Unknown) {
        call.err << QStringLiteral("%1: LZH 書庫でも ZIP 書庫でもありません\n").arg(path);
        return false;
    }
    return true;
}

QString sizeText(qint64 size) {
    return size < 0 ? QStringLiteral("-") : QString::number(size);
}

} // namespace

// One line per entry: name, size, packed size, method, time (local).
int listArchive(const Invocation& call) {
    const QString path = call.operands.at(0);
    if (!readable(call, path))
        return kFailure;
    const archiver::ArchiveListing listing = ArchiveReader(path).list();
    for (const archiver::ArchiveEntry& entry : listing.entries) {
        const QString time = entry.mtime.isValid()
                                 ? entry.mtime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : QStringLiteral("-");
        call.out << escapeField(entry.name) << '\t' << sizeText(entry.size) << '\t'
                 << sizeText(entry.packedSize) << '\t' << escapeField(entry.method) << '\t' << time
                 << '\n';
    }
    if (!listing.error.isEmpty()) {
        call.err << QStringLiteral("%1: %2\n").arg(path, listing.error);
        return kFailure;
    }
    return kSuccess;
}

int testArchive(const Invocation& call) {
    const QString path = call.operands.at(0);
    if (!readable(call, path))
        return kFailure;
    const QStringList faults = ArchiveReader(path).test();
    for (const QString& fault : faults)
        call.err << QStringLiteral("%1: %2\n").arg(path, fault);
    if (!faults.isEmpty())
        return kFailure;
    call.out << QStringLiteral("%1: OK\n").arg(path);
    return kSuccess;
}

// Files of the same name are replaced; whatever is refused or fails is
// named on stderr and makes the exit status 1.
int extractArchive(const Invocation& call) {
    const QString path = call.operands.at(0);
    const QString destination =
        call.operands.size() > 1 ? call.operands.at(1) : QDir::currentPath();
    if (!readable(call, path))
        return kFailure;
    archiver::ExtractOptions options;
    options.sameName = archiver::SameName::Replace;
    const archiver::ExtractResult result =
        archiver::ArchiveExtractor(path, destination, options).run();
    for (const QString& extracted : result.extracted)
        call.out << escapeField(extracted) << '\n';
    for (const archiver::ExtractProblem& problem : result.skipped + result.failures)
        call.err << QStringLiteral("%1: %2\n").arg(escapeField(problem.path), problem.reason);
    if (!result.error.isEmpty())
        call.err << QStringLiteral("%1: %2\n").arg(path, result.error);
    return result.ok() ? kSuccess : kFailure;
}

// Folders go in with everything below them, named from their own name
// down; files by their name. The archive appears only once it is whole.
int addArchive(const Invocation& call) {
    QStringList args = call.operands;
    archiver::LzhMethod method = archiver::LzhMethod::Lh5;
    if (!args.isEmpty() && args.first() == QLatin1String("-m")) {
        const QString name = args.size() > 1 ? args.at(1) : QString();
        if (name == QLatin1String("lh5"))
            method = archiver::LzhMethod::Lh5;
        else if (name == QLatin1String("lh6"))
            method = archiver::LzhMethod::Lh6;
        else if (name == QLatin1String("lh7"))
            method = archiver::LzhMethod::Lh7;
        else {
            call.err << QStringLiteral("-m の後には lh5, lh6, lh7 のどれかを指定して下さい\n");
            return kUsage;
        }
        args.remove(0, 2);
    }
    if (args.size() < 2) {
        call.err << QStringLiteral("使い方: zentalo lha a [-m lh5|lh6|lh7] ARCHIVE PATH...\n");
        return kUsage;
    }
    QList<archiver::LzhItem> items;
    for (qsizetype i = 1; i < args.size(); ++i)
        items += archiver::collectLzhItems(QFile::encodeName(args.at(i)));
    const archiver::LzhWriteResult result =
        archiver::writeLzh(QFile::encodeName(args.first()), items, method);
    if (!result.ok) {
        call.err << result.error << '\n';
        return kFailure;
    }
    call.out << QStringLiteral("%1: %2 files, %3 -> %4 bytes\n")
                    .arg(args.first())
                    .arg(result.files)
                    .arg(result.bytesIn)
                    .arg(result.bytesOut);
    return kSuccess;
}

} // namespace zentalo::cli
