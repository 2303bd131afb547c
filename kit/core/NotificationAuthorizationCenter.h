#pragma once

#include "NotificationAuthorization.h"
#include "PermissionRefreshDriver.h"
#include "SharedTimedRequest.h"
#include "platform/core/Timer.h"

#include <QFuture>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace QuendrelKit {

class AppActiveRefreshObserver;
class Workspace;

// The kit's copy of the notification permission. It reads the status from its probe at creation, at
// each activation of the application (once more after `retryDelay` when the first read is neither
// authorized nor provisional), every 2 s while some view polls, and after requests. Any number of
// callers share one request to the system, each waiting at most its own time-out. Main thread only;
// every path that changes `status` goes through a refresh, which announces only a different value.
class NotificationAuthorizationCenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QuendrelKit::UNAuthorizationStatus status READ status NOTIFY statusChanged)

public:
    using Options = PermissionCenterOptions;

    // Without a probe, the desktop's own (SystemNotificationAuthorizationProbe).
    explicit NotificationAuthorizationCenter(std::unique_ptr<NotificationAuthorizationProbing> probe = nullptr,
                                             Options options = Options(), Workspace* workspace = nullptr,
                                             Nerlo::TimerFactory& timers = Nerlo::QtTimerFactory::shared(),
                                             QObject* parent = nullptr);
    ~NotificationAuthorizationCenter() override;

    UNAuthorizationStatus status() const { return m_status; }

    QFuture<void> refresh();
    QFuture<void> refreshWithRetry();
    // Asks the system, or joins the request already running (whose options then stand). Returns the
    // status after the request, or the status as read when `timeout` passes first.
    QFuture<UNAuthorizationStatus> requestAuthorization(UNAuthorizationOptions options,
                                                        std::chrono::milliseconds timeout);
    QFuture<bool> requestGranted(UNAuthorizationOptions options);
    QFuture<UNAuthorizationStatus> requestStatus(UNAuthorizationOptions options);
    bool isRequesting() const { return m_request.isRunning(); }

    static bool isGranted(UNAuthorizationStatus status);

    // Each start needs one stop.
    void startPolling();
    void stopPolling();
    bool isPolling() const;

    // Starts the desktop's notifications pane; false where the desktop has none we know.
    bool openSystemSettings();

Q_SIGNALS:
    void statusChanged(QuendrelKit::UNAuthorizationStatus status);

private:
    void readStatus(std::function<void()> done);
    void askAndRead(UNAuthorizationOptions options, std::function<void()> done);

    UNAuthorizationStatus m_status = UNAuthorizationStatus::notDetermined;
    std::unique_ptr<NotificationAuthorizationProbing> m_probe;
    Workspace& m_workspace;
    std::chrono::milliseconds m_retryDelay;
    Delays m_delays;
    SharedTimedRequest<UNAuthorizationStatus> m_request;
    std::unique_ptr<AppActiveRefreshObserver> m_foregroundRefresher;
    PermissionPolling m_polling;
};

} // namespace QuendrelKit
