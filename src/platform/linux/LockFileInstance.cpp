#include "LockFileInstance.h"

#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>

namespace zentalo {

Q_LOGGING_CATEGORY(lcInstance, "zentalo.instance", QtWarningMsg)

LockFileInstance::LockFileInstance(QStringList folders)
    : m_folders(std::move(folders)) {}

LockFileInstance::~LockFileInstance() = default;

bool LockFileInstance::acquire() {
    if (m_acquired)
        return true;
    QStringList paths;
    for (const QString& folder : std::as_const(m_folders)) {
        if (!privatefiles::makeFolder(folder)) {
            qCWarning(lcInstance) << "cannot make the folder for the single-instance lock:"
                                  << folder;
            continue;
        }
        // One folder named twice (settings and records in one place) holds
        // one lock.
        const QString path =
            QFileInfo(folder).canonicalFilePath() + QLatin1Char('/') + lockFileName();
        if (!paths.contains(path))
            paths.append(path);
    }
    std::vector<std::unique_ptr<QLockFile>> locks;
    for (const QString& path : std::as_const(paths)) {
        auto lock = std::make_unique<QLockFile>(path);
        // The resident program holds its lock for days: a lock must never go
        // stale by age, only by its process being gone.
        lock->setStaleLockTime(0);
        // QLockFile makes its file 0666 less the umask.
        const bool locked = [&] {
            const privatefiles::UmaskGuard privateLockFile;
            return lock->tryLock(0);
        }();
        if (locked) {
            locks.push_back(std::move(lock));
            continue;
        }
        // Another instance has this store: the locks taken so far go again.
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        // A folder that cannot hold a lock (read-only, say). Telling the user
        // that the program already runs would be untrue and would keep it
        // from ever starting; the store itself will say what is wrong.
        qCWarning(lcInstance) << "cannot create the single-instance lock" << path;
    }
    m_locks = std::move(locks);
    m_acquired = true;
    return true;
}

QStringList LockFileInstance::lockFilePaths() const {
    QStringList paths;
    for (const auto& lock : m_locks)
        paths.append(lock->fileName());
    return paths;
}

} // namespace zentalo
