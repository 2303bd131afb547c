#pragma once

#include "FocusActivityDetector.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

class SettingsStore;

// Holds reminders back while a call, a presentation, mirroring or a full-screen window lasts, for at most
// two hours from the first due test that saw it; then for 119 s more after it ends, and asks for one more
// decision 120 s after the latest release, so a reminder that fell due meanwhile need not wait for the
// next regular tick. Main thread only.
class ReminderFocusHold : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 holdCapSeconds = 7200;
    static constexpr qint64 graceSeconds = 119;
    static constexpr std::chrono::seconds resumeDelay{120};

    ReminderFocusHold(FocusActivityDetecting& detector, SettingsStore& settings, std::function<void()> onResume,
                      const Clock& clock = SystemClock::shared(), TimerFactory& timers = QtTimerFactory::shared(),
                      QObject* parent = nullptr);

    // True when no reminder may be posted at `now`.
    bool shouldHold(const QDateTime& now);
    // Reacts to a change signal of the detector.
    void activityChanged();

    const std::optional<QDateTime>& heldSince() const { return m_heldSince; }
    const std::optional<QDateTime>& releasedAt() const { return m_releasedAt; }

private:
    FocusActivity currentActivity() const;

    QPointer<FocusActivityDetecting> m_detector;
    SettingsStore& m_settings;
    std::function<void()> m_onResume;
    const Clock& m_clock;
    std::optional<QDateTime> m_heldSince;
    std::optional<QDateTime> m_releasedAt;
    // No leeway: a coarse timer could fire the 120 s resume inside the 119 s grace.
    std::unique_ptr<Timer> m_resumeWork;
};

} // namespace Nerlo
