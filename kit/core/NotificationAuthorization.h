#pragma once

#include <QFlags>
#include <QFuture>

namespace QuendrelKit {

// The notification permission as the kit reports it; the values are fixed and stored by callers.
enum class UNAuthorizationStatus : int {
    notDetermined = 0,
    denied = 1,
    authorized = 2,
    provisional = 3,
    ephemeral = 4
};

// What a request asks to use. Nerlo asks for all three (7).
enum class UNAuthorizationOption : unsigned { badge = 1, sound = 2, alert = 4 };
Q_DECLARE_FLAGS(UNAuthorizationOptions, UNAuthorizationOption)

// How the centre talks to the system, so that a fake can stand in for it. Both run on the main thread.
class NotificationAuthorizationProbing {
public:
    virtual ~NotificationAuthorizationProbing() = default;
    virtual QFuture<UNAuthorizationStatus> currentStatus() = 0;
    // True when granted.
    virtual QFuture<bool> requestAuthorization(UNAuthorizationOptions options) = 0;
};

// What a permission view shows, from the status and the view's own two flags: a request of its own is
// running, and it has asked before.
enum class NotificationDisplayState { granted, denied, requesting, idle };

NotificationDisplayState notificationDisplayState(UNAuthorizationStatus status, bool isRequesting, bool hasRequested);

} // namespace QuendrelKit

Q_DECLARE_OPERATORS_FOR_FLAGS(QuendrelKit::UNAuthorizationOptions)
