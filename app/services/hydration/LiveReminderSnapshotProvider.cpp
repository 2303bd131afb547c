#include "LiveReminderSnapshotProvider.h"

#include "app/records/core/DayKey.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfileRepository.h"
#include "platform/core/Logging.h"

namespace Nerlo {

LiveReminderSnapshotProvider::LiveReminderSnapshotProvider(UserProfileRepository& profiles, const QTimeZone& zone,
                                                           const Clock& clock, QObject* parent)
    : QObject(parent), m_profiles(profiles), m_zone(zone), m_clock(clock) {}

QFuture<ReminderSnapshot> LiveReminderSnapshotProvider::snapshot() {
    // The profile and today's logs in one read: each read of its own would be one more answer, and one
    // more wake-up of the main thread, at every reminder tick.
    return m_profiles.loadWith(
        [zone = m_zone, clock = &m_clock](StoreContext& context, const std::optional<UserProfile>& profile) {
            ReminderSnapshot snapshot;
            snapshot.dayStartHour = profile ? profile->dayStartHour : DayKey::defaultDayStartHour;
            snapshot.unitSystem = profile ? profile->unitSystem : UnitSystem::ml;
            snapshot.currentDayKey = DayKey::dayKey(clock->now(), snapshot.dayStartHour, zone);
            QList<QDateTime> times;
            try {
                for (const HydrationLog& log : CDHydrationLog::fetch(context, snapshot.currentDayKey, true)) {
                    if (log.deletedAt)
                        continue;
                    snapshot.totalMl += log.adjustedMl;
                    times << log.timestamp;
                }
            } catch (const Failure& failure) {
                // As an empty day: no total and no last drink, so nothing looks overdue for want of a read.
                qCWarning(Logger::persistence, "Background read failed: %s", qUtf8Printable(failure.text()));
                snapshot.totalMl = 0;
                times.clear();
            }
            snapshot.lastLogAt = latestDate(times);
            snapshot.goalMl = GoalCalculatorService::effectiveGoal(profile);
            return snapshot;
        });
}

} // namespace Nerlo

#include "moc_LiveReminderSnapshotProvider.cpp"
