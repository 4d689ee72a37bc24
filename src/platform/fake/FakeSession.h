#pragma once

#include "Session.h"

#include <utility>

namespace zentalo {

// A session whose user the test names; nullopt plays a system that cannot
// tell.
class FakeSession : public Session {
public:
    FakeSession() = default;
    explicit FakeSession(std::optional<QString> name)
        : m_name(std::move(name)) {}

    std::optional<QString> userName() const override { return m_name; }
    void setUserName(std::optional<QString> name) { m_name = std::move(name); }

private:
    std::optional<QString> m_name;
};

} // namespace zentalo
