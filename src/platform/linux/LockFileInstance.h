#pragma once

#include "SingleInstance.h"

#include <QStringList>
#include <memory>
#include <vector>

class QLockFile;

namespace zentalo {

// One resident program per store: a lock file "Windows_ZENTALO.lock" in each
// folder of the store it guards, so that one store never has two writers,
// whatever session, runtime folder or environment the second start comes
// from. A folder that is missing is made, private to the user. The lock of a
// process that died (a crash, a kill -9) is taken over.
class LockFileInstance : public SingleInstance {
public:
    explicit LockFileInstance(QStringList folders);
    ~LockFileInstance() override;
    LockFileInstance(const LockFileInstance&) = delete;
    LockFileInstance& operator=(const LockFileInstance&) = delete;

    bool acquire() override;

    // The lock files this instance holds; empty while it holds none.
    QStringList lockFilePaths() const;

    static QString lockFileName() { return QStringLiteral("Windows_ZENTALO.lock"); }

private:
    QStringList m_folders;
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    bool m_acquired = false;
};

} // namespace zentalo
