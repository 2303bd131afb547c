#pragma once

#include "ReviewPromptScheduling.h"
#include "kit/core/ReviewPrompt.h"
#include "kit/ui/Quendrel.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace Nerlo {

class ReviewPromptWindowController;

// Asks for a review only when nothing else is on screen: every opening of the popover counts as a day of
// use for the kit's policy, and every closing arms one check a moment later, which shows the review
// window when the policy allows it. Main thread only.
class ReviewPromptCoordinator : public QObject, public ReviewPromptScheduling {
    Q_OBJECT

public:
    // How long after an opening its day of use is written. Writing the user defaults waits for the disk,
    // which a busy disk makes take up to seconds: on the opening itself, the first of each day, that wait
    // held back the popover's first picture.
    static constexpr std::chrono::milliseconds useRecordDelay{1000};

    // What the check asks of the rest of Nerlo, as small answers rather than the windows themselves.
    struct Sources {
        std::function<bool()> isPopoverShown;
        // A window the user works in is up: the settings window, the first-run window, the review window.
        std::function<bool()> hasVisibleTitledWindow = &QuendrelKit::ReviewPrompt::hasVisibleTitledWindow;
        std::function<bool()> hasCompletedOnboarding;
        // None before the kit is bootstrapped.
        std::function<QuendrelKit::ReviewPrompt*()> reviewPrompt = &QuendrelKit::Quendrel::reviewPrompt;
    };

    // `windows` and `timers` are not owned and outlive the coordinator.
    ReviewPromptCoordinator(Sources sources, ReviewPromptWindowController& windows, TimerFactory& timers,
                            QObject* parent = nullptr);
    ~ReviewPromptCoordinator() override;

    // The running program's: the bootstrapped kit's prompt, the desktop's timers and titled windows, and a
    // review window controller of its own.
    static std::unique_ptr<ReviewPromptCoordinator> makeLive(std::function<bool()> isPopoverShown,
                                                             std::function<bool()> hasCompletedOnboarding);

    ReviewPromptWindowController& windows() const { return m_windows; }

    void popoverWillShow() override;
    // Arms the check `delaySeconds` from now, replacing one armed before.
    void schedule(double delaySeconds) override;
    // Disarms the check and closes an open review window.
    void cancel();

    bool isArmed() const { return m_pending->isActive(); }

private:
    void evaluate();
    void recordPendingUse();

    Sources m_sources;
    std::unique_ptr<ReviewPromptWindowController> m_ownedWindows;
    ReviewPromptWindowController& m_windows;
    std::unique_ptr<Timer> m_pending;
    std::unique_ptr<Timer> m_useRecord;
    bool m_usePending = false;
};

} // namespace Nerlo
