#pragma once

#include "platform/Timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace QuendrelKit {

class AppActiveRefreshObserver;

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

} // namespace QuendrelKit
