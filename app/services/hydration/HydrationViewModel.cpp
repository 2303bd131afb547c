/*
 * Keeps today's total, goal, last drink time and unit system in step with the log feed, the goal
 * service and the profile repository. The wiring constructor reads each source once, then routes
 * its change signal through the same apply methods. Progress derives from total and goal, so both
 * of their setters announce it.
 */
#include "HydrationViewModel.h"

#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/UserProfileRepository.h"

namespace Nerlo {

HydrationViewModel::HydrationViewModel(QObject* parent) : QObject(parent) {}

HydrationViewModel::HydrationViewModel(HydrationLogRepository& logs, UserProfileRepository& profiles,
                                       GoalCalculatorService& goals, QObject* parent)
    : QObject(parent) {
    auto& feed = logs.todayLogs();
    applyTodayLogs(feed.value());
    // The slot ignores signal arguments and re-reads the feed's whole current value each time.
    connect(&feed, &StoreFeedSignals::changed, this, [this, &feed] { applyTodayLogs(feed.value()); });
    setCurrentGoalMl(goals.goal());
    connect(&goals, &GoalCalculatorService::goalChanged, this, &HydrationViewModel::setCurrentGoalMl);
    // Skipped without a profile, so m_lastProfile stays unset and the first profileChanged is
    // never dropped as a repeat.
    if (profiles.currentProfile())
        applyProfile(profiles.currentProfile());
    connect(&profiles, &UserProfileRepository::profileChanged, this, &HydrationViewModel::applyProfile);
}

double HydrationViewModel::progress() const {
    // 1500 of 2000 gives 0.75; 2500 gives 1.25; a goal of 0 or below gives 0 instead of dividing.
    return m_currentGoalMl > 0 ? m_todayTotalMl / m_currentGoalMl : 0;
}

void HydrationViewModel::applyTodayLogs(const QList<HydrationLog>& logs) {
    double total = 0;
    std::optional<QDateTime> latest;
    for (const HydrationLog& log : logs) {
        if (log.deletedAt)
            continue;
        total += log.adjustedMl;
        // With no live logs, latest stays empty and the last drink is cleared.
        if (!latest || log.timestamp > *latest)
            latest = log.timestamp;
    }
    m_todayTotalMl = total;
    Q_EMIT todayTotalMlChanged();
    Q_EMIT progressChanged();
    m_lastLogTimestamp = latest;
    Q_EMIT lastLogTimestampChanged();
}

void HydrationViewModel::setCurrentGoalMl(double goal) {
    m_currentGoalMl = goal;
    Q_EMIT currentGoalMlChanged();
    Q_EMIT progressChanged();
}

void HydrationViewModel::applyProfile(const std::optional<UserProfile>& profile) {
    // The outer optional is empty before any profile arrives, so the first call always passes.
    if (m_lastProfile && *m_lastProfile == profile)
        return;
    m_lastProfile = profile;
    if (!profile)
        return; // no profile has no unit system: keep showing the last one
    m_unitSystem = profile->unitSystem;
    Q_EMIT unitSystemChanged();
}

} // namespace Nerlo

#include "moc_HydrationViewModel.cpp"
