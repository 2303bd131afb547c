#include "PermissionRefreshDriver.h"

#include "AppActiveRefreshObserver.h"

namespace QuendrelKit {

PermissionRefreshDriver::PermissionRefreshDriver(std::chrono::milliseconds interval, std::function<void()> onRefresh,
                                                 Nerlo::TimerFactory& timers, QObject* parent)
    : QObject(parent), m_interval(interval), m_onRefresh(std::move(onRefresh)), m_timers(timers) {}

PermissionRefreshDriver::~PermissionRefreshDriver() = default;

void PermissionRefreshDriver::acquire() {
    if (m_acquisitions++ > 0)
        return;
    m_onRefresh();
    // The refresh may have released the driver again.
    if (m_acquisitions == 0)
        return;
    if (!m_timer) {
        m_timer = m_timers.makeTimer(Nerlo::Timer::Mode::repeating, Nerlo::Timer::Precision::coarse);
        connect(m_timer.get(), &Nerlo::Timer::timeout, this, [this] { m_onRefresh(); });
    }
    m_timer->start(m_interval);
    if (!m_foregroundRefresher) {
        m_foregroundRefresher = std::make_unique<AppActiveRefreshObserver>([this] {
            if (isActive())
                m_onRefresh();
        });
    }
}

void PermissionRefreshDriver::release() {
    if (m_acquisitions > 1) {
        --m_acquisitions;
        return;
    }
    m_acquisitions = 0;
    // Stopped and kept rather than deleted: a refresh run by the timer or by an activation may be what
    // released the driver. While the count is 0 the activation observer does nothing.
    if (m_timer)
        m_timer->stop();
}

void PermissionPolling::start() {
    using namespace std::chrono_literals;
    if (!m_driver)
        m_driver = std::make_unique<PermissionRefreshDriver>(2s, m_onRefresh, m_timers);
    m_driver->acquire();
}

void PermissionPolling::stop() {
    if (m_driver)
        m_driver->release();
}

} // namespace QuendrelKit

#include "moc_PermissionRefreshDriver.cpp"
