/*
 * Shows a popover at a status item once the item's frame stops moving, then keeps the popover
 * placed while the frame may still move. reveal creates a self-deleting RevealRun, which polls the
 * anchor's frame until it holds still or three seconds pass. It then shows the popover and follows
 * the frame every 100 ms for 2.5 seconds, repositioning on each change. One single-shot timer
 * drives both phases, switched by m_following, and the completion step runs at most once per
 * reveal, whether or not anything was shown.
 */
#include "StatusItemReveal.h"

#include <QCoreApplication>
#include <QObject>
#include <memory>

namespace QuendrelKit {

namespace {

using namespace std::chrono_literals;

// 1000 ms divided by 60 in whole milliseconds gives 16 ms per poll.
constexpr auto pollInterval = std::chrono::duration_cast<std::chrono::milliseconds>(1s) / 60;
constexpr int stillPolls = 8;
constexpr auto giveUpAfter = 3000ms;
constexpr auto followInterval = 100ms;
constexpr auto followFor = 2500ms;

// One reveal's state, alive until its last scheduled step has run.
class RevealRun : public QObject {
public:
    RevealRun(std::shared_ptr<const RevealAnchor> anchor, StatusItemReveal::Steps steps,
              const Nerlo::MonotonicClock& clock, Nerlo::TimerFactory& timers)
        : m_anchor(std::move(anchor)), m_steps(std::move(steps)), m_clock(clock),
          m_timer(timers.makeTimer(Nerlo::Timer::Mode::singleShot, Nerlo::Timer::Precision::precise)) {
        // Each step re-arms the timer itself, so a step that returns without starting it ends the
        // timing.
        connect(m_timer.get(), &Nerlo::Timer::timeout, this, [this] { m_following ? follow() : poll(); });
        // A reveal still following when the application quits goes with the event loop, while everything its
        // steps reach still exists; nothing else would ever free it.
        if (QCoreApplication* application = QCoreApplication::instance())
            connect(application, &QCoreApplication::aboutToQuit, this, [this] {
                m_timer->stop();
                // Deferred deletion runs while the loop still exists, before the objects the steps
                // reach are destroyed.
                deleteLater();
            });
    }

    void start() {
        // A popover that is already shown is left as it is: the run completes and ends without
        // unpinning.
        if (m_steps.isShown()) {
            finish(false);
            return;
        }
        m_giveUpAt = m_clock.now() + giveUpAfter;
        poll();
    }

private:
    void poll() {
        const std::optional<QRect> frame = m_anchor->anchorFrame();
        // A missing frame or any change resets the streak, so eight equal polls in a row at 16 ms
        // each need about 128 ms of stillness.
        m_equalPolls = frame && m_lastFrame && *frame == *m_lastFrame ? m_equalPolls + 1 : 0;
        m_lastFrame = frame;
        if (m_equalPolls >= stillPolls)
            return showPopover();
        // At the deadline, a frame that is still moving but present is shown anyway; with no
        // frame, the reveal ends unshown.
        if (m_clock.now() >= m_giveUpAt) {
            if (frame)
                return showPopover();
            return finish(false);
        }
        m_timer->start(pollInterval);
    }

    void showPopover() {
        m_steps.show();
        m_following = true;
        m_followEnd = m_clock.now() + followFor;
        // The frame at showing is the reference for the first comparison in follow.
        m_shownFrame = m_anchor->anchorFrame();
        follow();
        completeOnce();
    }

    void follow() {
        // A popover closed during the follow phase ends the run early.
        if (!m_steps.isShown())
            return finish(true);
        const std::optional<QRect> frame = m_anchor->anchorFrame();
        if (frame && (!m_shownFrame || *m_shownFrame != *frame)) {
            m_shownFrame = frame;
            m_steps.reposition();
        }
        if (m_clock.now() >= m_followEnd)
            return finish(true);
        m_timer->start(followInterval);
    }

    void completeOnce() {
        if (m_completed)
            return;
        m_completed = true;
        m_steps.completion();
    }

    void finish(bool shown) {
        // Only a reveal that showed the popover unpins it.
        if (shown)
            m_steps.unpin();
        completeOnce();
        m_timer->stop();
        // May be inside the timer's own signal.
        deleteLater();
    }

    std::shared_ptr<const RevealAnchor> m_anchor;
    StatusItemReveal::Steps m_steps;
    const Nerlo::MonotonicClock& m_clock;
    std::unique_ptr<Nerlo::Timer> m_timer;
    std::chrono::nanoseconds m_giveUpAt{0};
    std::chrono::nanoseconds m_followEnd{0};
    std::optional<QRect> m_lastFrame;
    std::optional<QRect> m_shownFrame;
    int m_equalPolls = 0;
    bool m_following = false;
    bool m_completed = false;
};

} // namespace

void StatusItemReveal::reveal(std::shared_ptr<const RevealAnchor> anchor, Steps steps,
                              const Nerlo::MonotonicClock& clock, Nerlo::TimerFactory& timers) {
    (new RevealRun(std::move(anchor), std::move(steps), clock, timers))->start();
}

// Reveals only after onboarding, and never on a login launch or in a UI test run.
bool PopoverRevealPolicy::shouldRevealOnLaunch(bool onboardingCompleted, bool launchedAtLogin, bool uiTestRun) {
    return onboardingCompleted && !launchedAtLogin && !uiTestRun;
}

// Dismisses only a shown, transient popover, with no modal window up, when another process was
// activated.
bool PopoverFocusDismissPolicy::shouldDismiss(bool popoverShown, bool modalWindowUp, bool popoverNotTransient,
                                              bool activatedIsThisProcess) {
    return popoverShown && !modalWindowUp && !popoverNotTransient && !activatedIsThisProcess;
}

} // namespace QuendrelKit
