#pragma once

#include "platform/core/Timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace QuendrelKit {

class AppActiveRefreshObserver;

// How a permission centre follows the system: the pause before an activation's second read, whether it
// follows activations at all, and whether it reads once at creation.
struct PermissionCenterOptions {
    std::chrono::milliseconds retryDelay{400};
    bool followActivation = true;
    bool refreshAtOnce = true;
};

// A counted repeating refresher for views that need a live permission value. The first `acquire()`
// refreshes at once, then every interval and at each activation of the application; `release()` back
// to zero stops all of it. Main thread only.
class PermissionRefreshDriver : public QObject {
    Q_OBJECT

public:
    PermissionRefreshDriver(std::chrono::milliseconds interval, std::function<void()> onRefresh,
                            Nerlo::TimerFactory& timers = Nerlo::QtTimerFactory::shared(), QObject* parent = nullptr);
    ~PermissionRefreshDriver() override;

    void acquire();
    // An unmatched release leaves the count at 0.
    void release();
    bool isActive() const { return m_acquisitions > 0; }
    int acquisitions() const { return m_acquisitions; }

private:
    std::chrono::milliseconds m_interval;
    std::function<void()> m_onRefresh;
    Nerlo::TimerFactory& m_timers;
    std::unique_ptr<Nerlo::Timer> m_timer;
    int m_acquisitions = 0;
    std::unique_ptr<AppActiveRefreshObserver> m_foregroundRefresher;
};

// A centre's polling: the 2 s driver, created by the first start and kept for the centre's life. Each
// start needs one stop.
class PermissionPolling {
public:
    PermissionPolling(std::function<void()> onRefresh, Nerlo::TimerFactory& timers)
        : m_onRefresh(std::move(onRefresh)), m_timers(timers) {}

    void start();
    void stop();
    bool isActive() const { return m_driver && m_driver->isActive(); }

private:
    std::function<void()> m_onRefresh;
    Nerlo::TimerFactory& m_timers;
    std::unique_ptr<PermissionRefreshDriver> m_driver;
};

} // namespace QuendrelKit
