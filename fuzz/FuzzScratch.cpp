/*
 * Gives each fuzzing process one temporary folder, made by mkdtemp on the first call to
 * scratchFolder and removed at normal exit. It also holds small helpers to write and read whole
 * files and to list a folder's contents.
 */
#include "FuzzScratch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdlib>

namespace zentalo::fuzz {

namespace {

QString makeFolder() {
    // mkdtemp swaps the XXXXXX for unique characters in place, and the process aborts if no folder
    // can be made.
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/zentalo-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return QFile::decodeName(pattern);
}

} // namespace

const QString& scratchFolder() {
    static const QString folder = [] {
        const QString made = makeFolder();
        // The handler is registered inside the static initialiser, so only once. std::abort skips
        // it, which leaves the folder of a failed input on disk.
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return made;
    }();
    return folder;
}

bool writeFile(const QString& path, const char* data, size_t size) {
    QFile file(path);
    // True only when the file opened, was truncated and took all size bytes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(data, qint64(size)) == qint64(size);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesBelow(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    // Sorting makes list comparisons independent of the order the directory iterator finds entries
    // in.
    out.sort();
    return out;
}

} // namespace zentalo::fuzz
