#pragma once

#include "TestClock.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/Timer.h"

#include <QPointer>
#include <vector>

namespace Nerlo::Testing {

// A monotonic clock that stands still until the test moves it.
class FakeMonotonicClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds now() const override { return m_now; }
    void advance(std::chrono::nanoseconds by) { m_now += by; }

private:
    std::chrono::nanoseconds m_now{std::chrono::hours(1)};
};

class FakeTimerFactory;

// A timer that fires only when fake time passes its due instant, or when the test fires it by hand.
class FakeTimer final : public Timer {
public:
    FakeTimer(FakeTimerFactory& factory, Mode mode, Precision precision);
    ~FakeTimer() override;

    void start(std::chrono::milliseconds interval) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    std::chrono::milliseconds interval() const override { return m_interval; }
    Mode mode() const override { return m_mode; }
    Precision precision() const override { return m_precision; }

    // The monotonic instant it fires at while active.
    std::chrono::nanoseconds dueAt() const { return m_dueAt; }
    // How often it was started, restarts included.
    int startCount() const { return m_startCount; }
    // Fires now, whatever the time, as the real timer does when it is due. False when not active.
    bool fire();

private:
    FakeTimerFactory* m_factory;
    Mode m_mode;
    Precision m_precision;
    std::chrono::milliseconds m_interval{0};
    std::chrono::nanoseconds m_dueAt{0};
    bool m_active = false;
    int m_startCount = 0;
};

// Makes FakeTimers on one FakeMonotonicClock and moves time for all of them at once: advance() steps the
// clock (and a wall clock, when given) to each due instant in turn and fires what is due, in order, so a
// timer started by another's timeout fires too when its instant lies within the step.
class FakeTimerFactory final : public TimerFactory {
public:
    explicit FakeTimerFactory(FakeMonotonicClock& clock, TestClock* wallClock = nullptr)
        : m_clock(clock), m_wallClock(wallClock) {}

    std::unique_ptr<Timer> makeTimer(Timer::Mode mode, Timer::Precision precision) override;

    void advance(std::chrono::nanoseconds by);
    // The timers made and still alive, oldest first.
    std::vector<FakeTimer*> timers() const;
    std::vector<FakeTimer*> activeTimers() const;

    FakeMonotonicClock& clock() const { return m_clock; }

private:
    friend class FakeTimer;
    void forget(FakeTimer* timer);

    FakeMonotonicClock& m_clock;
    TestClock* m_wallClock;
    std::vector<FakeTimer*> m_timers;
};

} // namespace Nerlo::Testing
