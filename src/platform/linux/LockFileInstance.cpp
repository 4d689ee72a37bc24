#include "LockFileInstance.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QLoggingCategory>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zentalo {

Q_LOGGING_CATEGORY(lcInstance, "zentalo.instance", QtWarningMsg)

namespace {

// The runtime folder the session gives, if it is there to be written.
QString sessionRuntimeDir() {
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return {};
    return dir;
}

// A folder under the temporary folder that only this user can enter. Anyone
// can create names in /tmp, so a folder that is not ours (or a symbolic link
// planted in its place) is never used: another user could otherwise keep the
// program from starting, or read who runs it.
QString privateTempDir() {
    const QString dir =
        QDir::tempPath() + QStringLiteral("/Windows_ZENTALO-") + QString::number(getuid());
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return {};
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return dir;
}

} // namespace

LockFileInstance::LockFileInstance() = default;
LockFileInstance::~LockFileInstance() = default;

bool LockFileInstance::acquire() {
    if (m_lock)
        return true;
    QString lastTried;
    for (const QString& dir : {sessionRuntimeDir(), privateTempDir()}) {
        if (dir.isEmpty())
            continue;
        auto lock = std::make_unique<QLockFile>(dir + QLatin1Char('/') + lockFileName());
        // The resident program holds its lock for days: a lock must never go
        // stale by age, only by its process being gone.
        lock->setStaleLockTime(0);
        // QLockFile makes its file 0666 less the umask.
        const privatefiles::UmaskGuard privateLockFile;
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            return true;
        }
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        lastTried = dir;
    }
    // Nowhere to keep a lock. Telling the user that the program already runs
    // would be untrue and would keep it from ever starting, so it starts
    // unguarded and says why in the log.
    qCWarning(lcInstance) << "no folder for the single-instance lock; last tried:" << lastTried;
    return true;
}

QString LockFileInstance::lockFilePath() const {
    return m_lock ? m_lock->fileName() : QString();
}

} // namespace zentalo
