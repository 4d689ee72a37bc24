#pragma once

#include "SessionEnd.h"

namespace zentalo {

// The session's end as a test stages it.
class FakeSessionEnd : public SessionEnd {
    Q_OBJECT

public:
    using SessionEnd::SessionEnd;

    void end(Reason reason, bool mayAsk) { Q_EMIT endRequested(reason, mayAsk); }

    void holdShutdown() override { m_held = true; }
    void releaseShutdown() override {
        m_held = false;
        ++m_releases;
    }
    bool holdsShutdown() const override { return m_held; }
    int releases() const { return m_releases; }

private:
    bool m_held = false;
    int m_releases = 0;
};

} // namespace zentalo
