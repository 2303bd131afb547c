#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/UserProfile.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <optional>

namespace Nerlo {

class GoalCalculatorService;
class HydrationLogRepository;
class UserProfileRepository;

// Today's drinking as the status item, the popover and the drying state show it. Every assignment is
// announced, equal or not, so what derives from it re-evaluates at each delivery. Main thread only.
class HydrationViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double todayTotalMl READ todayTotalMl NOTIFY todayTotalMlChanged)
    Q_PROPERTY(double currentGoalMl READ currentGoalMl NOTIFY currentGoalMlChanged)
    Q_PROPERTY(QDateTime lastLogTimestamp READ lastLogTimestampValue NOTIFY lastLogTimestampChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    // Reads the current values of the three sources at once, then follows them.
    HydrationViewModel(HydrationLogRepository& logs, UserProfileRepository& profiles, GoalCalculatorService& goals,
                       QObject* parent = nullptr);
    // Starts at 0 / 0 / none / ml and follows nothing; for callers that feed it themselves.
    explicit HydrationViewModel(QObject* parent = nullptr);

    double todayTotalMl() const { return m_todayTotalMl; }
    double currentGoalMl() const { return m_currentGoalMl; }
    const std::optional<QDateTime>& lastLogTimestamp() const { return m_lastLogTimestamp; }
    UnitSystem unitSystem() const { return m_unitSystem; }
    // today / goal, uncapped; 0 without a goal.
    double progress() const;

    // Keeps the logs not deleted: their adjusted sum becomes the total and their latest time the last
    // drink. Both are assigned on every call.
    void applyTodayLogs(const QList<HydrationLog>& logs);
    void setCurrentGoalMl(double goal);
    // Drops a profile equal to the one before, then takes its unit system.
    void applyProfile(const std::optional<UserProfile>& profile);

Q_SIGNALS:
    void todayTotalMlChanged();
    void currentGoalMlChanged();
    void lastLogTimestampChanged();
    void unitSystemChanged();
    void progressChanged();

private:
    QDateTime lastLogTimestampValue() const { return m_lastLogTimestamp.value_or(QDateTime()); }

    double m_todayTotalMl = 0;
    double m_currentGoalMl = 0;
    std::optional<QDateTime> m_lastLogTimestamp;
    UnitSystem m_unitSystem = UnitSystem::ml;
    std::optional<std::optional<UserProfile>> m_lastProfile;
};

} // namespace Nerlo
