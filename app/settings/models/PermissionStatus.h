#pragma once

#include "kit/core/NotificationAuthorization.h"

namespace Nerlo {

// What a permission card shows.
enum class PermissionStatus { notRequested, granted, denied };

// The notification permission as a card shows it, from the system's answer and the view's own two flags
// (a request of its own is running; it has asked before). A request that ended without an answer on
// record reads as denied, which offers the way to the desktop's settings.
PermissionStatus notificationPermissionStatus(QuendrelKit::UNAuthorizationStatus status, bool isRequesting,
                                              bool hasRequested);

} // namespace Nerlo
