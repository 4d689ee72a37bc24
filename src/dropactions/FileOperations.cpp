#include "FileOperations.h"

#include "BytePaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <iterator>
#include <optional>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zentalo {

using namespace bytepaths;

namespace {

// Large steps keep the copy in the kernel; between two steps the worker
// looks at the cancel flag and tells the window how far it got.
constexpr qint64 kStep = qint64(8) << 20;
constexpr qint64 kProgressEveryMs = 50;
constexpr qsizetype kNameMax = 255;
// Finished files wait in a batch before they are put on the disk and
// renamed: one syncfs for the batch costs one flush of the disk's cache,
// where an fsync per file costs one each (about 5 ms, so a thousand small
// files would take five seconds longer than cp). While the disk takes one
// batch, the worker copies the next: the flush of a batch runs on a thread
// of its own, and its files are renamed into place when the next batch is
// full or the whole drop is in. A copy goes on to the next dropped item
// while the last one's files wait in the batch (a selection of a thousand
// files would otherwise cost a thousand flushes); an item is only counted
// done once its files are in place. A move still flushes each item before
// it deletes the item's source.
constexpr qsizetype kBatchFiles = 128;
constexpr qint64 kBatchBytes = qint64(128) << 20;

const char* const kIntoItself =
    "フォルダをそれ自身の中やそのサブフォルダの中へコピー・移動することはできません。";
const char* const kOntoItself = "元の場所と同じ場所へはコピー・移動できません。";
const char* const kSizeDiffers = "コピーしたファイルのサイズが元のファイルと一致しません。";
const char* const kUnsupported = "この種類のファイル（デバイスなど）はコピーできません。";
const char* const kSourceKept = "移動先にコピーしましたが、移動元を削除できませんでした: ";

enum class Outcome { Done, Failed, Skipped, Cancelled };

// The errors that say the destination takes nothing more: going on with the
// next file would only fail again.
bool destinationFull(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS;
}

bool exists(const QByteArray& path, struct stat* st = nullptr) {
    struct stat local {};
    return lstat(path.constData(), st ? st : &local) == 0;
}

// rename(2) that never replaces what is there; file systems without the
// flag get a hard link and an unlink, which cannot replace either.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (link(from.constData(), to.constData()) != 0)
        return -1;
    unlink(from.constData());
    return 0;
}

struct Count {
    qint64 files = 0;
    qint64 bytes = 0;
};

// Counting a big tree takes a while too, so a cancel stops it.
Count countTree(const QByteArray& path, const std::atomic<bool>& cancel) {
    Count count;
    if (cancel.load())
        return count;
    struct stat st {};
    if (lstat(path.constData(), &st) != 0)
        return count;
    if (!S_ISDIR(st.st_mode)) {
        count.files = 1;
        count.bytes = S_ISREG(st.st_mode) ? st.st_size : 0;
        return count;
    }
    DIR* dir = opendir(path.constData());
    if (!dir)
        return count;
    while (dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const Count inner = countTree(join(path, name), cancel);
        count.files += inner.files;
        count.bytes += inner.bytes;
    }
    closedir(dir);
    return count;
}

QList<QByteArray> entriesOf(const QByteArray& folder, int* error) {
    QList<QByteArray> names;
    DIR* dir = opendir(folder.constData());
    if (!dir) {
        *error = errno;
        return names;
    }
    while (dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    closedir(dir);
    *error = 0;
    return names;
}

} // namespace

QString FileOpFailure::message() const {
    return QFile::decodeName(path) + QStringLiteral(": ") + reason;
}

QString FileOpResult::summary(FileOpKind kind) const {
    QStringList lines;
    const QString verb =
        kind == FileOpKind::Copy ? QStringLiteral("コピー") : QStringLiteral("移動");
    lines << QStringLiteral("%1しました: %2 件").arg(verb).arg(done.size());
    if (!failed.isEmpty())
        lines << QStringLiteral("失敗しました: %1 件").arg(failed.size());
    if (!skipped.isEmpty())
        lines << QStringLiteral("スキップしました: %1 件").arg(skipped.size());
    if (!notDone.isEmpty())
        lines << QStringLiteral("%1していません: %2 件").arg(verb).arg(notDone.size());
    if (cancelled)
        lines << QStringLiteral("中止しました。");
    for (const FileOpFailure& failure : failed)
        lines << failure.message();
    return lines.join(QLatin1Char('\n'));
}

// The work itself, on the worker thread. One object per operation.
class FileCopier {
public:
    FileCopier(FileOperations& owner, const FileOpRequest& request)
        : m_owner(owner)
        , m_request(request) {}
    // Every item ends placed or taken back; nothing may wait here, but if
    // it did, its temporary files would not outlive the operation.
    ~FileCopier() { discardPending(); }

    FileOpResult run();

private:
    Outcome doItem(const QByteArray& source);
    Outcome moveByRename(const QByteArray& source, const struct stat& st, const QByteArray& target,
                         bool targetExists);
    Outcome copyEntry(const QByteArray& source, const struct stat& st, const QByteArray& target,
                      bool targetExists);
    Outcome copyFolder(const QByteArray& source, const struct stat& st, const QByteArray& target,
                       bool targetExists);
    Outcome copyFile(const QByteArray& source, const struct stat& st, const QByteArray& target,
                     bool replace);
    Outcome copyLink(const QByteArray& source, const struct stat& st, const QByteArray& target,
                     bool replace);
    // Renames a waiting file into place; `item` is the dropped item it
    // belongs to, which may be one that has ended already.
    Outcome place(const QByteArray& temporary, const QByteArray& target, bool replace,
                  qsizetype item);
    // Decides about a same-named target inside a folder being copied or
    // merged: Done means go on (replace), Skipped leave this one out.
    Outcome resolveInner(const QByteArray& source, const struct stat& st, QByteArray* target);
    SameNameAnswer ask(const QByteArray& source, const QByteArray& existing, bool folder);
    QByteArray freeNumberedName(const QByteArray& target, bool folder) const;
    QByteArray temporaryName(const QByteArray& folder) const;

    void fail(const QByteArray& path, int error);
    void fail(const QByteArray& path, const QString& reason);
    bool cancelled() const { return m_owner.m_cancel.load(); }
    void advance(qint64 files, qint64 bytes, bool force = false);
    void rollBack();
    // A whole file under its temporary name, waiting for the batch's flush;
    // or a folder whose rights and times are set once its contents are in.
    struct Pending {
        int fd = -1;
        QByteArray temporary;
        QByteArray target;
        QByteArray source;
        bool replace = false;
        bool folder = false;
        qsizetype item = -1; // the dropped item it belongs to
        dev_t device = 0;
        struct stat st {};
    };
    // The result of flushing a batch: the errno of each device's syncfs.
    using Synced = std::vector<std::pair<dev_t, int>>;
    struct InFlight {
        std::vector<Pending> batch;
        std::future<Synced> synced;
    };
    void queue(Pending pending, qint64 bytes);
    // Puts the waiting files on the disk and renames them into place; with
    // `wait` false the flush goes on in the background while the worker
    // copies on (the batch before it is placed first).
    void flushPending(bool wait = true);
    void finishInFlight();
    void placeBatch(std::vector<Pending>& batch, const Synced& synced);
    void discardPending();
    // Before the item in hand is taken back: what earlier items left
    // waiting goes into place, as those items are whole.
    void placeEarlierItems();
    // A file of an item that had ended failed or was left out when its
    // batch was placed: the item is not done after all.
    void lateFailure(qsizetype item, bool listed);
    void finishFolder(const Pending& folder);
    void removeMovedSources(const QByteArray& source);

    FileOperations& m_owner;
    FileOpRequest m_request;
    FileOpResult m_result;
    FileOpProgress m_progress;
    QElapsedTimer m_sinceProgress;
    QByteArray m_destination;
    QByteArray m_realDestination;
    bool m_replaceAll = false;
    bool m_full = false;
    qsizetype m_itemFailures = 0;
    // What the item in hand has created in the destination (taken back out on
    // a cancel), and the sources it copied (deleted after a whole move).
    QList<QByteArray> m_created;
    QList<QByteArray> m_copiedSources;
    QList<QByteArray> m_copiedSourceFolders;
    std::vector<Pending> m_pending;
    std::optional<InFlight> m_inFlight;
    qsizetype m_item = -1; // the dropped item in hand
    // The names copies of ended items will take once their batch is placed:
    // a later item must not pick one of them as a free name.
    QSet<QByteArray> m_waitingTargets;
    QSet<qsizetype> m_lateFailed;  // their failures are listed
    QSet<qsizetype> m_lateNotDone; // left out without a message (a full disk)
    qsizetype m_pendingFiles = 0;
    qint64 m_pendingBytes = 0;
};

FileOpResult FileCopier::run() {
    m_destination = withoutTrailingSlashes(m_request.destination);
    struct stat st {};
    int destinationError = 0;
    if (m_destination.isEmpty())
        destinationError = ENOENT;
    else if (stat(m_destination.constData(), &st) != 0)
        destinationError = errno;
    else if (!S_ISDIR(st.st_mode))
        destinationError = ENOTDIR;
    if (destinationError != 0) {
        fail(m_destination, destinationError);
        m_result.notDone = m_request.sources;
        return m_result;
    }
    m_realDestination = resolved(m_destination);

    QList<Count> counts;
    for (const QByteArray& source : m_request.sources) {
        counts.append(countTree(withoutTrailingSlashes(source), m_owner.m_cancel));
        m_progress.filesTotal += counts.last().files;
        m_progress.bytesTotal += counts.last().bytes;
    }
    m_sinceProgress.start();
    advance(0, 0, true);

    for (qsizetype i = 0; i < m_request.sources.size(); ++i) {
        const QByteArray& source = m_request.sources[i];
        if (cancelled() || m_full) {
            m_result.notDone.append(source);
            continue;
        }
        const qint64 filesBefore = m_progress.filesDone;
        const qint64 bytesBefore = m_progress.bytesDone;
        m_item = i;
        switch (doItem(source)) {
        case Outcome::Done:
            m_result.done.append(source);
            break;
        case Outcome::Skipped:
            m_result.skipped.append(source);
            break;
        case Outcome::Cancelled:
            m_result.notDone.append(source);
            break;
        case Outcome::Failed:
            break;
        }
        // Whatever happened to the item, the count moves past all of it.
        m_progress.filesDone = filesBefore + counts[i].files;
        m_progress.bytesDone = bytesBefore + counts[i].bytes;
        advance(0, 0);
    }
    // The last copies' files go into place; an item one of them failed is
    // not done after all.
    m_item = -1;
    flushPending();
    for (qsizetype i = 0; i < m_request.sources.size(); ++i) {
        if (!m_lateFailed.contains(i) && !m_lateNotDone.contains(i))
            continue;
        const QByteArray& source = m_request.sources[i];
        if (m_result.done.removeOne(source) && !m_lateFailed.contains(i))
            m_result.notDone.append(source);
    }
    m_result.cancelled = cancelled();
    advance(0, 0, true);
    return m_result;
}

Outcome FileCopier::doItem(const QByteArray& rawSource) {
    m_created.clear();
    m_copiedSources.clear();
    m_copiedSourceFolders.clear();
    m_itemFailures = 0;

    const QByteArray source = withoutTrailingSlashes(rawSource);
    struct stat st {};
    if (lstat(source.constData(), &st) != 0) {
        fail(source, errno);
        return Outcome::Failed;
    }
    const QByteArray name = fileName(source);
    if (name.isEmpty() || name == "/" || name == "." || name == "..") {
        fail(source, EINVAL);
        return Outcome::Failed;
    }
    const bool folder = S_ISDIR(st.st_mode);
    if (folder) {
        const QByteArray real = resolved(source);
        if (real == "/" || m_realDestination == real || m_realDestination.startsWith(real + '/')) {
            fail(source, QString::fromUtf8(kIntoItself));
            return Outcome::Failed;
        }
    }

    QByteArray target = join(m_destination, name);
    // An earlier item's copy waits to take this name: it goes into place
    // first, so that the questions and the free names see it.
    if (m_waitingTargets.contains(target))
        flushPending();
    struct stat there {};
    bool targetExists = exists(target, &there);
    if (targetExists && there.st_dev == st.st_dev && there.st_ino == st.st_ino) {
        // Dropped into the folder it lies in. A copy with automatic names
        // becomes "name (2)"; anything else would replace an item by itself.
        if (m_request.kind == FileOpKind::Move || m_request.sameName == SameNamePolicy::Ask) {
            fail(source, QString::fromUtf8(kOntoItself));
            return Outcome::Failed;
        }
    }
    if (targetExists) {
        if (m_request.sameName == SameNamePolicy::AutoRename) {
            target = freeNumberedName(target, folder);
            targetExists = false;
        } else {
            const bool bothFolders = folder && S_ISDIR(there.st_mode);
            const SameNameAnswer answer =
                m_replaceAll ? SameNameAnswer::Replace : ask(source, target, bothFolders);
            if (answer == SameNameAnswer::Skip)
                return Outcome::Skipped;
            if (answer == SameNameAnswer::Cancel)
                return Outcome::Cancelled;
            if (folder != S_ISDIR(there.st_mode)) {
                fail(target, folder ? ENOTDIR : EISDIR);
                return Outcome::Failed;
            }
        }
    }

    if (m_request.kind == FileOpKind::Move) {
        const Outcome moved = moveByRename(source, st, target, targetExists);
        if (moved != Outcome::Failed || errno != EXDEV || m_itemFailures > 0)
            return moved;
        // Another file system: copy, then delete the source below.
    }

    if (m_request.kind == FileOpKind::Copy)
        m_waitingTargets.insert(target);
    Outcome copied = copyEntry(source, st, target, targetExists);
    if (copied != Outcome::Cancelled && m_request.kind == FileOpKind::Move)
        flushPending();
    if (copied != Outcome::Cancelled && m_itemFailures > 0)
        copied = Outcome::Failed;
    if (copied == Outcome::Cancelled || (copied == Outcome::Failed && m_full) ||
        (copied == Outcome::Failed && m_request.kind == FileOpKind::Move)) {
        // A half-arrived item is taken back out; its source was never touched.
        rollBack();
        return copied;
    }
    if (m_request.kind == FileOpKind::Move &&
        (copied == Outcome::Done || copied == Outcome::Skipped))
        removeMovedSources(source);
    if (m_itemFailures > 0)
        return Outcome::Failed;
    return copied;
}

// A move inside one file system: the item keeps its inode and nothing is
// copied. Fails with errno EXDEV (and no failure recorded) when the
// destination lies on another file system.
Outcome FileCopier::moveByRename(const QByteArray& source, const struct stat& st,
                                 const QByteArray& target, bool targetExists) {
    if (!targetExists) {
        if (renameNoReplace(source, target) == 0)
            return Outcome::Done;
        if (errno == EXDEV)
            return Outcome::Failed;
        fail(source, errno);
        return Outcome::Failed;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (rename(source.constData(), target.constData()) == 0)
            return Outcome::Done;
        if (errno == EXDEV)
            return Outcome::Failed;
        fail(source, errno);
        return Outcome::Failed;
    }
    // Onto a folder of the same name: its contents are merged, each entry
    // asked about on its own.
    struct stat there {};
    if (stat(target.constData(), &there) == 0 && there.st_dev != st.st_dev) {
        errno = EXDEV;
        return Outcome::Failed;
    }
    int error = 0;
    const QList<QByteArray> names = entriesOf(source, &error);
    if (error != 0) {
        fail(source, error);
        return Outcome::Failed;
    }
    bool whole = true;
    for (const QByteArray& name : names) {
        if (cancelled())
            return Outcome::Cancelled;
        const QByteArray from = join(source, name);
        struct stat inner {};
        if (lstat(from.constData(), &inner) != 0) {
            fail(from, errno);
            whole = false;
            continue;
        }
        QByteArray to = join(target, name);
        const Outcome decided = resolveInner(from, inner, &to);
        if (decided == Outcome::Cancelled)
            return decided;
        if (decided != Outcome::Done) {
            whole = false;
            continue;
        }
        const Outcome moved = moveByRename(from, inner, to, exists(to));
        if (moved == Outcome::Cancelled)
            return moved;
        if (moved != Outcome::Done) {
            if (errno == EXDEV && m_itemFailures == 0)
                fail(from, EXDEV);
            whole = false;
        }
    }
    if (whole)
        rmdir(source.constData());
    return whole ? Outcome::Done : Outcome::Skipped;
}

Outcome FileCopier::resolveInner(const QByteArray& source, const struct stat& st,
                                 QByteArray* target) {
    struct stat there {};
    if (!exists(*target, &there))
        return Outcome::Done;
    const bool folder = S_ISDIR(st.st_mode);
    if (m_request.sameName == SameNamePolicy::AutoRename) {
        *target = freeNumberedName(*target, folder);
        return Outcome::Done;
    }
    const SameNameAnswer answer = m_replaceAll
                                      ? SameNameAnswer::Replace
                                      : ask(source, *target, folder && S_ISDIR(there.st_mode));
    if (answer == SameNameAnswer::Skip)
        return Outcome::Skipped;
    if (answer == SameNameAnswer::Cancel)
        return Outcome::Cancelled;
    if (folder != S_ISDIR(there.st_mode)) {
        fail(*target, folder ? ENOTDIR : EISDIR);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

Outcome FileCopier::copyEntry(const QByteArray& source, const struct stat& st,
                              const QByteArray& target, bool targetExists) {
    if (cancelled())
        return Outcome::Cancelled;
    if (S_ISDIR(st.st_mode))
        return copyFolder(source, st, target, targetExists);
    if (S_ISREG(st.st_mode))
        return copyFile(source, st, target, targetExists);
    if (S_ISLNK(st.st_mode))
        return copyLink(source, st, target, targetExists);
    fail(source, QString::fromUtf8(kUnsupported));
    return Outcome::Failed;
}

Outcome FileCopier::copyFolder(const QByteArray& source, const struct stat& st,
                               const QByteArray& target, bool targetExists) {
    if (!targetExists) {
        // Our own rights while the contents arrive; the source's at the end,
        // so that a read-only folder can still be filled.
        if (mkdir(target.constData(), 0700) != 0) {
            const int error = errno;
            m_full = m_full || destinationFull(error);
            fail(target, error);
            return Outcome::Failed;
        }
        m_created.append(target);
    }
    int error = 0;
    const QList<QByteArray> names = entriesOf(source, &error);
    if (error != 0) {
        fail(source, error);
        return Outcome::Failed;
    }
    Outcome outcome = Outcome::Done;
    for (const QByteArray& name : names) {
        const QByteArray from = join(source, name);
        struct stat inner {};
        if (lstat(from.constData(), &inner) != 0) {
            fail(from, errno);
            outcome = Outcome::Failed;
            continue;
        }
        QByteArray to = join(target, name);
        const Outcome decided = resolveInner(from, inner, &to);
        if (decided == Outcome::Cancelled)
            return decided;
        if (decided != Outcome::Done) {
            if (outcome == Outcome::Done)
                outcome = decided;
            continue;
        }
        const Outcome copied = copyEntry(from, inner, to, exists(to));
        if (copied == Outcome::Cancelled)
            return copied;
        if (copied == Outcome::Failed && m_full)
            return copied;
        if (copied != Outcome::Done && outcome != Outcome::Failed)
            outcome = copied;
    }
    if (!targetExists) {
        Pending folder;
        folder.target = target;
        folder.folder = true;
        folder.st = st;
        queue(std::move(folder), 0);
    }
    if (outcome == Outcome::Done || outcome == Outcome::Skipped)
        m_copiedSourceFolders.append(source);
    return outcome;
}

Outcome FileCopier::copyFile(const QByteArray& source, const struct stat& listed,
                             const QByteArray& target, bool replace) {
    m_progress.currentName = QFile::decodeName(fileName(source));
    const int in = open(source.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        fail(source, errno);
        return Outcome::Failed;
    }
    struct stat st {};
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        fail(source, S_ISREG(st.st_mode) ? errno : EINVAL);
        close(in);
        return Outcome::Failed;
    }
    Q_UNUSED(listed);
    const QByteArray temporary = temporaryName(parentOf(target));
    const int out = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        m_full = m_full || destinationFull(error);
        fail(target, error);
        close(in);
        return Outcome::Failed;
    }
    auto abandon = [&](Outcome outcome) {
        close(out);
        close(in);
        unlink(temporary.constData());
        return outcome;
    };
    auto abandonWith = [&](const QByteArray& path, int error) {
        m_full = m_full || destinationFull(error);
        fail(path, error);
        return abandon(Outcome::Failed);
    };

    // copy_file_range keeps the data in the kernel (and lets a file system
    // share blocks); sendfile and a plain buffer are the fall-backs.
    enum class Way { Range, SendFile, Buffer } way = Way::Range;
    std::vector<char> buffer;
    qint64 copied = 0;
    for (;;) {
        if (cancelled())
            return abandon(Outcome::Cancelled);
        ssize_t n = -1;
        if (way == Way::Range) {
            n = copy_file_range(in, nullptr, out, nullptr, size_t(kStep), 0);
            if (n < 0 && copied == 0 &&
                (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                way = Way::SendFile;
                continue;
            }
        } else if (way == Way::SendFile) {
            n = sendfile(out, in, nullptr, size_t(kStep));
            if (n < 0 && copied == 0 && (errno == EINVAL || errno == ENOSYS)) {
                way = Way::Buffer;
                continue;
            }
        } else {
            if (buffer.empty())
                buffer.resize(size_t(1) << 20);
            n = read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return abandonWith(source, errno);
            for (ssize_t written = 0; written < n;) {
                const ssize_t w = write(out, buffer.data() + written, size_t(n - written));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w < 0)
                    return abandonWith(target, errno);
                written += w;
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Reading errors belong to the source, everything else to the
            // destination; EIO could be either and names the destination.
            const int error = errno;
            return abandonWith(error == EBADF || error == EISDIR ? source : target, error);
        }
        if (n == 0)
            break;
        copied += n;
        advance(0, n);
    }

    const timespec times[2] = {st.st_atim, st.st_mtim};
    struct stat written {};
    if (fstat(out, &written) != 0)
        return abandonWith(target, errno);
    struct stat now {};
    if (fstat(in, &now) != 0 || written.st_size != copied || now.st_size != copied) {
        fail(source, QString::fromUtf8(kSizeDiffers));
        return abandon(Outcome::Failed);
    }
    if (geteuid() == 0)
        fchown(out, st.st_uid, st.st_gid);
    if (fchmod(out, st.st_mode & 07777) != 0 || futimens(out, times) != 0)
        return abandonWith(target, errno);
    // Start the write-back now, so that the flush of the batch mostly finds
    // the data on the disk already.
    sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
    close(in);
    Pending pending;
    pending.fd = out;
    pending.device = written.st_dev;
    pending.temporary = temporary;
    pending.target = target;
    pending.source = source;
    pending.replace = replace;
    queue(std::move(pending), copied);
    return Outcome::Done;
}

Outcome FileCopier::copyLink(const QByteArray& source, const struct stat& st,
                             const QByteArray& target, bool replace) {
    QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = readlink(source.constData(), link.data(), size_t(link.size()));
    if (n < 0) {
        fail(source, errno);
        return Outcome::Failed;
    }
    link.truncate(n);
    const QByteArray temporary = temporaryName(parentOf(target));
    if (symlink(link.constData(), temporary.constData()) != 0) {
        const int error = errno;
        m_full = m_full || destinationFull(error);
        fail(target, error);
        return Outcome::Failed;
    }
    if (geteuid() == 0)
        lchown(temporary.constData(), st.st_uid, st.st_gid);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, temporary.constData(), times, AT_SYMLINK_NOFOLLOW);
    Pending pending;
    pending.temporary = temporary;
    pending.target = target;
    pending.source = source;
    pending.replace = replace;
    queue(std::move(pending), 0);
    return Outcome::Done;
}

Outcome FileCopier::place(const QByteArray& temporary, const QByteArray& target, bool replace,
                          qsizetype item) {
    const int result = replace ? rename(temporary.constData(), target.constData())
                               : renameNoReplace(temporary, target);
    if (result != 0) {
        const int error = errno;
        unlink(temporary.constData());
        if (item == m_item) {
            fail(target, error);
        } else {
            m_result.failed.append({target, errorText(error)});
            lateFailure(item, true);
        }
        return Outcome::Failed;
    }
    // Only the item in hand can be taken back; an ended item is whole.
    if (!replace && item == m_item)
        m_created.append(target);
    return Outcome::Done;
}

SameNameAnswer FileCopier::ask(const QByteArray& source, const QByteArray& existing, bool folder) {
    const SameNameAnswer answer = m_owner.waitForAnswer({source, existing, folder});
    if (answer == SameNameAnswer::ReplaceAll) {
        m_replaceAll = true;
        return SameNameAnswer::Replace;
    }
    if (answer == SameNameAnswer::Cancel)
        m_owner.m_cancel.store(true);
    return answer;
}

QByteArray FileCopier::freeNumberedName(const QByteArray& target, bool folder) const {
    const QByteArray folderPath = parentOf(target);
    const QByteArray name = fileName(target);
    for (int n = 2;; ++n) {
        const QByteArray candidate =
            join(folderPath, FileOperations::numberedName(name, n, folder));
        if (!exists(candidate) && !m_waitingTargets.contains(candidate))
            return candidate;
    }
}

QByteArray FileCopier::temporaryName(const QByteArray& folder) const {
    // Short and hidden whatever the real name is, so that a 255-byte name
    // still has room, and unique enough for O_EXCL to settle the rest.
    const quint64 random = QRandomGenerator::global()->generate64();
    return join(folder, ".zentalo-" + QByteArray::number(random, 36) + ".part");
}

void FileCopier::fail(const QByteArray& path, int error) {
    fail(path, errorText(error));
}

void FileCopier::fail(const QByteArray& path, const QString& reason) {
    m_result.failed.append({path, reason});
    ++m_itemFailures;
}

void FileCopier::advance(qint64 files, qint64 bytes, bool force) {
    m_progress.filesDone += files;
    m_progress.bytesDone += bytes;
    // A big file reports each step; small files at most every 50 ms, so a
    // hundred thousand of them do not flood the window's event queue.
    if (force || bytes > 0 || m_sinceProgress.elapsed() >= kProgressEveryMs) {
        m_sinceProgress.restart();
        emit m_owner.progress(m_progress);
    }
}

void FileCopier::queue(Pending pending, qint64 bytes) {
    pending.item = m_item;
    if (!pending.folder)
        ++m_pendingFiles;
    m_pendingBytes += bytes;
    m_pending.push_back(std::move(pending));
    if (m_pendingFiles >= kBatchFiles || m_pendingBytes >= kBatchBytes)
        flushPending(false);
}

void FileCopier::flushPending(bool wait) {
    finishInFlight();
    std::vector<Pending> batch;
    batch.swap(m_pending);
    m_pendingFiles = 0;
    m_pendingBytes = 0;
    // Usually all on one device; a merge into a folder holding a mount point
    // can spread a batch over two. One open file of each device is enough
    // to name it to syncfs.
    std::vector<std::pair<dev_t, int>> devices;
    for (const Pending& pending : batch) {
        // Once the disk is full the item in hand is given up; what earlier
        // items wrote in full is still flushed and kept.
        if (pending.folder || pending.fd < 0 || (m_full && pending.item == m_item))
            continue;
        if (std::none_of(devices.begin(), devices.end(),
                         [&](const auto& d) { return d.first == pending.device; }))
            devices.emplace_back(pending.device, pending.fd);
    }
    auto syncDevices = [devices] {
        Synced synced;
        for (const auto& [device, fd] : devices)
            synced.emplace_back(device, syncfs(fd) == 0 ? 0 : errno);
        return synced;
    };
    if (wait) {
        placeBatch(batch, syncDevices());
        m_waitingTargets.clear();
        return;
    }
    m_inFlight = InFlight{std::move(batch), std::async(std::launch::async, syncDevices)};
}

void FileCopier::finishInFlight() {
    if (!m_inFlight)
        return;
    InFlight flight = std::move(*m_inFlight);
    m_inFlight.reset();
    placeBatch(flight.batch, flight.synced.get());
}

void FileCopier::placeBatch(std::vector<Pending>& batch, const Synced& synced) {
    for (Pending& pending : batch) {
        if (pending.folder) {
            finishFolder(pending);
            continue;
        }
        const bool inHand = pending.item == m_item;
        int error = 0;
        bool onDisk = false;
        for (const auto& [device, syncError] : synced) {
            if (pending.fd >= 0 && device == pending.device) {
                error = syncError;
                onDisk = true;
            }
        }
        // Once the disk is full the rest of the item in hand goes too,
        // without a message each: the file that filled it has been named.
        const bool givenUp = m_full && (inHand || !onDisk);
        if (givenUp)
            error = ENOSPC;
        if (pending.fd >= 0 && close(pending.fd) != 0 && error == 0)
            error = errno;
        if (error != 0) {
            unlink(pending.temporary.constData());
            if (givenUp) {
                if (!inHand)
                    lateFailure(pending.item, false);
                continue;
            }
            m_full = m_full || destinationFull(error);
            if (inHand) {
                fail(pending.target, error);
            } else {
                m_result.failed.append({pending.target, errorText(error)});
                lateFailure(pending.item, true);
            }
            continue;
        }
        if (place(pending.temporary, pending.target, pending.replace, pending.item) ==
            Outcome::Done) {
            m_copiedSources.append(pending.source);
            if (inHand)
                advance(1, 0);
        }
    }
}

void FileCopier::lateFailure(qsizetype item, bool listed) {
    (listed ? m_lateFailed : m_lateNotDone).insert(item);
}

void FileCopier::placeEarlierItems() {
    finishInFlight();
    std::vector<Pending> earlier;
    std::vector<Pending> inHand;
    for (Pending& pending : m_pending)
        (pending.item == m_item ? inHand : earlier).push_back(std::move(pending));
    m_pending = std::move(earlier);
    flushPending();
    m_pending = std::move(inHand);
}

void FileCopier::discardPending() {
    if (m_inFlight) {
        // The flush under way holds files of the item being taken back.
        m_inFlight->synced.wait();
        std::move(m_inFlight->batch.begin(), m_inFlight->batch.end(),
                  std::back_inserter(m_pending));
        m_inFlight.reset();
    }
    for (const Pending& pending : m_pending) {
        if (pending.folder)
            continue;
        if (pending.fd >= 0)
            close(pending.fd);
        unlink(pending.temporary.constData());
    }
    m_pending.clear();
    m_pendingFiles = 0;
    m_pendingBytes = 0;
}

void FileCopier::finishFolder(const Pending& folder) {
    const timespec times[2] = {folder.st.st_atim, folder.st.st_mtim};
    if (geteuid() == 0)
        lchown(folder.target.constData(), folder.st.st_uid, folder.st.st_gid);
    chmod(folder.target.constData(), folder.st.st_mode & 07777);
    utimensat(AT_FDCWD, folder.target.constData(), times, AT_SYMLINK_NOFOLLOW);
}

void FileCopier::rollBack() {
    placeEarlierItems();
    discardPending();
    for (const QByteArray& path : std::as_const(m_created)) {
        struct stat st {};
        if (lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            chmod(path.constData(), 0700);
    }
    for (auto it = m_created.crbegin(); it != m_created.crend(); ++it) {
        struct stat st {};
        if (lstat(it->constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            rmdir(it->constData());
        else
            unlink(it->constData());
    }
    m_created.clear();
}

void FileCopier::removeMovedSources(const QByteArray& source) {
    // The whole item is on the other disk; only now does its source go, file
    // by file, so that anything the user skipped stays where it was.
    for (const QByteArray& path : std::as_const(m_copiedSources)) {
        if (unlink(path.constData()) != 0) {
            fail(path, QString::fromUtf8(kSourceKept) + errorText(errno));
        }
    }
    // Folders were listed as they were finished, the deepest first.
    for (const QByteArray& folder : std::as_const(m_copiedSourceFolders)) {
        if (rmdir(folder.constData()) != 0 && errno != ENOTEMPTY && errno != EEXIST)
            fail(folder, QString::fromUtf8(kSourceKept) + errorText(errno));
    }
    Q_UNUSED(source);
}

FileOperations::FileOperations(QObject* parent)
    : QObject(parent) {
    qRegisterMetaType<FileOpProgress>();
    qRegisterMetaType<SameNameQuestion>();
    qRegisterMetaType<FileOpResult>();
}

FileOperations::~FileOperations() {
    if (m_thread) {
        cancel();
        m_thread->wait();
        delete m_thread;
    }
}

bool FileOperations::start(const FileOpRequest& request) {
    if (m_thread)
        return false;
    m_cancel.store(false);
    {
        QMutexLocker lock(&m_mutex);
        m_hasAnswer = false;
    }
    m_thread = QThread::create([this, request] {
        FileCopier copier(*this, request);
        m_result = copier.run();
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        emit finished(m_result);
    });
    m_thread->start();
    return true;
}

bool FileOperations::isRunning() const {
    return m_thread != nullptr;
}

void FileOperations::cancel() {
    m_cancel.store(true);
    QMutexLocker lock(&m_mutex);
    m_answered.wakeAll();
}

void FileOperations::answer(SameNameAnswer answer) {
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
    m_hasAnswer = true;
    m_answered.wakeAll();
}

SameNameAnswer FileOperations::waitForAnswer(const SameNameQuestion& question) {
    {
        QMutexLocker lock(&m_mutex);
        m_hasAnswer = false;
    }
    // A slot connected directly may answer before emit returns, which is
    // why the flag is cleared first.
    emit sameNameQuestion(question);
    QMutexLocker lock(&m_mutex);
    while (!m_hasAnswer && !m_cancel.load())
        m_answered.wait(&m_mutex);
    // A cancel wins over an answer that came with it or after it: nothing
    // may be replaced once the user asked to stop.
    if (!m_hasAnswer || m_cancel.load())
        return SameNameAnswer::Cancel;
    m_hasAnswer = false;
    return m_answer;
}

QByteArray FileOperations::numberedName(const QByteArray& name, int n, bool folder) {
    qsizetype dot = folder ? -1 : name.lastIndexOf('.');
    if (dot <= 0)
        dot = name.size(); // no extension, or a hidden name like ".profile"
    const QByteArray suffix = " (" + QByteArray::number(n) + ')';
    const QByteArray extension = name.mid(dot);
    QByteArray stem = name.left(dot);
    const qsizetype room = kNameMax - suffix.size() - extension.size();
    if (room < 1) // an extension too long to keep: number the whole name
        return cutName(name, kNameMax - suffix.size()) + suffix;
    return cutName(stem, room) + suffix + extension;
}

} // namespace zentalo
