#pragma once

#include "PermissionRefreshDriver.h"
#include "SharedTimedRequest.h"
#include "platform/core/Timer.h"

#include <QFuture>
#include <QObject>
#include <chrono>
#include <memory>

namespace QuendrelKit {

class AppActiveRefreshObserver;

// Access to the user's calendar events, with the stored values of the design.
enum class EKAuthorizationStatus : int { notDetermined = 0, restricted = 1, denied = 2, fullAccess = 3, writeOnly = 4 };

// How the centre talks to the system, so that a fake can stand in for it.
class CalendarAuthorizationProbing {
public:
    virtual ~CalendarAuthorizationProbing() = default;
    virtual EKAuthorizationStatus status() = 0;
    // Drops what the probe's event store has cached, so the next read is fresh.
    virtual void reset() = 0;
    // True when granted. Runs on the main thread.
    virtual QFuture<bool> requestFullAccess() = 0;
};

// The desktop has no calendar permission: nothing is withheld, so the status is always fullAccess, a
// request completes at once with true, and there is no store to reset.
class SystemCalendarAuthorizationProbe final : public CalendarAuthorizationProbing {
public:
    EKAuthorizationStatus status() override { return EKAuthorizationStatus::fullAccess; }
    void reset() override {}
    QFuture<bool> requestFullAccess() override { return QtFuture::makeReadyFuture(true); }
};

enum class CalendarDisplayState { granted, limited, denied, restricted, requesting, idle };

CalendarDisplayState calendarDisplayState(EKAuthorizationStatus status, bool isRequesting, bool hasRequested);

// The twin of the notification centre for calendar access: an observable status read from the probe
// (synchronously), a shared request bounded per caller, re-reads at activation and while polled. Once
// the user has decided, every read resets the probe first. Main thread only.
class CalendarAuthorizationCenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QuendrelKit::EKAuthorizationStatus status READ status NOTIFY statusChanged)

public:
    using Options = PermissionCenterOptions;

    // Without a probe, the desktop's own (SystemCalendarAuthorizationProbe).
    explicit CalendarAuthorizationCenter(std::unique_ptr<CalendarAuthorizationProbing> probe = nullptr,
                                         Options options = Options(),
                                         Nerlo::TimerFactory& timers = Nerlo::QtTimerFactory::shared(),
                                         QObject* parent = nullptr);
    ~CalendarAuthorizationCenter() override;

    EKAuthorizationStatus status() const { return m_status; }

    void refresh();
    void resetAndRefresh();
    QFuture<void> refreshWithRetry();
    QFuture<EKAuthorizationStatus> requestAccess();
    QFuture<EKAuthorizationStatus> requestAccess(std::chrono::milliseconds timeout);
    bool isRequesting() const { return m_request.isRunning(); }

    // fullAccess only: write-only access does not count.
    static bool isGranted(EKAuthorizationStatus status);

    void startPolling();
    void stopPolling();
    bool isPolling() const;

    // The desktop has no calendar privacy pane: opens nothing and answers false.
    bool openSystemSettings();

Q_SIGNALS:
    void statusChanged(QuendrelKit::EKAuthorizationStatus status);

private:
    void requestThen(std::function<void()> done);

    EKAuthorizationStatus m_status = EKAuthorizationStatus::notDetermined;
    std::unique_ptr<CalendarAuthorizationProbing> m_probe;
    std::chrono::milliseconds m_retryDelay;
    Delays m_delays;
    SharedTimedRequest<EKAuthorizationStatus> m_request;
    std::unique_ptr<AppActiveRefreshObserver> m_foregroundRefresher;
    PermissionPolling m_polling;
};

} // namespace QuendrelKit
