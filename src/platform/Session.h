#pragma once

#include <QString>
#include <optional>

namespace zentalo {

// The login session the program runs in.
class Session {
public:
    virtual ~Session() = default;
    // The login name of the user; nullopt when the system cannot tell.
    virtual std::optional<QString> userName() const = 0;
};

} // namespace zentalo
