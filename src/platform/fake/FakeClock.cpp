#include "FakeClock.h"

namespace zentalo {

FakeClock::FakeClock()
    : FakeClock(QDateTime(QDate(2002, 6, 25), QTime(9, 5)), 0) {}

FakeClock::FakeClock(const QDateTime& now, quint64 bootTickMs)
    : m_now(now)
    , m_tick(bootTickMs) {}

quint64 FakeClock::bootTickMs() const {
    return m_wraps32 ? (m_tick & 0xFFFFFFFFu) : m_tick;
}

void FakeClock::advance(qint64 ms) {
    Q_ASSERT_X(ms >= 0, "FakeClock::advance", "the boot tick cannot go back");
    m_now = m_now.addMSecs(ms);
    m_tick += quint64(ms);
}

} // namespace zentalo
