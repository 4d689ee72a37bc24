#include "RecordFile.h"

#include "PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentalo::recordfile {

namespace {

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool syncFolder(const QString& folder, QString* error) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, lastError());
    const bool ok = ::fsync(fd) == 0;
    const QString reason = ok ? QString() : lastError();
    ::close(fd);
    return ok || fail(error, reason);
}

bool append(const QString& path, const QByteArray& bytes, QString* error) {
    const bool existed = QFileInfo::exists(path);
    const int fd = privatefiles::openFile(path, O_WRONLY | O_APPEND);
    if (fd < 0)
        return fail(error, lastError());
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const QString reason = lastError();
        ::close(fd);
        return fail(error, reason);
    }
    ssize_t written;
    do {
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    const bool ok = written == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    const QString reason = ok ? QString()
                           : written >= 0 && written < ssize_t(bytes.size())
                               ? QString::fromLocal8Bit(std::strerror(ENOSPC))
                               : lastError();
    if (!ok && written > 0) {
        // Half a record is worse than none: cut it off again.
        if (::ftruncate(fd, st.st_size) == 0)
            (void)::fsync(fd);
    }
    ::close(fd);
    if (!ok)
        return fail(error, reason);
    return existed || syncFolder(QFileInfo(path).absolutePath(), error);
}

bool rewrite(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // Writing over the old file in place would lose it on a full disk.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    (void)file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The new text replaces the old file only once every byte of it is on
    // the disk. QSaveFile buffers the bytes and would rename the new file
    // over the old one even when the flush of that buffer failed (a full
    // disk leaves an empty or cut file), and it ignores a failed sync.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!written) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : lastError();
        file.cancelWriting();
        return fail(error, reason);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    // The rename is only lasting once the folder is on the disk too; the new
    // file is in place either way.
    (void)syncFolder(QFileInfo(path).absolutePath(), error);
    return true;
}

} // namespace zentalo::recordfile
