#include "LinuxClock.h"

#include <time.h>

namespace zentalo {

QDateTime LinuxClock::now() const {
    return QDateTime::currentDateTime();
}

quint64 LinuxClock::bootTickMs() const {
    // CLOCK_MONOTONIC (and QElapsedTimer) stops during suspend; a run that
    // spans a night of sleep must count the night, so only the boot clock will
    // do. It cannot fail for a valid clock id.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
}

} // namespace zentalo
