/*
 * Decides when to show the review window and feeds the kit's prompt policy with days of use.
 * Opening the popover marks a use as pending, and a coarse one-shot timer writes it a second
 * later. Closing the popover calls schedule, which arms a precise one-shot timer that runs
 * evaluate. evaluate first writes any pending use. It then stops unless the popover is hidden, no
 * titled window is visible, onboarding is done, the policy agrees and no review window exists.
 * Only then is the showing counted and the window shown.
 */
#include "ReviewPromptCoordinator.h"

#include "ReviewPromptWindowController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Nerlo {

ReviewPromptCoordinator::ReviewPromptCoordinator(Sources sources, ReviewPromptWindowController& windows,
                                                 TimerFactory& timers, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_windows(windows),
      m_pending(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::precise)),
      m_useRecord(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    connect(m_pending.get(), &Timer::timeout, this, &ReviewPromptCoordinator::evaluate);
    connect(m_useRecord.get(), &Timer::timeout, this, &ReviewPromptCoordinator::recordPendingUse);
}

ReviewPromptCoordinator::~ReviewPromptCoordinator() {
    // Quit with the popover just opened: the day still counts.
    recordPendingUse();
}

std::unique_ptr<ReviewPromptCoordinator>
ReviewPromptCoordinator::makeLive(std::function<bool()> isPopoverShown, std::function<bool()> hasCompletedOnboarding) {
    ReviewPromptWindowController::Dependencies windowDependencies;
    windowDependencies.hasCompletedOnboarding = hasCompletedOnboarding;
    auto windows = std::make_unique<ReviewPromptWindowController>(std::move(windowDependencies));
    Sources sources;
    sources.isPopoverShown = std::move(isPopoverShown);
    sources.hasCompletedOnboarding = std::move(hasCompletedOnboarding);
    auto coordinator =
        std::make_unique<ReviewPromptCoordinator>(std::move(sources), *windows, QtTimerFactory::shared());
    // The controller is built before the coordinator that refers to it, then handed over for the
    // coordinator to own.
    coordinator->m_ownedWindows = std::move(windows);
    return coordinator;
}

// An opening disarms a pending check, so the window never appears while the popover is up. The
// record timer starts only when idle, so several openings within a second give one write, a second
// after the first.
void ReviewPromptCoordinator::popoverWillShow() {
    m_pending->stop();
    m_usePending = true;
    if (!m_useRecord->isActive())
        m_useRecord->start(useRecordDelay);
}

void ReviewPromptCoordinator::recordPendingUse() {
    m_useRecord->stop();
    // exchange clears the flag before the write, so a later call from the timer, evaluate or the
    // destructor records nothing more.
    if (!std::exchange(m_usePending, false))
        return;
    if (QuendrelKit::ReviewPrompt* prompt = m_sources.reviewPrompt())
        prompt->recordUse();
}

void ReviewPromptCoordinator::schedule(double delaySeconds) {
    // A QTimer counts whole milliseconds in an int.
    const double milliseconds = std::isfinite(delaySeconds)
                                    ? std::clamp(delaySeconds * 1000.0, 0.0, double(std::numeric_limits<int>::max()))
                                    : 0.0;
    m_pending->start(std::chrono::milliseconds(std::llround(milliseconds)));
}

void ReviewPromptCoordinator::cancel() {
    m_pending->stop();
    m_windows.closeWindow();
}

void ReviewPromptCoordinator::evaluate() {
    m_pending->stop();
    // The policy counts the opening that came just before.
    recordPendingUse();
    if (m_sources.isPopoverShown())
        return;
    if (m_sources.hasVisibleTitledWindow())
        return;
    if (!m_sources.hasCompletedOnboarding())
        return;
    QuendrelKit::ReviewPrompt* prompt = m_sources.reviewPrompt();
    if (!prompt || !prompt->shouldPresent())
        return;
    // A review window that exists but is hidden would swallow the showing: counting it would spend one of
    // the user's few prompts on nothing.
    if (m_windows.window())
        return;
    prompt->markPresented();
    m_windows.show();
}

} // namespace Nerlo

#include "moc_ReviewPromptCoordinator.cpp"
