#pragma once

#include "platform/core/Timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace QuendrelKit {

// One-shot delayed work on the main thread, on timers from a factory the tests replace. What is still
// waiting when the owner destroys this object never runs. Spent timers are kept for the next piece of
// work rather than deleted inside their own signal.
class Delays {
public:
    explicit Delays(Nerlo::TimerFactory& timers) : m_timers(timers) {}
    Delays(const Delays&) = delete;
    Delays& operator=(const Delays&) = delete;

    void schedule(std::chrono::milliseconds delay, std::function<void()> work);

private:
    struct Slot {
        std::unique_ptr<Nerlo::Timer> timer;
        std::function<void()> work;
    };

    Nerlo::TimerFactory& m_timers;
    std::vector<std::unique_ptr<Slot>> m_slots;
};

} // namespace QuendrelKit
