#pragma once

#include "Clock.h"

namespace zentalo {

// A clock the test moves by hand. The boot tick can be made to wrap at 2^32
// like the old 32-bit tick, to exercise the code that copes with it.
class FakeClock : public Clock {
public:
    // 25 June 2002 09:05:00 local time, 0 ms since boot.
    FakeClock();
    FakeClock(const QDateTime& now, quint64 bootTickMs);

    QDateTime now() const override { return m_now; }
    quint64 bootTickMs() const override;
    bool tickWraps() const override { return m_wraps32; }

    void setNow(const QDateTime& now) { m_now = now; }
    void setBootTickMs(quint64 ms) { m_tick = ms; }
    // Moves the wall clock and the boot tick together, as time passing does.
    // The tick never runs backwards: set the wall clock back with setNow().
    void advance(qint64 ms);
    void setWraps32(bool wraps) { m_wraps32 = wraps; }

private:
    QDateTime m_now;
    quint64 m_tick = 0;
    bool m_wraps32 = false;
};

} // namespace zentalo
