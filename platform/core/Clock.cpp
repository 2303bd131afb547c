/*
 * A process-wide shared clock and time zone, each made once on first call.
 */
#include "Clock.h"

namespace Nerlo {

const SystemClock& SystemClock::shared() {
    static const SystemClock clock;
    return clock;
}

QTimeZone processTimeZone() {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

} // namespace Nerlo
