#pragma once

#include "platform/core/MonotonicClock.h"
#include "platform/core/Timer.h"

#include <QRect>
#include <functional>
#include <optional>

namespace QuendrelKit {

// Where the popover hangs from: the status item's frame in screen coordinates, absent while it has none
// on a screen.
class RevealAnchor {
public:
    virtual ~RevealAnchor() = default;
    virtual std::optional<QRect> anchorFrame() const = 0;
};

// Opens the popover programmatically (at launch, after onboarding, on a link of the application's scheme)
// once the status item has stood still, then follows the item for a short while if it still moves.
//   waiting: the anchor is read every 1/60 s; 9 equal reads in a row (8 comparisons) count as still,
//            and so does a present frame when 3.0 s have passed; an absent one then gives up.
//   showing: `show` once. On X11 an application is active when one of its windows is, so showing the
//            popover is what activates it.
//   following: every 0.1 s for 2.5 s, `reposition` when the frame moved, `unpin` at the end or as soon
//            as the popover is no longer shown.
// `completion` runs exactly once on every path: at once when the popover is already shown, on giving
// up, or right after the first follow check. Times are measured on the monotonic clock. The reveal
// holds the anchor and the closures until its last step; nothing cancels it. Main thread only.
namespace StatusItemReveal {

struct Steps {
    std::function<bool()> isShown;
    std::function<void()> show;
    std::function<void()> reposition;
    std::function<void()> unpin;
    std::function<void()> completion = [] {};
};

void reveal(std::shared_ptr<const RevealAnchor> anchor, Steps steps,
            const Nerlo::MonotonicClock& clock = Nerlo::SystemMonotonicClock::shared(),
            Nerlo::TimerFactory& timers = Nerlo::QtTimerFactory::shared());

} // namespace StatusItemReveal

// Whether the application opens the popover by itself at launch: only once onboarding is complete, and
// neither after a login launch nor in a UI-test run.
namespace PopoverRevealPolicy {
bool shouldRevealOnLaunch(bool onboardingCompleted, bool launchedAtLogin, bool uiTestRun);
}

// Whether a focus change closes the popover: only a shown one, with no modal window up, not pinned, and
// not for an activation of this very process.
namespace PopoverFocusDismissPolicy {
bool shouldDismiss(bool popoverShown, bool modalWindowUp, bool popoverNotTransient, bool activatedIsThisProcess);
}

} // namespace QuendrelKit
