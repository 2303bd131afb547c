/*
 * Each FakeTimer adds itself to the factory that made it and removes itself when destroyed, so the
 * list holds only live timers in creation order. start() sets the due instant on the factory's
 * monotonic clock. advance() repeatedly takes the earliest active timer due by the target instant,
 * moves the clock (and any wall clock) to it, and fires it; then it moves time to the target.
 */
#include "FakeTime.h"

#include <algorithm>

namespace Nerlo::Testing {

FakeTimer::FakeTimer(FakeTimerFactory& factory, Mode mode, Precision precision)
    : m_factory(&factory), m_mode(mode), m_precision(precision) {}

FakeTimer::~FakeTimer() {
    if (m_factory)
        m_factory->forget(this);
}

void FakeTimer::start(std::chrono::milliseconds interval) {
    m_interval = interval;
    m_dueAt = m_factory->clock().now() + interval;
    m_active = true;
    ++m_startCount;
}

bool FakeTimer::fire() {
    if (!m_active)
        return false;
    if (m_mode == Mode::singleShot)
        m_active = false;
    else
        m_dueAt = m_factory->clock().now() + m_interval;
    // State is updated before emitting, so a handler's stop() or start() is kept.
    Q_EMIT timeout();
    return true;
}

std::unique_ptr<Timer> FakeTimerFactory::makeTimer(Timer::Mode mode, Timer::Precision precision) {
    auto timer = std::make_unique<FakeTimer>(*this, mode, precision);
    m_timers.push_back(timer.get());
    return timer;
}

void FakeTimerFactory::forget(FakeTimer* timer) {
    std::erase(m_timers, timer);
}

std::vector<FakeTimer*> FakeTimerFactory::timers() const {
    return m_timers;
}

std::vector<FakeTimer*> FakeTimerFactory::activeTimers() const {
    std::vector<FakeTimer*> active;
    std::copy_if(m_timers.begin(), m_timers.end(), std::back_inserter(active),
                 [](FakeTimer* timer) { return timer->isActive(); });
    return active;
}

void FakeTimerFactory::advance(std::chrono::nanoseconds by) {
    const auto end = m_clock.now() + by;
    auto step = [this](std::chrono::nanoseconds to) {
        const auto delta = to - m_clock.now();
        // An overdue timer gives a delta of zero or less; the clock never goes back.
        if (delta <= std::chrono::nanoseconds::zero())
            return;
        m_clock.advance(delta);
        if (m_wallClock)
            m_wallClock->setNow(
                m_wallClock->now().addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(delta).count()));
    };
    for (;;) {
        FakeTimer* next = nullptr;
        for (FakeTimer* timer : m_timers) {
            // Strict < keeps the oldest of timers due at the same instant.
            if (timer->isActive() && timer->dueAt() <= end && (!next || timer->dueAt() < next->dueAt()))
                next = timer;
        }
        if (!next)
            break;
        step(next->dueAt());
        next->fire();
    }
    step(end);
}

} // namespace Nerlo::Testing
