#pragma once

#include <QDateTime>

namespace zentalo {

// The two times the program lives by: the local wall clock and the
// milliseconds since the machine started. Injected everywhere, so tests move
// time instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual QDateTime now() const = 0;
    // Milliseconds since boot, suspend included.
    virtual quint64 bootTickMs() const = 0;
    // True only for a tick source that wraps after 2^32 ms (49.7 days), as
    // the old 32-bit tick did; the boot clock here never wraps.
    virtual bool tickWraps() const { return false; }
};

} // namespace zentalo
