#pragma once

#include "kit/core/NotificationAuthorization.h"

#include <QObject>

namespace Nerlo {

using NotificationAuthorizationStatus = QuendrelKit::UNAuthorizationStatus;

// Where the popover reads the notification permission from: the current value once, then each change.
// The notification service answers it in the running application; tests hand in their own.
class NotificationStatusSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual NotificationAuthorizationStatus authorizationStatus() const = 0;

Q_SIGNALS:
    void authorizationStatusChanged(QuendrelKit::UNAuthorizationStatus status);
};

class NotificationService;

// The notification service's mirror of the permission, as the popover reads it.
class ServiceNotificationStatus final : public NotificationStatusSource {
    Q_OBJECT

public:
    explicit ServiceNotificationStatus(NotificationService& service, QObject* parent = nullptr);
    NotificationAuthorizationStatus authorizationStatus() const override;

private:
    NotificationService& m_service;
};

} // namespace Nerlo
