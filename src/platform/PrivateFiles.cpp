/*
 * Creates folders and files with owner-only modes, 0700 and 0600, whatever the umask, and holds
 * the process umask at no group or other access around code that takes no mode.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentalo::privatefiles {

namespace {
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
} // namespace

bool makeFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    // The missing folders, outermost first.
    QStringList missing;
    // Walks up until an existing path: for "/a/b/c" with only "/a" present, missing becomes
    // "/a/b", "/a/b/c". The parent check ends the walk at the root.
    for (QString folder = absolute; !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString& folder : std::as_const(missing)) {
        const QByteArray native = QFile::encodeName(folder);
        // EEXIST is accepted, so a folder made meanwhile by another process does not fail the
        // call.
        if (::mkdir(native.constData(), kFolderMode) == 0) {
            // mkdir applied the umask, which may also have taken the
            // owner's own rights away.
            if (::chmod(native.constData(), kFolderMode) != 0)
                return false;
        } else if (errno != EEXIST) {
            return false;
        }
    }
    if (QFileInfo(absolute).isDir())
        return true;
    // Something else stands where the folder belongs: say so through errno
    // like the calls above.
    errno = ENOTDIR;
    return false;
}

int openFile(const QString& path, int flags) {
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        // O_EXCL tells whether this call created the file, so only a new file is forced to 0600;
        // an interrupted call is retried.
        fd = ::open(native.constData(), flags | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        if (::fchmod(fd, kFileMode) != 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return -1;
        }
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    do {
        fd = ::open(native.constData(), (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool createFile(const QString& path) {
    const int fd = openFile(path, O_WRONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// umask() sets the mask and returns the old one, so the first call reads it and the second adds
// 077 to it: an old 022 becomes 077, an old 0200 becomes 0277.
UmaskGuard::UmaskGuard()
    : m_previous(::umask(077)) {
    ::umask(m_previous | 077);
}

UmaskGuard::~UmaskGuard() {
    ::umask(m_previous);
}

} // namespace zentalo::privatefiles
