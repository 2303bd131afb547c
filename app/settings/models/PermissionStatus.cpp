/*
 * Maps the system's notification authorization onto the three card states; authorized, provisional
 * and ephemeral all count as granted.
 */
#include "PermissionStatus.h"

namespace Nerlo {

PermissionStatus notificationPermissionStatus(QuendrelKit::UNAuthorizationStatus status, bool isRequesting,
                                              bool hasRequested) {
    using QuendrelKit::UNAuthorizationStatus;
    switch (status) {
    case UNAuthorizationStatus::authorized:
    case UNAuthorizationStatus::provisional:
    case UNAuthorizationStatus::ephemeral:
        return PermissionStatus::granted;
    case UNAuthorizationStatus::denied:
        return PermissionStatus::denied;
    case UNAuthorizationStatus::notDetermined:
        break;
    }
    // An undetermined status reads as notRequested while the view's request runs or before it ever
    // asked, and as denied after it asked.
    if (isRequesting)
        return PermissionStatus::notRequested;
    return hasRequested ? PermissionStatus::denied : PermissionStatus::notRequested;
}

} // namespace Nerlo
