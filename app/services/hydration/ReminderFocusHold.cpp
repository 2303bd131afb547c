/*
 * Tracks the hold that the reminder engine's due test consults. shouldHold() starts timing a hold
 * at the first test that sees an activity and opens the grace at the first test that sees it gone.
 * activityChanged() opens the grace as soon as the detector reports the end, and arms the single
 * resume timer that calls onResume.
 */
#include "ReminderFocusHold.h"

#include "app/records/store/SettingsStore.h"
#include "platform/core/Logging.h"

namespace Nerlo {

ReminderFocusHold::ReminderFocusHold(FocusActivityDetecting& detector, SettingsStore& settings,
                                     std::function<void()> onResume, const Clock& clock, TimerFactory& timers,
                                     QObject* parent)
    : QObject(parent), m_detector(&detector), m_settings(settings), m_onResume(std::move(onResume)), m_clock(clock),
      m_resumeWork(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::precise)) {
    connect(&detector, &FocusActivityDetecting::activityChanges, this, &ReminderFocusHold::activityChanged);
    connect(m_resumeWork.get(), &Timer::timeout, this, [this] {
        if (m_onResume)
            m_onResume();
    });
}

// With both pause settings off, or with the detector destroyed (the QPointer is null), there is no
// activity and the detector is not asked.
FocusActivity ReminderFocusHold::currentActivity() const {
    const bool calls = m_settings.pauseDuringCalls();
    const bool fullscreen = m_settings.pauseWhenFullscreen();
    if ((!calls && !fullscreen) || !m_detector)
        return FocusActivity::none;
    return m_detector->currentActivity(calls, fullscreen);
}

// A hold first seen at 10:00 runs out at the test at 12:00 (7200 s), while m_heldSince stays set,
// so the same activity is not held again. After a release at 12:30, a test at 12:31 is still held
// (60 s < 119 s), and one at 12:32 is not.
bool ReminderFocusHold::shouldHold(const QDateTime& now) {
    const FocusActivity activity = currentActivity();
    if (activity != FocusActivity::none) {
        m_releasedAt.reset();
        const QDateTime start = m_heldSince.value_or(now);
        m_heldSince = start;
        // Past the cap the hold has run out, and stays out for as long as this activity goes on.
        if (start.msecsTo(now) >= holdCapSeconds * 1000)
            return false;
        qCInfo(Logger::reminders, "Reminder held: %s", qUtf8Printable(focusActivityName(activity)));
        return true;
    }
    if (m_heldSince) {
        m_heldSince.reset();
        m_releasedAt = now;
    }
    if (m_releasedAt && m_releasedAt->msecsTo(now) < graceSeconds * 1000)
        return true;
    m_releasedAt.reset();
    return false;
}

// Only a hold that a due test started counts; an end seen without one arms no resume.
void ReminderFocusHold::activityChanged() {
    if (!m_heldSince)
        return;
    if (currentActivity() != FocusActivity::none)
        return;
    m_heldSince.reset();
    m_releasedAt = m_clock.now();
    // A new release replaces a pending resume.
    m_resumeWork->start(resumeDelay);
}

} // namespace Nerlo

#include "moc_ReminderFocusHold.cpp"
