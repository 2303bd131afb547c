#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace Nerlo {

// Every "now" in Nerlo comes from a Clock handed in by the owner, so tests can move time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

    // The clock the running application shares; it holds no state.
    static const SystemClock& shared();
};

// The time zone in force when it is first asked for, kept for the life of the process, so that a day
// never changes its key half-way through a run when the system's zone changes.
QTimeZone processTimeZone();

} // namespace Nerlo
