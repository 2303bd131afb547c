/*
 * Implements Timer with a QTimer owned by each QtTimer; QtTimerFactory hands these out. Mode and
 * precision are fixed at construction and mapped onto QTimer's single-shot flag and timer type,
 * and QTimer's timeout is forwarded as Timer::timeout.
 */
#include "Timer.h"

#include <QTimer>

namespace Nerlo {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer(Mode mode, Precision precision) : m_mode(mode), m_precision(precision) {
        m_timer.setSingleShot(mode == Mode::singleShot);
        m_timer.setTimerType(precision == Precision::precise ? Qt::PreciseTimer : Qt::CoarseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }

    void start(std::chrono::milliseconds interval) override {
        // Stored on each start, so interval() still reports it after the timer has stopped or
        // fired.
        m_interval = interval;
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    std::chrono::milliseconds interval() const override { return m_interval; }
    Mode mode() const override { return m_mode; }
    Precision precision() const override { return m_precision; }

private:
    QTimer m_timer;
    Mode m_mode;
    Precision m_precision;
    // Zero until the first start.
    std::chrono::milliseconds m_interval{0};
};

} // namespace

std::unique_ptr<Timer> QtTimerFactory::makeTimer(Timer::Mode mode, Timer::Precision precision) {
    return std::make_unique<QtTimer>(mode, precision);
}

QtTimerFactory& QtTimerFactory::shared() {
    // A function-local static, built on the first call, with initialisation the language makes
    // thread-safe.
    static QtTimerFactory factory;
    return factory;
}

} // namespace Nerlo

#include "moc_Timer.cpp"
