/*
 * Answers the notification-permission question from two facts: whether the session bus has the
 * freedesktop notification service or can start it, and whether the user defaults hold a true
 * Allow. serviceIsPresent asks the bus daemon asynchronously, first with NameHasOwner and only on
 * a false or failed answer with ListActivatableNames, and settles a shared promise. currentStatus
 * chains on that future. requestAuthorization writes the Allow through to disk before asking the
 * bus. The settings are shared by pointer with the continuation, so they stay alive for a probe
 * that finishes later.
 */
#include "SystemNotificationAuthorizationProbe.h"

#include "FutureWatch.h"
#include "KitLogging.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/JsonSettings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPromise>

namespace QuendrelKit {

namespace {

const QString notificationService = QStringLiteral("org.freedesktop.Notifications");

// Builds a call to the bus daemon itself, on its well-known name, path and interface; only the
// method name varies, and arguments are appended by the caller.
QDBusMessage busCall(const char* method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), QLatin1String(method));
}

// Calls `handler(reply)` once the bus has answered (or failed).
template <typename... Types, typename Handler> void onReply(const QDBusPendingCall& call, Handler handler) {
    // The watcher has no parent. deleteLater is called first but takes effect only back in the
    // event loop, so the reply can still be built from `finished` afterwards.
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [handler = std::move(handler)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         handler(QDBusPendingReply<Types...>(*finished));
                     });
}

} // namespace

SystemNotificationAuthorizationProbe::SystemNotificationAuthorizationProbe(QDBusConnection bus,
                                                                           std::shared_ptr<QSettings> defaults)
    : m_bus(std::move(bus)),
      m_defaults(defaults ? std::move(defaults) : std::shared_ptr<QSettings>(Nerlo::JsonSettings::openUserDefaults())) {
}

QFuture<bool> SystemNotificationAuthorizationProbe::serviceIsPresent(const QDBusConnection& bus) {
    // The promise is shared by the answer closure, which may pass through two nested reply
    // handlers. It is started here, so the returned future reads as running until one path
    // finishes it.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const auto answer = [promise](bool present) {
        promise->addResult(present);
        promise->finish();
    };
    // Without a connection no call is made, and the future is already finished with false when it
    // is returned.
    if (!bus.isConnected()) {
        answer(false);
        return promise->future();
    }
    QDBusMessage hasOwner = busCall("NameHasOwner");
    hasOwner << notificationService;
    // An invalid reply, such as an error or timeout, counts as not owned and falls through to the
    // activatable check.
    onReply<bool>(bus.asyncCall(hasOwner), [bus, answer](const QDBusPendingReply<bool>& owned) {
        if (owned.isValid() && owned.value())
            return answer(true);
        // Not running now, but the bus starts it on the first call.
        onReply<QStringList>(bus.asyncCall(busCall("ListActivatableNames")),
                             [answer](const QDBusPendingReply<QStringList>& activatable) {
                                 // A failed ListActivatableNames also gives false. Each path calls
                                 // answer exactly once: either the early true or this nested one.
                                 answer(activatable.isValid() && activatable.value().contains(notificationService));
                             });
    });
    return promise->future();
}

QFuture<UNAuthorizationStatus> SystemNotificationAuthorizationProbe::currentStatus() {
    auto promise = std::make_shared<QPromise<UNAuthorizationStatus>>();
    promise->start();
    QFuture<UNAuthorizationStatus> future = promise->future();
    // Copied into the closure so the settings stay alive even if the probe object is destroyed
    // before the bus answers.
    const std::shared_ptr<QSettings> defaults = m_defaults;
    Nerlo::guardedThen(serviceIsPresent(m_bus), [promise, defaults](bool present) {
        // A missing service outranks a stored Allow: stored true with no service still gives
        // denied.
        UNAuthorizationStatus status = UNAuthorizationStatus::denied;
        if (present) {
            status = defaults->value(allowedKey).toBool() ? UNAuthorizationStatus::authorized
                                                          : UNAuthorizationStatus::notDetermined;
        }
        promise->addResult(status);
        promise->finish();
    });
    return future;
}

QFuture<bool> SystemNotificationAuthorizationProbe::requestAuthorization(UNAuthorizationOptions) {
    // The options are ignored. The Allow is stored and written even when the service turns out to
    // be absent, so currentStatus reads authorized once the service appears.
    m_defaults->setValue(allowedKey, true);
    Nerlo::JsonSettings::writeThrough(*m_defaults, KitLogger::defaults());
    return serviceIsPresent(m_bus);
}

} // namespace QuendrelKit
