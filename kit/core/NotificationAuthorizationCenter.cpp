/*
 * Keeps the centre's copy of the notification status in step with its probe. Every change goes
 * through readStatus, which asks the probe, stores and emits a differing value, and then runs its
 * continuation. refresh, the retrying refresh, the polling driver and the three request paths are
 * all built on readStatus. The request paths ask the probe, ignore its answer and read the status
 * again, so callers get what the system now reports. The free function turns a status and a view's
 * two flags into what the view shows.
 */
#include "NotificationAuthorizationCenter.h"

#include "AppActiveRefreshObserver.h"
#include "FutureWatch.h"
#include "PermissionRefreshDriver.h"
#include "SystemNotificationAuthorizationProbe.h"
#include "SystemSettingsPanes.h"
#include "Workspace.h"

#include <QPromise>

namespace QuendrelKit {

using namespace std::chrono_literals;

// Example: notDetermined with isRequesting false and hasRequested true gives denied, because a
// view that has asked once and still reads notDetermined shows the refusal rather than the idle
// prompt.
NotificationDisplayState notificationDisplayState(UNAuthorizationStatus status, bool isRequesting, bool hasRequested) {
    switch (status) {
    case UNAuthorizationStatus::authorized:
    case UNAuthorizationStatus::provisional:
    case UNAuthorizationStatus::ephemeral:
        return NotificationDisplayState::granted;
    case UNAuthorizationStatus::denied:
        return NotificationDisplayState::denied;
    default:
        break;
    }
    // Only notDetermined, or a value outside the named cases, reaches this point, and a running
    // request wins over the asked-before flag.
    if (isRequesting)
        return NotificationDisplayState::requesting;
    return hasRequested ? NotificationDisplayState::denied : NotificationDisplayState::idle;
}

namespace {

// A future that finishes when `run` calls its `done`, or, cancelled, when the centre is gone first.
QFuture<void> voidFuture(const std::function<void(std::function<void()>)>& run) {
    // The promise is held in a shared pointer so the completion lambda can keep it after this
    // function returns; the future finishes only when `done` is called.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    run([promise] { promise->finish(); });
    return promise->future();
}

} // namespace

// A null probe or a null workspace falls back to the system probe or the shared workspace. The
// retry delays, the shared request and the polling driver all use the same timer factory, so one
// test factory controls every timing.
NotificationAuthorizationCenter::NotificationAuthorizationCenter(
    std::unique_ptr<NotificationAuthorizationProbing> probe, Options options, Workspace* workspace,
    Nerlo::TimerFactory& timers, QObject* parent)
    : QObject(parent), m_probe(probe ? std::move(probe) : std::make_unique<SystemNotificationAuthorizationProbe>()),
      m_workspace(workspace ? *workspace : Workspace::shared()), m_retryDelay(options.retryDelay), m_delays(timers),
      m_request(timers, UNAuthorizationStatus::notDetermined), m_polling([this] { refresh(); }, timers) {
    if (options.followActivation)
        m_foregroundRefresher = std::make_unique<AppActiveRefreshObserver>([this] { refreshWithRetry(); });
    if (options.refreshAtOnce) {
        // From the event loop, as a task started here would run.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
    }
}

NotificationAuthorizationCenter::~NotificationAuthorizationCenter() = default;

void NotificationAuthorizationCenter::readStatus(std::function<void()> done) {
    whenFinished(m_probe->currentStatus(), this, [this, done = std::move(done)](QFuture<UNAuthorizationStatus> read) {
        // A failed read keeps the value held.
        if (const auto status = resultOf(read); status && *status != m_status) {
            m_status = *status;
            Q_EMIT statusChanged(m_status);
        }
        // `done` runs after failed reads as well as successful ones, so a caller waiting on a read
        // is released either way; only a new value emits a signal.
        if (done)
            done();
    });
}

// Settles after a single read; it never schedules a second read.
QFuture<void> NotificationAuthorizationCenter::refresh() {
    return voidFuture([this](std::function<void()> done) { readStatus(std::move(done)); });
}

QFuture<void> NotificationAuthorizationCenter::refreshWithRetry() {
    return voidFuture([this](std::function<void()> done) {
        readStatus([this, done = std::move(done)] {
            // Example: an activation reads denied, so a second read runs m_retryDelay later (400
            // ms by default) and the future settles after it. An authorized first read settles at
            // once.
            if (isGranted(m_status))
                return done();
            // The result of the second read is final and is never retried.
            m_delays.schedule(m_retryDelay, [this, done] { readStatus(done); });
        });
    });
}

void NotificationAuthorizationCenter::askAndRead(UNAuthorizationOptions options, std::function<void()> done) {
    // The answer itself is not used: the status read after it is what counts.
    whenFinished(m_probe->requestAuthorization(options), this,
                 [this, done = std::move(done)](const QFuture<bool>&) { readStatus(done); });
}

QFuture<UNAuthorizationStatus>
NotificationAuthorizationCenter::requestAuthorization(UNAuthorizationOptions options,
                                                      std::chrono::milliseconds timeout) {
    using Reply = SharedTimedRequest<UNAuthorizationStatus>::Reply;
    // Both reply paths pass m_status as it stands after a readStatus, so a caller receives the
    // centre's copy; a failed read leaves that copy unchanged.
    return m_request.join(
        timeout, [this, options](Reply reply) { askAndRead(options, [this, reply] { reply(m_status); }); },
        [this](Reply reply) { readStatus([this, reply] { reply(m_status); }); });
}

// Unlike requestAuthorization, this neither joins a running request nor has a time-out: each call
// asks the probe itself.
QFuture<bool> NotificationAuthorizationCenter::requestGranted(UNAuthorizationOptions options) {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    askAndRead(options, [this, promise] {
        promise->addResult(isGranted(m_status));
        promise->finish();
    });
    return promise->future();
}

// Takes the same path as requestGranted but resolves with the status itself instead of the granted
// test.
QFuture<UNAuthorizationStatus> NotificationAuthorizationCenter::requestStatus(UNAuthorizationOptions options) {
    auto promise = std::make_shared<QPromise<UNAuthorizationStatus>>();
    promise->start();
    askAndRead(options, [this, promise] {
        promise->addResult(m_status);
        promise->finish();
    });
    return promise->future();
}

// Only authorized and provisional pass this test, which decides both the activation retry and
// requestGranted's result.
bool NotificationAuthorizationCenter::isGranted(UNAuthorizationStatus status) {
    return status == UNAuthorizationStatus::authorized || status == UNAuthorizationStatus::provisional;
}

// The first start refreshes at once and then every 2 s; each stop balances one start.
void NotificationAuthorizationCenter::startPolling() {
    m_polling.start();
}

void NotificationAuthorizationCenter::stopPolling() {
    m_polling.stop();
}

bool NotificationAuthorizationCenter::isPolling() const {
    return m_polling.isActive();
}

bool NotificationAuthorizationCenter::openSystemSettings() {
    return SystemSettingsPanes::openNotifications(m_workspace);
}

} // namespace QuendrelKit

#include "moc_NotificationAuthorizationCenter.cpp"
