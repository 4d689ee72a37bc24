#pragma once

#include "Clock.h"

namespace zentalo {

// The machine's clocks: local wall time, and the boot clock that keeps
// counting while the machine sleeps, as the Windows tick did.
class LinuxClock : public Clock {
public:
    QDateTime now() const override;
    quint64 bootTickMs() const override;
};

} // namespace zentalo
