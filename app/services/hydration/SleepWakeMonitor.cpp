/*
 * Turns the system source's two sleep signals into SleepWakeEvent values on the events signal;
 * each wake event carries the grace given here at construction.
 */
#include "SleepWakeMonitor.h"

#include "platform/core/Logging.h"

namespace Nerlo {

SleepWakeMonitor::SleepWakeMonitor(std::unique_ptr<SystemSleep> system, double wakeGrace, QObject* parent)
    : QObject(parent), m_system(std::move(system)), m_wakeGrace(wakeGrace) {
    // Queued: the event comes after the bus callback has returned, in the order the signals arrived.
    connect(
        m_system.get(), &SystemSleep::aboutToSleep, this,
        [this] {
            qCInfo(Logger::menuBar, "System will sleep - pausing reminders");
            Q_EMIT events(SleepWakeEvent::sleep());
        },
        Qt::QueuedConnection);
    connect(
        m_system.get(), &SystemSleep::didWake, this,
        [this] {
            qCInfo(Logger::menuBar, "System did wake - applying %fs reminder grace", m_wakeGrace);
            Q_EMIT events(SleepWakeEvent::wake(m_wakeGrace));
        },
        Qt::QueuedConnection);
}

// Repeated calls subscribe to the system source only once. stop() always forwards to the source,
// even when not started, and lets start() subscribe again.
void SleepWakeMonitor::start() {
    if (m_started)
        return;
    m_started = true;
    qCInfo(Logger::menuBar, "SleepWakeMonitor start - subscribing to logind sleep/wake");
    m_system->start();
}

void SleepWakeMonitor::stop() {
    m_started = false;
    m_system->stop();
}

} // namespace Nerlo

#include "moc_SleepWakeMonitor.cpp"
