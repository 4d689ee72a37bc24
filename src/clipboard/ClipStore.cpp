#include "ClipStore.h"

#include "DataPaths.h"
#include "PrivateFiles.h"
#include "RecordFile.h"
#include "TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zentalo {

namespace {

constexpr QLatin1StringView kText{"DAT"};
constexpr QLatin1StringView kStamp{"TIM"};
constexpr QLatin1StringView kSource{"NAM"};
// The journal of a save in progress, and the marker that makes it complete.
constexpr QLatin1StringView kJournal{".saving"};
constexpr QLatin1StringView kMarker{"complete"};
constexpr QLatin1StringView kMarkerDraft{"complete.new"};

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString readFailure(const QString& folder, const QString& reason) {
    return QStringLiteral("クリップボード履歴のフォルダを読めません: %1\n%2").arg(folder, reason);
}

QString writeFailure(const QString& folder, const QString& reason) {
    return QStringLiteral("クリップボード履歴のフォルダに書き込めません: %1\n%2")
        .arg(folder, reason);
}

bool isStoreName(const QString& name) {
    return name.endsWith(QLatin1StringView(".DAT"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1StringView(".TIM"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1StringView(".NAM"), Qt::CaseInsensitive);
}

QString join(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

// The plain files of `folder`; false with the reason when it cannot be read.
bool listFiles(const QString& folder, QStringList* names, QString* reason) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        *reason = lastError();
        return false;
    }
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name != u"." && name != u".." && QFileInfo(join(folder, name)).isFile())
            names->append(name);
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        errno = readError;
        *reason = lastError();
        return false;
    }
    return true;
}

// Holds the folder's lock for the life of the object, so that the program
// and a command line reading the store never see each other's half-done work.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd < 0) {
            m_reason = lastError();
            return;
        }
        int rc;
        do {
            rc = ::flock(m_fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            m_reason = lastError();
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return m_fd >= 0; }
    const QString& reason() const { return m_reason; }

private:
    int m_fd;
    QString m_reason;
};

// Writes a new file; with `sync` it is on the disk before this returns.
bool writeFile(const QString& path, const QByteArray& bytes, bool sync, QString* reason) {
    const int fd = privatefiles::openFile(path, O_WRONLY | O_TRUNC);
    if (fd < 0) {
        *reason = lastError();
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *reason = n < 0 ? lastError() : QString::fromLocal8Bit(std::strerror(ENOSPC));
            ::close(fd);
            return false;
        }
        done += n;
    }
    if (sync && ::fsync(fd) != 0) {
        *reason = lastError();
        ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// Puts everything written to the file system of `folder` on the disk: one
// call for the hundreds of files of a set instead of one wait per file.
bool syncFileSystem(const QString& folder, QString* reason) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *reason = lastError();
        return false;
    }
    const bool ok = ::syncfs(fd) == 0;
    if (!ok)
        *reason = lastError();
    ::close(fd);
    return ok;
}

bool removeFile(const QString& path, QString* reason) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    *reason = lastError();
    return false;
}

// Removes the journal folder and what is in it.
bool dropJournal(const QString& journal, QString* reason) {
    QStringList names;
    if (!listFiles(journal, &names, reason))
        return errno == ENOENT;
    for (const QString& name : std::as_const(names)) {
        if (!removeFile(join(journal, name), reason))
            return false;
    }
    if (::rmdir(QFile::encodeName(journal).constData()) != 0 && errno != ENOENT) {
        *reason = lastError();
        return false;
    }
    return true;
}

// Moves a complete journal's files into place and removes every history
// file that is not part of the new set. Safe to repeat after a kill at any
// point: what was moved already is simply no longer in the journal.
bool rollForward(const QString& folder, const QString& journal, const QStringList& newSet,
                 const std::function<void()>& afterStep, QString* reason) {
    auto step = [&] {
        if (afterStep)
            afterStep();
    };
    QStringList inJournal;
    if (!listFiles(journal, &inJournal, reason))
        return false;
    const QSet<QString> waiting(inJournal.cbegin(), inJournal.cend());
    const QSet<QString> keep(newSet.cbegin(), newSet.cend());
    // The old files go first, those the new set replaces too: a rename over
    // an existing file makes the file system flush it there and then, which
    // costs a wait per file. A file of the new set that was moved already is
    // no longer in the journal and stays.
    QStringList present;
    if (!listFiles(folder, &present, reason))
        return false;
    for (const QString& name : std::as_const(present)) {
        if (isStoreName(name) && (!keep.contains(name) || waiting.contains(name))) {
            if (!removeFile(join(folder, name), reason))
                return false;
            step();
        }
    }
    for (const QString& name : newSet) {
        if (!waiting.contains(name))
            continue;
        if (::rename(QFile::encodeName(join(journal, name)).constData(),
                     QFile::encodeName(join(folder, name)).constData()) != 0) {
            *reason = lastError();
            return false;
        }
        step();
    }
    // The moves must be lasting before the journal that repeats them goes.
    if (!recordfile::syncFolder(folder, reason))
        return false;
    if (!dropJournal(journal, reason))
        return false;
    (void)recordfile::syncFolder(folder, reason);
    return true;
}

// Finishes or discards the journal a killed save left behind.
bool recover(const QString& folder, QString* reason) {
    const QString journal = join(folder, kJournal);
    if (!QFileInfo::exists(journal))
        return true;
    QFile marker(join(journal, kMarker));
    if (!marker.open(QIODevice::ReadOnly))
        return dropJournal(journal, reason); // never completed: the old set stands
    const QByteArray listed = marker.readAll();
    QStringList newSet;
    for (const QByteArray& line : listed.split('\n')) {
        if (!line.isEmpty())
            newSet.append(QString::fromUtf8(line));
    }
    return rollForward(folder, journal, newSet, {}, reason);
}

// The text of a history file: UTF-8 taken whole (a leading U+FEFF is part of
// the text), anything else as the legacy code page; cut at its first NUL as
// the history always did.
QString decodeFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = TextFiles::decode(bytes);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

} // namespace

ClipStore::ClipStore(const QString& programDir)
    : m_programDir(programDir.isEmpty() ? paths::ProgramDir() : programDir) {}

QString ClipStore::folder() const {
    return paths::resolveNoCase(m_programDir, QString::fromUtf16(paths::kClipFolder));
}

QString ClipStore::fileName(int n, QLatin1StringView extension) {
    return QStringLiteral("DATA_%1.%2").arg(n).arg(extension);
}

ClipLoad ClipStore::load(int limit) const {
    ClipLoad out;
    const QString dir = QDir::cleanPath(folder());
    const QFileInfo info(dir);
    if (!info.exists())
        return out;
    if (!info.isDir()) {
        out.error = readFailure(dir, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
        return out;
    }
    FolderLock lock(dir);
    if (!lock.held()) {
        out.error = readFailure(dir, lock.reason());
        return out;
    }
    QString reason;
    if (!recover(dir, &reason)) {
        out.error = writeFailure(dir, reason);
        return out;
    }
    QStringList names;
    if (!listFiles(dir, &names, &reason)) {
        out.error = readFailure(dir, reason);
        return out;
    }
    // Every spelling of a name leads to one file; the one the program writes
    // wins over other spellings.
    QHash<QString, QString> byLowerName;
    for (const QString& name : std::as_const(names)) {
        if (!isStoreName(name))
            continue;
        const QString lower = name.toLower();
        if (!byLowerName.contains(lower) || name == name.toUpper())
            byLowerName.insert(lower, name);
    }
    auto read = [&](int n, QLatin1StringView ext, QString* text) -> bool {
        const QString found = byLowerName.value(fileName(n, ext).toLower());
        if (found.isEmpty())
            return false;
        QFile file(join(dir, found));
        if (!file.open(QIODevice::ReadOnly)) {
            if (out.error.isEmpty())
                out.error = readFailure(dir, file.errorString());
            return false;
        }
        *text = decodeFile(file.readAll());
        return true;
    };
    for (int n = 1; n <= limit; ++n) {
        ClipEntry entry;
        const bool hasText = read(n, kText, &entry.text);
        const bool hasStamp = read(n, kStamp, &entry.stamp);
        const bool hasSource = read(n, kSource, &entry.source);
        if (hasText != hasStamp || hasText != hasSource)
            out.incomplete.append(n);
        // A text that is empty (or starts with NUL) is no entry: an empty
        // text marks a free place in the history.
        if (hasText && !entry.text.isEmpty())
            out.entries.append(entry);
    }
    return out;
}

QString ClipStore::save(const QList<ClipEntry>& entries,
                        const std::function<void()>& afterStep) const {
    const QString dir = QDir::cleanPath(folder());
    if (!privatefiles::makeFolder(dir))
        return writeFailure(dir, lastError());
    FolderLock lock(dir);
    if (!lock.held())
        return writeFailure(dir, lock.reason());
    QString reason;
    // A complete journal of an earlier save goes into place first: dropping
    // it half moved would leave a mix of two sets.
    if (!recover(dir, &reason))
        return writeFailure(dir, reason);

    const QString journal = join(dir, kJournal);
    if (!privatefiles::makeFolder(journal))
        return writeFailure(dir, lastError());
    auto step = [&] {
        if (afterStep)
            afterStep();
    };
    QStringList newSet;
    QByteArray listing;
    auto write = [&](int n, QLatin1StringView ext, const QString& text) {
        const QString name = fileName(n, ext);
        newSet.append(name);
        listing += name.toUtf8() + '\n';
        const bool ok = writeFile(join(journal, name), text.toUtf8(), false, &reason);
        step();
        return ok;
    };
    bool ok = true;
    for (qsizetype i = 0; ok && i < entries.size(); ++i) {
        const ClipEntry& e = entries[i];
        const int n = int(i) + 1;
        ok = write(n, kText, e.text) && write(n, kStamp, e.stamp) && write(n, kSource, e.source);
    }
    // Once the files are on the disk, the marker, itself whole before it
    // gets its name, is what makes them the new set.
    ok = ok && syncFileSystem(journal, &reason) &&
         writeFile(join(journal, kMarkerDraft), listing, true, &reason);
    if (ok) {
        step();
        ok = ::rename(QFile::encodeName(join(journal, kMarkerDraft)).constData(),
                      QFile::encodeName(join(journal, kMarker)).constData()) == 0;
        if (!ok)
            reason = lastError();
    }
    ok = ok && recordfile::syncFolder(journal, &reason);
    if (!ok) {
        QString ignored;
        (void)dropJournal(journal, &ignored);
        return writeFailure(dir, reason);
    }
    step();
    if (!rollForward(dir, journal, newSet, afterStep, &reason))
        return writeFailure(dir, reason);
    return QString();
}

QString ClipStore::clear() const {
    return save({});
}

} // namespace zentalo
