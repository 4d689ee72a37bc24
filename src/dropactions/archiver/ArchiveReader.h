#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Reading LZH and ZIP archives through libarchive, and extracting them into
// a folder without ever writing outside it. Every entry name is checked here:
// the library's own guards miss drive letters, leading separators and links.
namespace zentalo::archiver {

// libarchive converts names through the C library's multibyte functions,
// which fail under a locale that is not UTF-8; this switches LC_CTYPE to
// C.UTF-8 then. The reader calls it itself; a program that reads archives
// on other threads calls it once on its main thread first, as setlocale is
// not safe beside other threads.
void ensureUtf8Locale();

enum class ArchiveFormat { Unknown, Lzh, Zip };

enum class EntryKind { File, Folder, Symlink, Other };

struct ArchiveEntry {
    QString name;           // as stored, decoded; "\" and "/" both possible
    qint64 size = -1;       // -1: the archive does not say
    qint64 packedSize = -1; // -1: not known
    QString method;         // "-lh5-", "Deflate", ...
    QDateTime mtime;        // invalid when the archive has none
    EntryKind kind = EntryKind::File;
    bool encrypted = false;
    int permissions = 0644; // as stored; the extraction masks it
    QString linkTarget;     // symbolic links only
};

struct ArchiveListing {
    QList<ArchiveEntry> entries;
    QString error; // empty when the whole archive could be read
};

class ArchiveReader {
public:
    explicit ArchiveReader(QString path);

    // By content, not by the file's extension.
    ArchiveFormat format() const { return format_; }

    ArchiveListing list() const;
    // Reads every entry's data. One line per fault (CRC errors, damage,
    // encryption), each naming the entry; empty when the archive is sound.
    QStringList test() const;

    // A parsable first member header: what callers take as "a valid LZH
    // archive" before handing it on.
    static bool isLzh(const QString& path);

private:
    QString path_;
    ArchiveFormat format_ = ArchiveFormat::Unknown;
};

enum class SameName { Ask, Replace };
enum class SameNameAnswer { Replace, ReplaceAll, Skip, Cancel };

struct ExtractOptions {
    SameName sameName = SameName::Ask;
    // Asked with the entry's path below the destination when a file of that
    // name is there already (also one written earlier from the same archive).
    std::function<SameNameAnswer(const QString& path)> ask;
    // Polled between entries and between blocks of data; true stops.
    std::function<bool()> cancelled;
};

struct ExtractProblem {
    QString path; // the entry's name, or its path below the destination
    QString reason;
};

struct ExtractResult {
    QStringList extracted;         // paths below the destination
    QList<ExtractProblem> skipped; // by the user's answer, or refused as unsafe
    QList<ExtractProblem> failures;
    QString error; // the archive as a whole: unreadable, no room, damaged
    bool cancelled = false;
    // Whether anything the archive holds was refused for safety.
    bool refusedAny = false;

    bool ok() const { return error.isEmpty() && failures.isEmpty() && !cancelled && !refusedAny; }
};

class ArchiveExtractor {
public:
    ArchiveExtractor(QString archive, QString destination, ExtractOptions options = {});
    // The destination folder is made when missing.
    ExtractResult run();

private:
    QString archive_;
    QString destination_;
    ExtractOptions options_;
};

// The checked form of an entry name: its path components below the
// destination, or empty with `reason` set when the name must not be used.
// "\" separates like "/", leading separators and "." or empty components are
// dropped; "..", drive letters and names left empty are refused.
QStringList safeComponents(const QString& name, QString* reason);

} // namespace zentalo::archiver
