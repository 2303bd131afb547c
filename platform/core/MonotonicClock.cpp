/*
 * Reads the kernel's CLOCK_MONOTONIC as nanoseconds, through one stateless clock the whole process
 * shares.
 */
#include "MonotonicClock.h"

#include <time.h>

namespace Nerlo {

std::chrono::nanoseconds SystemMonotonicClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

const SystemMonotonicClock& SystemMonotonicClock::shared() {
    static const SystemMonotonicClock clock;
    return clock;
}

} // namespace Nerlo
