/*
 * Builds reminder snapshots from the live profile and hydration log repositories by chaining
 * asynchronous reads and finishing a shared promise when the last read answers. currentGoal loads
 * the profile and turns it into the effective goal. snapshot first loads the profile for its
 * day-start hour and unit, then reads the logs of the current logical day, then calls currentGoal.
 * A snapshot therefore loads the profile twice. A failed read is replaced by a fallback (no
 * profile, no logs, goal 0) rather than failing the returned future.
 */
#include "LiveReminderSnapshotProvider.h"

#include "app/records/GoalCalculatorService.h"
#include "app/records/HydrationLogRepository.h"
#include "app/records/UserProfileRepository.h"
#include "kit/FutureWatch.h"

#include <QPromise>
#include <memory>

namespace Nerlo {

LiveReminderSnapshotProvider::LiveReminderSnapshotProvider(HydrationLogRepository& logs,
                                                           UserProfileRepository& profiles, const QTimeZone& zone,
                                                           const Clock& clock, QObject* parent)
    : QObject(parent), m_logs(logs), m_profiles(profiles), m_zone(zone), m_clock(clock) {}

QFuture<double> LiveReminderSnapshotProvider::currentGoal() {
    // The promise is held through a shared pointer so the continuation keeps it alive after this
    // function has returned the future.
    auto promise = std::make_shared<QPromise<double>>();
    promise->start();
    QuendrelKit::whenFinished(m_profiles.load(), this, [promise](QFuture<std::optional<UserProfile>> loaded) {
        // A failed load comes back as an empty optional, which value_or turns into no profile.
        // effectiveGoal then works out the goal without a profile.
        const std::optional<UserProfile> profile = QuendrelKit::resultOf(loaded).value_or(std::nullopt);
        promise->addResult(GoalCalculatorService::effectiveGoal(profile));
        promise->finish();
    });
    return promise->future();
}

QFuture<ReminderSnapshot> LiveReminderSnapshotProvider::snapshot() {
    auto promise = std::make_shared<QPromise<ReminderSnapshot>>();
    promise->start();
    QuendrelKit::whenFinished(m_profiles.load(), this, [this, promise](QFuture<std::optional<UserProfile>> loaded) {
        const std::optional<UserProfile> profile = QuendrelKit::resultOf(loaded).value_or(std::nullopt);
        auto snapshot = std::make_shared<ReminderSnapshot>();
        // Without a profile, the default day-start hour and millilitres are used, so a day key can
        // still be computed.
        snapshot->dayStartHour = profile ? profile->dayStartHour : DayKey::defaultDayStartHour;
        snapshot->unitSystem = profile ? profile->unitSystem : UnitSystem::ml;
        // The day key uses the clock's time when the profile answer arrives, not when snapshot was
        // called.
        snapshot->currentDayKey = DayKey::dayKey(m_clock.now(), snapshot->dayStartHour, m_zone);
        QuendrelKit::whenFinished(
            m_logs.logs(snapshot->currentDayKey), this,
            [this, promise, snapshot](QFuture<QList<HydrationLog>> fetched) {
                QList<QDateTime> times;
                for (const HydrationLog& log : QuendrelKit::resultOf(fetched).value_or(QList<HydrationLog>())) {
                    // Entries with deletedAt set count toward neither the total nor the last log
                    // time.
                    if (log.deletedAt)
                        continue;
                    snapshot->totalMl += log.adjustedMl;
                    times << log.timestamp;
                }
                snapshot->lastLogAt = latestDate(times);
                // The goal is read last, which loads the profile again through currentGoal. A
                // failed goal becomes 0.
                QuendrelKit::whenFinished(currentGoal(), this, [promise, snapshot](QFuture<double> goal) {
                    snapshot->goalMl = QuendrelKit::resultOf(goal).value_or(0);
                    promise->addResult(*snapshot);
                    promise->finish();
                });
            });
    });
    return promise->future();
}

} // namespace Nerlo
