#include "LiveReminderSnapshotProvider.h"

#include "FutureValue.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/UserProfileRepository.h"
#include "platform/core/GuardedThen.h"

#include <QPromise>
#include <memory>

namespace Nerlo {

LiveReminderSnapshotProvider::LiveReminderSnapshotProvider(HydrationLogRepository& logs,
                                                           UserProfileRepository& profiles, const QTimeZone& zone,
                                                           const Clock& clock, QObject* parent)
    : QObject(parent), m_logs(logs), m_profiles(profiles), m_zone(zone), m_clock(clock) {}

QFuture<double> LiveReminderSnapshotProvider::currentGoal() {
    auto promise = std::make_shared<QPromise<double>>();
    promise->start();
    guardedThen(m_profiles.load(), this, [promise](QFuture<std::optional<UserProfile>> loaded) {
        const std::optional<UserProfile> profile = valueOr(loaded, std::nullopt);
        promise->addResult(GoalCalculatorService::effectiveGoal(profile));
        promise->finish();
    });
    return promise->future();
}

QFuture<ReminderSnapshot> LiveReminderSnapshotProvider::snapshot() {
    auto promise = std::make_shared<QPromise<ReminderSnapshot>>();
    promise->start();
    guardedThen(m_profiles.load(), this, [this, promise](QFuture<std::optional<UserProfile>> loaded) {
        const std::optional<UserProfile> profile = valueOr(loaded, std::nullopt);
        auto snapshot = std::make_shared<ReminderSnapshot>();
        snapshot->dayStartHour = profile ? profile->dayStartHour : DayKey::defaultDayStartHour;
        snapshot->unitSystem = profile ? profile->unitSystem : UnitSystem::ml;
        snapshot->currentDayKey = DayKey::dayKey(m_clock.now(), snapshot->dayStartHour, m_zone);
        guardedThen(m_logs.logs(snapshot->currentDayKey), this,
                    [this, promise, snapshot](QFuture<QList<HydrationLog>> fetched) {
                        QList<QDateTime> times;
                        for (const HydrationLog& log : valueOr(fetched, QList<HydrationLog>())) {
                            if (log.deletedAt)
                                continue;
                            snapshot->totalMl += log.adjustedMl;
                            times << log.timestamp;
                        }
                        snapshot->lastLogAt = latestDate(times);
                        guardedThen(currentGoal(), this, [promise, snapshot](QFuture<double> goal) {
                            snapshot->goalMl = valueOr(goal, 0);
                            promise->addResult(*snapshot);
                            promise->finish();
                        });
                    });
    });
    return promise->future();
}

} // namespace Nerlo
