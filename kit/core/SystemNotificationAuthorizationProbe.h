#pragma once

#include "NotificationAuthorization.h"

#include <QDBusConnection>
#include <QSettings>
#include <memory>

namespace QuendrelKit {

// The desktop has no notification permission to ask for. What stands for one: the notification service
// ("org.freedesktop.Notifications") is on the session bus, owned or activatable, and the user has
// answered Nerlo's own question with Allow, which is stored in the user defaults.
//   no service: denied; service but no answer stored: notDetermined; service and answer: authorized.
class SystemNotificationAuthorizationProbe final : public NotificationAuthorizationProbing {
public:
    // The user defaults' key that holds the user's Allow.
    static constexpr QLatin1String allowedKey{"quendrelkit.notifications.allowed"};

    // Without settings, the application's user defaults.
    explicit SystemNotificationAuthorizationProbe(QDBusConnection bus = QDBusConnection::sessionBus(),
                                                  std::shared_ptr<QSettings> defaults = nullptr);

    QFuture<UNAuthorizationStatus> currentStatus() override;
    // There is no prompt: calling this is the user's Allow. Stores it and answers whether the service
    // is there.
    QFuture<bool> requestAuthorization(UNAuthorizationOptions options) override;

    // True when the notification service has an owner on `bus` or can be started by it.
    static QFuture<bool> serviceIsPresent(const QDBusConnection& bus);

private:
    QDBusConnection m_bus;
    std::shared_ptr<QSettings> m_defaults;
};

} // namespace QuendrelKit
