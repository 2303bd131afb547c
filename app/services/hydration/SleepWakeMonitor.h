#pragma once

#include "platform/core/SystemSleep.h"

#include <QObject>
#include <memory>

namespace Nerlo {

struct SleepWakeEvent {
    enum class Kind { wake, sleep };
    Kind kind = Kind::wake;
    double grace = 0; // seconds; only a wake carries one

    static SleepWakeEvent sleep() { return {Kind::sleep, 0}; }
    static SleepWakeEvent wake(double grace) { return {Kind::wake, grace}; }
    bool operator==(const SleepWakeEvent& other) const {
        return kind == other.kind && (kind == Kind::sleep || grace == other.grace);
    }
};

// Tells the reminder engine when the machine goes to sleep and when it wakes, from logind's signals.
// Each event follows its log line, a moment after the system's signal. Main thread only.
class SleepWakeMonitor : public QObject {
    Q_OBJECT

public:
    explicit SleepWakeMonitor(std::unique_ptr<SystemSleep> system, double wakeGrace = 0, QObject* parent = nullptr);

    // A second start while started does nothing.
    void start();
    void stop();

Q_SIGNALS:
    void events(const Nerlo::SleepWakeEvent& event);

private:
    std::unique_ptr<SystemSleep> m_system;
    double m_wakeGrace;
    bool m_started = false;
};

} // namespace Nerlo

Q_DECLARE_METATYPE(Nerlo::SleepWakeEvent)
