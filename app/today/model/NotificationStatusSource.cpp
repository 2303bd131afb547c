/*
 * Relays the notification service's permission to the popover: reads go straight to the service,
 * and each change it signals is sent on with the value read from the service at that moment.
 */
#include "NotificationStatusSource.h"

#include "app/services/hydration/NotificationService.h"

namespace Nerlo {

ServiceNotificationStatus::ServiceNotificationStatus(NotificationService& service, QObject* parent)
    : NotificationStatusSource(parent), m_service(service) {
    connect(&m_service, &NotificationService::authorizationStatusChanged, this,
            [this] { Q_EMIT authorizationStatusChanged(m_service.authorizationStatus()); });
}

NotificationAuthorizationStatus ServiceNotificationStatus::authorizationStatus() const {
    return m_service.authorizationStatus();
}

} // namespace Nerlo

#include "moc_NotificationStatusSource.cpp"
