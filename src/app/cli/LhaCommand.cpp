// zentalo lha l|t|x: LZH (and ZIP) archives listed, tested and extracted by
// the same reader and the same guarded extraction as the drop action.

#include "ArchiveReader.h"
#include "BytePaths.h"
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

} // namespace zentalo::cli
