#include "Trash.h"

#include "BytePaths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentalo {

using namespace bytepaths;

namespace {

constexpr qsizetype kNameMax = 255;
const QByteArray kInfoSuffix = ".trashinfo";

// mkdir -p with private rights; an existing part must be a real folder.
bool makeFolders(const QByteArray& path, int* error) {
    struct stat st {};
    if (lstat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        *error = ENOTDIR;
        return false;
    }
    const QByteArray parent = parentOf(path);
    if (parent != path && !makeFolders(parent, error))
        return false;
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = errno;
        return false;
    }
    return true;
}

// The top folder of the mount that holds `folder`: walk up while the device
// stays the same.
QByteArray topOfMount(const QByteArray& folder) {
    QByteArray current = resolved(folder);
    struct stat st {};
    if (current.isEmpty() || stat(current.constData(), &st) != 0)
        return {};
    while (current != "/") {
        const QByteArray up = parentOf(current);
        struct stat above {};
        if (stat(up.constData(), &above) != 0 || above.st_dev != st.st_dev)
            break;
        current = up;
    }
    return current;
}

bool writeAll(int fd, const QByteArray& data) {
    for (qsizetype written = 0; written < data.size();) {
        const ssize_t n = write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

Trash::Trash(QByteArray homeTrash)
    : m_homeTrash(withoutTrailingSlashes(homeTrash)) {}

QByteArray Trash::defaultHomeTrash() {
    QByteArray data = qgetenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (!data.startsWith('/'))
        data = qgetenv("HOME") + "/.local/share";
    return join(withoutTrailingSlashes(data), "Trash");
}

QByteArray Trash::trashFolderFor(const QByteArray& path, int* error) const {
    struct stat item {};
    if (lstat(path.constData(), &item) != 0) {
        *error = errno;
        return {};
    }
    // The home trash's disk is that of the folder that will hold it; make it
    // first, since Qt and others stumble when ~/.local/share is missing.
    const QByteArray homeParent = parentOf(m_homeTrash);
    if (!makeFolders(homeParent, error))
        return {};
    struct stat home {};
    if (stat(homeParent.constData(), &home) != 0) {
        *error = errno;
        return {};
    }
    // An item's own device counts, except for a mount point itself (it
    // cannot be moved anyway), so the folder it lies in decides.
    struct stat holder {};
    const QByteArray parent = parentOf(absoluteOf(path));
    if (stat(parent.constData(), &holder) != 0) {
        *error = errno;
        return {};
    }
    if (holder.st_dev == home.st_dev) {
        if (!makeFolders(m_homeTrash, error))
            return {};
        return m_homeTrash;
    }
    const QByteArray top = topOfMount(parent);
    if (top.isEmpty()) {
        *error = ENOENT;
        return {};
    }
    const QByteArray uid = QByteArray::number(uint(getuid()));
    // A shared .Trash counts only when it is a real, sticky folder: anything
    // else could be a trap laid by another user.
    const QByteArray shared = join(top, ".Trash");
    struct stat st {};
    if (lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const QByteArray mine = join(shared, uid);
        int ignored = 0;
        if (makeFolders(mine, &ignored))
            return mine;
    }
    const QByteArray own = join(top, ".Trash-" + uid);
    if (lstat(own.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
            *error = EPERM;
            return {};
        }
        return own;
    }
    if (mkdir(own.constData(), 0700) != 0) {
        *error = errno;
        return {};
    }
    return own;
}

QByteArray Trash::trashOne(const QByteArray& rawPath, const QDateTime& now,
                           FileOpFailure* failure) const {
    const QByteArray path = withoutTrailingSlashes(rawPath);
    auto fail = [&](const QByteArray& where, int error) {
        *failure = {where, errorText(error)};
        return QByteArray();
    };
    int error = 0;
    const QByteArray trash = trashFolderFor(path, &error);
    if (trash.isEmpty())
        return fail(path, error);
    const QByteArray files = join(trash, "files");
    const QByteArray info = join(trash, "info");
    if (!makeFolders(files, &error) || !makeFolders(info, &error))
        return fail(trash, error);

    // The home trash records the absolute path; a mount's trash the path
    // below its top folder, so the record stays true wherever it is mounted.
    QByteArray recorded = absoluteOf(path);
    if (trash != m_homeTrash) {
        const QByteArray top = parentOf(
            trash.endsWith("/.Trash/" + QByteArray::number(getuid())) ? parentOf(trash) : trash);
        if (recorded.startsWith(top + '/'))
            recorded = recorded.mid(top.size() + (top == "/" ? 0 : 1));
    }
    const QByteArray content =
        "[Trash Info]\nPath=" + recorded.toPercentEncoding("/") +
        "\nDeletionDate=" + now.toLocalTime().toString(Qt::ISODate).left(19).toLatin1() + "\n";

    // The .trashinfo is made first, with O_EXCL: whoever creates it owns the
    // name, so two programs trashing at once never take the same one.
    const QByteArray name = fileName(path);
    const QByteArray room = cutName(name, kNameMax - kInfoSuffix.size());
    for (int n = 1;; ++n) {
        const QByteArray candidate = n == 1 ? room : FileOperations::numberedName(room, n, false);
        const QByteArray infoPath = join(info, candidate + kInfoSuffix);
        const int fd = open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fail(infoPath, errno);
        const QByteArray target = join(files, candidate);
        struct stat st {};
        if (lstat(target.constData(), &st) == 0) {
            // A stray item without its record: leave it, take the next name.
            close(fd);
            unlink(infoPath.constData());
            continue;
        }
        if (!writeAll(fd, content) || fsync(fd) != 0) {
            const int writeError = errno;
            close(fd);
            unlink(infoPath.constData());
            return fail(infoPath, writeError);
        }
        close(fd);
        if (rename(path.constData(), target.constData()) != 0) {
            const int moveError = errno;
            unlink(infoPath.constData());
            return fail(path, moveError);
        }
        return target;
    }
}

FileOpResult Trash::moveToTrash(const QList<QByteArray>& paths, const QDateTime& now) const {
    FileOpResult result;
    for (const QByteArray& path : paths) {
        FileOpFailure failure;
        if (trashOne(path, now, &failure).isEmpty())
            result.failed.append(failure);
        else
            result.done.append(path);
    }
    return result;
}

FileOpResult Trash::deletePermanently(const QList<QByteArray>& paths) {
    FileOpResult result;
    for (const QByteArray& raw : paths) {
        const QByteArray path = withoutTrailingSlashes(raw);
        QByteArray failedPath;
        int error = 0;
        if (removeTree(path, &failedPath, &error))
            result.done.append(raw);
        else
            result.failed.append({failedPath, errorText(error)});
    }
    return result;
}

} // namespace zentalo
