#pragma once

#include <QObject>

namespace Nerlo {

// Interface feedback the popover sends when something it did succeeded.
enum class UIPulseEvent { rippleStart, sageCheckPulse, undoBounce };

// The case name, as the log writes it.
const char* pulseEventName(UIPulseEvent event);

// The one process-wide bus for UIPulseEvents. A receiver hears only what is sent after it connected;
// nothing is buffered. Main thread only.
class HapticAndAnimationCoordinator final : public QObject {
    Q_OBJECT

public:
    static HapticAndAnimationCoordinator& shared();

    // Logs the event at debug level and sends it to every receiver at once.
    static void emit(UIPulseEvent event);

Q_SIGNALS:
    void pulse(Nerlo::UIPulseEvent event);

private:
    HapticAndAnimationCoordinator() = default;
};

} // namespace Nerlo
