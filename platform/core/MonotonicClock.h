#pragma once

#include <chrono>

namespace Nerlo {

// Time that only moves forward and keeps counting while the wall clock is set, so waits and time-outs
// measured on it never stretch or shrink when the user changes the date. Tests hand in one they step.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Time since an arbitrary, fixed origin.
    virtual std::chrono::nanoseconds now() const = 0;
};

class SystemMonotonicClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds now() const override;

    // The clock the running application shares; it holds no state.
    static const SystemMonotonicClock& shared();
};

} // namespace Nerlo
