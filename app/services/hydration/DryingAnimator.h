#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include <QDateTime>
#include <QObject>
#include <memory>

namespace Nerlo {

class HydrationViewModel;

// The menu bar's drying look: on while the user is below half of the goal and has not drunk for 90
// minutes (or since launch, with nothing logged today). Evaluated at every change of the view model and,
// while progress is below half, every 60 s. Main thread only.
class DryingAnimator : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dryingActive READ dryingActive NOTIFY dryingActiveChanged)

public:
    static constexpr double threshold = 0.5;
    static constexpr qint64 quietSeconds = 5400;
    static constexpr std::chrono::seconds interval{60};

    // Binds to the view model, starts the timer and evaluates once (which stops it again at half or more).
    DryingAnimator(HydrationViewModel& viewModel, const Clock& clock = SystemClock::shared(),
                   TimerFactory& timers = QtTimerFactory::shared(), QObject* parent = nullptr);
    ~DryingAnimator() override;

    bool dryingActive() const { return m_dryingActive; }
    bool paused() const { return m_paused; }
    // While paused (the popover is open) drying is off. The caller evaluates after changing it.
    void setPaused(bool paused) { m_paused = paused; }

    void evaluate();

Q_SIGNALS:
    // Only on a real change.
    void dryingActiveChanged(bool active);

private:
    HydrationViewModel& m_viewModel;
    const Clock& m_clock;
    QDateTime m_launchedAt;
    std::unique_ptr<Timer> m_timer;
    bool m_dryingActive = false;
    bool m_paused = false;
};

} // namespace Nerlo
