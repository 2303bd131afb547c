#pragma once

#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "platform/core/Clock.h"
#include "platform/core/Deadline.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace Nerlo {

// Closes logical days. At start it seals the earlier days that have logs but no summary (days that ended
// while Nerlo was closed); while it runs it keeps one deadline at the next day-start hour on the wall
// clock, and when it passes seals the day that just ended, clears the per-day reminder counters and sets
// the next deadline. Main thread only.
class DayBoundaryService : public QObject {
    Q_OBJECT

public:
    DayBoundaryService(UserProfileRepository& profileRepository, HydrationLogRepository& hydrationLogRepository,
                       DailySummaryRepository& summaryRepository, SettingsStore& settings, const Clock& clock,
                       std::unique_ptr<Deadline> rolloverDeadline, QTimeZone zone = processTimeZone(),
                       QObject* parent = nullptr);

    // Follows the profile's day-start hour, seals missed days and sets the first deadline.
    void start();
    void stop();

    // Seals the ended days that have logs but no summary, then sets the deadline for the next day-start
    // hour; the settings window calls it after saving a new hour. When several run at once, the last to
    // finish wins: there is only ever one deadline.
    QFuture<void> scheduleNextRollover();

    // The steps start() and the deadline run; public so their completion can be awaited.
    QFuture<void> sealMissedDays();
    QFuture<void> rolloverFired();

private:
    // Which pass seals: the one at start logs its count as days missed while Nerlo was closed.
    enum class SealPass { missedWhileClosed, afterReschedule };

    QFuture<int> currentDayStartHour();
    void observeDayStartHour();
    void profileChanged(const std::optional<UserProfile>& profile);
    void dayStartHourChanged(int hour);
    // Resolves to whether a summary was written.
    QFuture<bool> sealDay(const QString& dayKey);
    void setNextDeadline(int hour);
    // Seals the earlier days with logs but no summary; with the day-start hour when the caller has it.
    QFuture<void> sealEndedDays(SealPass pass, std::optional<int> hour = std::nullopt);
    void beginSealPass(SealPass pass, std::optional<int> hour, QList<std::shared_ptr<QPromise<void>>> waiters);
    void sealDaysBefore(SealPass pass, int hour, std::shared_ptr<QPromise<void>> done);
    void sealInOrder(SealPass pass, QStringList keys, int sealedSoFar, std::shared_ptr<QPromise<void>> done);
    void resetReminderStateForNewDay();

    UserProfileRepository& m_profileRepository;
    HydrationLogRepository& m_hydrationLogRepository;
    DailySummaryRepository& m_summaryRepository;
    SettingsStore& m_settings;
    const Clock& m_clock;
    std::unique_ptr<Deadline> m_rolloverDeadline;
    QTimeZone m_zone;
    QMetaObject::Connection m_profileSubscription;
    std::optional<UserProfile> m_lastProfile;
    std::optional<int> m_lastObservedDayStartHour;
    // From start() until its read of the day-start hour has answered.
    bool m_starting = false;
    bool m_sealPassRunning = false;
    // Who asked for a pass while one ran: the next pass answers them all.
    QList<std::shared_ptr<QPromise<void>>> m_sealPassWaiters;
};

} // namespace Nerlo
