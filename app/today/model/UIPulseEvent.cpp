/*
 * Names the pulse events for logging and carries them on one process-wide signal. Callers use the
 * static `emit`; receivers connect to `pulse` on `shared()`. Both reach the same lazily created
 * instance.
 */
#include "UIPulseEvent.h"

#include "platform/core/Logging.h"

namespace Nerlo {

const char* pulseEventName(UIPulseEvent event) {
    switch (event) {
    case UIPulseEvent::rippleStart:
        return "rippleStart";
    case UIPulseEvent::sageCheckPulse:
        return "sageCheckPulse";
    case UIPulseEvent::undoBounce:
        return "undoBounce";
    }
    // Only reached for a value outside the enumerators, such as one produced by a cast.
    return "unknown";
}

HapticAndAnimationCoordinator& HapticAndAnimationCoordinator::shared() {
    // Never destroyed: receivers may outlive any static destruction order.
    static auto* coordinator = new HapticAndAnimationCoordinator;
    return *coordinator;
}

void HapticAndAnimationCoordinator::emit(UIPulseEvent event) {
    qCDebug(Logger::menuBar, "HapticAndAnimationCoordinator emit %s", pulseEventName(event));
    Q_EMIT shared().pulse(event);
}

} // namespace Nerlo

#include "moc_UIPulseEvent.cpp"
