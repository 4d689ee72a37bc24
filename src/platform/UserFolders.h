#pragma once

#include <QString>

namespace zentalo {

// The user's well-known folders, as the desktop names them.
class UserFolders {
public:
    virtual ~UserFolders() = default;
    // Empty when the desktop gives no such folder.
    virtual QString documents() const = 0;
    virtual QString desktop() const = 0;
};

} // namespace zentalo
