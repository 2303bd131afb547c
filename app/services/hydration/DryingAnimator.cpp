#include "DryingAnimator.h"

#include "HydrationViewModel.h"

namespace Nerlo {

DryingAnimator::DryingAnimator(HydrationViewModel& viewModel, const Clock& clock, TimerFactory& timers, QObject* parent)
    : QObject(parent), m_viewModel(viewModel), m_clock(clock), m_launchedAt(clock.now()) {
    for (auto signal : {&HydrationViewModel::lastLogTimestampChanged, &HydrationViewModel::todayTotalMlChanged,
                        &HydrationViewModel::currentGoalMlChanged})
        connect(&viewModel, signal, this, &DryingAnimator::evaluate);
    // No leeway: a coarse timer could make a 5400 s quiet period show a minute late.
    m_timer = timers.makeTimer(Timer::Mode::repeating, Timer::Precision::precise);
    connect(m_timer.get(), &Timer::timeout, this, &DryingAnimator::evaluate);
    m_timer->start(interval);
    evaluate();
}

DryingAnimator::~DryingAnimator() = default;

void DryingAnimator::evaluate() {
    const double progress = m_viewModel.progress();
    // At half of the goal or more no quiet period can turn drying on, so the minute checks rest until
    // progress falls below again (a deleted drink, a higher goal, a new day's empty list): each of those
    // is a change of the view model, which evaluates here.
    const bool couldDry = progress < threshold;
    if (!couldDry)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start(interval);
    if (m_paused) {
        if (m_dryingActive) {
            m_dryingActive = false;
            Q_EMIT dryingActiveChanged(false);
        }
        return;
    }
    const QDateTime now = m_clock.now();
    bool candidate = false;
    if (couldDry) {
        const QDateTime reference = m_viewModel.lastLogTimestamp().value_or(m_launchedAt);
        candidate = reference.msecsTo(now) >= quietSeconds * 1000;
    }
    if (candidate != m_dryingActive) {
        m_dryingActive = candidate;
        Q_EMIT dryingActiveChanged(candidate);
    }
}

} // namespace Nerlo

#include "moc_DryingAnimator.cpp"
