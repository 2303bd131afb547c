#pragma once

#include <QObject>
#include <chrono>
#include <memory>

namespace Nerlo {

// A timer on the event loop, made by a TimerFactory so tests can fire it without waiting.
class Timer : public QObject {
    Q_OBJECT

public:
    enum class Mode { singleShot, repeating };
    // Precise where a wait has no leeway: a coarse timer may fire up to 5 % early or late, which is enough
    // to move a 120 s wait inside a 119 s grace.
    enum class Precision { precise, coarse };

    using QObject::QObject;

    // Starts the timer, or restarts it from now when it is running.
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The interval of the last start.
    virtual std::chrono::milliseconds interval() const = 0;
    virtual Mode mode() const = 0;
    virtual Precision precision() const = 0;

Q_SIGNALS:
    // A single-shot timer is no longer active when this is emitted, so a receiver may start it again.
    void timeout();
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> makeTimer(Timer::Mode mode, Timer::Precision precision) = 0;
};

// Timers on QTimer; what the running application uses.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> makeTimer(Timer::Mode mode, Timer::Precision precision) override;

    // The factory the running application shares; it holds no state.
    static QtTimerFactory& shared();
};

} // namespace Nerlo
