#pragma once

#include "SingleInstance.h"

#include <QString>
#include <memory>

class QLockFile;

namespace zentalo {

// One resident program per user: a lock file "Windows_ZENTALO.lock" in
// $XDG_RUNTIME_DIR, or in a private folder of the user under the temporary
// folder when the session has no usable runtime folder. The lock of a process
// that died (a crash, a kill -9) is taken over.
class LockFileInstance : public SingleInstance {
public:
    LockFileInstance();
    ~LockFileInstance() override;
    LockFileInstance(const LockFileInstance&) = delete;
    LockFileInstance& operator=(const LockFileInstance&) = delete;

    bool acquire() override;

    // The lock file this instance holds; empty while it holds none.
    QString lockFilePath() const;

    static QString lockFileName() { return QStringLiteral("Windows_ZENTALO.lock"); }

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace zentalo
