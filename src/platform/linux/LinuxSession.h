#pragma once

#include "Session.h"

namespace zentalo {

// The login session of this process. The user name comes from the user
// database, for the real user id of the process, not from $USER or $LOGNAME,
// which any parent process may set to anything.
class LinuxSession : public Session {
public:
    std::optional<QString> userName() const override;
};

} // namespace zentalo
