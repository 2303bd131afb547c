/*
 * Keeps a cached calendar authorization status in step with a probe and emits statusChanged only
 * when a read differs. Reads come from refresh; resetAndRefresh first drops the probe's cache once
 * a decision exists. Activation runs refreshWithRetry, and polling runs resetAndRefresh. Requests
 * go through requestThen, which resets and re-reads once the probe answers. The timed request lets
 * several callers join one request through SharedTimedRequest, each bounded by its own timeout;
 * its second callback replies with a fresh plain read.
 */
#include "CalendarAuthorizationCenter.h"

#include "AppActiveRefreshObserver.h"
#include "FutureWatch.h"
#include "PermissionRefreshDriver.h"

#include <QPromise>

namespace QuendrelKit {

using namespace std::chrono_literals;

// Only notDetermined consults the flags. For example, notDetermined with isRequesting false and
// hasRequested true shows denied, because a finished request that left the status undecided is
// displayed as a refusal.
CalendarDisplayState calendarDisplayState(EKAuthorizationStatus status, bool isRequesting, bool hasRequested) {
    switch (status) {
    case EKAuthorizationStatus::fullAccess:
        return CalendarDisplayState::granted;
    case EKAuthorizationStatus::writeOnly:
        return CalendarDisplayState::limited;
    case EKAuthorizationStatus::denied:
        return CalendarDisplayState::denied;
    case EKAuthorizationStatus::restricted:
        return CalendarDisplayState::restricted;
    case EKAuthorizationStatus::notDetermined:
        if (isRequesting)
            return CalendarDisplayState::requesting;
        return hasRequested ? CalendarDisplayState::denied : CalendarDisplayState::idle;
    }
    // A value the design does not know: never read as a refusal.
    return isRequesting ? CalendarDisplayState::requesting : CalendarDisplayState::idle;
}

CalendarAuthorizationCenter::CalendarAuthorizationCenter(std::unique_ptr<CalendarAuthorizationProbing> probe,
                                                         Options options, Nerlo::TimerFactory& timers, QObject* parent)
    : QObject(parent), m_probe(probe ? std::move(probe) : std::make_unique<SystemCalendarAuthorizationProbe>()),
      m_retryDelay(options.retryDelay), m_delays(timers), m_request(timers, EKAuthorizationStatus::notDetermined),
      m_polling([this] { resetAndRefresh(); }, timers) {
    // The observer is made only when asked for, and it is owned by the centre, so its queued
    // handler is dropped when the centre goes away.
    if (options.followActivation)
        m_foregroundRefresher = std::make_unique<AppActiveRefreshObserver>([this] { refreshWithRetry(); });
    if (options.refreshAtOnce)
        refresh();
}

CalendarAuthorizationCenter::~CalendarAuthorizationCenter() = default;

void CalendarAuthorizationCenter::refresh() {
    const EKAuthorizationStatus read = m_probe->status();
    // A read equal to the cached status emits nothing, so listeners see one statusChanged per real
    // change.
    if (read == m_status)
        return;
    m_status = read;
    Q_EMIT statusChanged(m_status);
}

void CalendarAuthorizationCenter::resetAndRefresh() {
    // The store caches the answer once there is one; before the user decides there is nothing to drop.
    if (m_status != EKAuthorizationStatus::notDetermined)
        m_probe->reset();
    refresh();
}

QFuture<void> CalendarAuthorizationCenter::refreshWithRetry() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    resetAndRefresh();
    // A granted read finishes the future at once. Otherwise one more reset-and-read runs after
    // retryDelay, for a change that shows up late. The promise is shared into the delayed task, so
    // the future completes only when that task has run.
    if (isGranted(m_status)) {
        promise->finish();
    } else {
        m_delays.schedule(m_retryDelay, [this, promise] {
            resetAndRefresh();
            promise->finish();
        });
    }
    return promise->future();
}

void CalendarAuthorizationCenter::requestThen(std::function<void()> done) {
    // The answer itself is not used: the status read after it is what counts.
    whenFinished(m_probe->requestFullAccess(), this, [this, done = std::move(done)](const QFuture<bool>&) {
        // The reset comes before the read so the status comes fresh from the store rather than
        // from its cached answer from before the request.
        m_probe->reset();
        refresh();
        done();
    });
}

QFuture<EKAuthorizationStatus> CalendarAuthorizationCenter::requestAccess() {
    auto promise = std::make_shared<QPromise<EKAuthorizationStatus>>();
    promise->start();
    requestThen([this, promise] {
        promise->addResult(m_status);
        promise->finish();
    });
    return promise->future();
}

QFuture<EKAuthorizationStatus> CalendarAuthorizationCenter::requestAccess(std::chrono::milliseconds timeout) {
    using Reply = SharedTimedRequest<EKAuthorizationStatus>::Reply;
    return m_request.join(
        timeout, [this](Reply reply) { requestThen([this, reply] { reply(m_status); }); },
        [this](Reply reply) {
            refresh();
            reply(m_status);
        });
}

bool CalendarAuthorizationCenter::isGranted(EKAuthorizationStatus status) {
    return status == EKAuthorizationStatus::fullAccess;
}

void CalendarAuthorizationCenter::startPolling() {
    m_polling.start();
}

void CalendarAuthorizationCenter::stopPolling() {
    m_polling.stop();
}

bool CalendarAuthorizationCenter::isPolling() const {
    return m_polling.isActive();
}

bool CalendarAuthorizationCenter::openSystemSettings() {
    return false;
}

} // namespace QuendrelKit

#include "moc_CalendarAuthorizationCenter.cpp"
