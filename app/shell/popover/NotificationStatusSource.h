#pragma once

#include <QObject>

namespace Nerlo {

// Whether the desktop lets Nerlo post notifications, in the terms the popover reads.
enum class NotificationAuthorizationStatus { notDetermined, denied, authorized, provisional, ephemeral };

// Where the popover reads the notification permission from: the current value once, then each change.
// The notification service answers it in the running application; tests hand in their own.
class NotificationStatusSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual NotificationAuthorizationStatus authorizationStatus() const = 0;

Q_SIGNALS:
    void authorizationStatusChanged(Nerlo::NotificationAuthorizationStatus status);
};

} // namespace Nerlo
