/*
 * Builds made-up hydration history for tests and writes it to the store in background tasks.
 * generateHistory makes the days from a seeded generator. writeHistory turns each day into log
 * rows and, for sealed days, a summary row. writeSummary writes a single summary with no logs.
 * Both writers wait for their task to finish, so the rows are stored when they return.
 */
#include "StatisticsHistory.h"

#include "app/records/core/DayKey.h"
#include "app/records/store/StoreRows.h"
#include "platform/core/Clock.h"

#include <QRandomGenerator>
#include <QUuid>

namespace Nerlo::Testing {

namespace {

void applyDay(StoreContext& context, const HistoryDay& day) {
    const QDate date = *DayKey::parse(day.dayKey);
    double total = 0;
    for (int i = 0; i < day.drinksMl.size(); ++i) {
        // Drinks are an hour apart starting at 09:00; i % 14 wraps the fifteenth drink back to
        // 09:00, so no drink is placed after 22:00.
        const QDateTime at(date, QTime(9 + i % 14, 0), processTimeZone());
        // Drinks at even positions are a Glass and those at odd positions a Mug.
        const bool glass = i % 2 == 0;
        HydrationLog log;
        log.id = QUuid::createUuid();
        log.timestamp = at;
        log.amountMl = day.drinksMl.at(i);
        // The adjusted amount equals the amount logged, so the summary total is the plain sum of
        // the day's drinks.
        log.adjustedMl = day.drinksMl.at(i);
        log.presetSnapshotName = glass ? QStringLiteral("Glass") : QStringLiteral("Mug");
        log.presetSnapshotIcon = glass ? QStringLiteral("\U0001F95B") : QStringLiteral("\u2615");
        log.source = LogSource::quickAdd;
        log.assignedDayKey = day.dayKey;
        log.createdAt = at;
        CDHydrationLog::apply(context, log);
        total += log.adjustedMl;
    }
    // A sealed day's summary carries a time of 04:00 on the following day.
    if (day.sealed)
        CDDailySummary::apply(context, DailySummary{QUuid::createUuid(), day.dayKey, total, day.goalMl,
                                                    DailySummary::isGoalHit(total, day.goalMl),
                                                    QDateTime(date.addDays(1), QTime(4, 0), processTimeZone())});
}

} // namespace

void writeHistory(PersistenceController& store, const QList<HistoryDay>& days) {
    store
        .performBackground("History",
                           [&](StoreContext& context) {
                               for (const HistoryDay& day : days)
                                   applyDay(context, day);
                               // One save after all the days puts the whole history into a single
                               // transaction.
                               context.save();
                           })
        .waitForFinished();
}

QList<HistoryDay> generateHistory(QDate lastDay, int count, quint32 seed, double goalMl) {
    QRandomGenerator random(seed);
    QList<HistoryDay> days;
    days.reserve(count);
    // Counting i down lists the days oldest first, ending with lastDay itself.
    for (int i = count - 1; i >= 0; --i) {
        HistoryDay day{DayKey::format(lastDay.addDays(-i)), {}, goalMl, true};
        // About one day in five is short, with one or two drinks of 150 to 349 ml; the others have
        // four to six drinks of 400 to 600 ml, so four 400 ml drinks total 1600.
        const bool shortDay = random.bounded(5) == 0;
        const int drinks = shortDay ? 1 + random.bounded(2) : 4 + random.bounded(3);
        for (int d = 0; d < drinks; ++d)
            day.drinksMl.append(shortDay ? 150 + random.bounded(200) : 400 + random.bounded(201));
        days.append(day);
    }
    return days;
}

void writeSummary(PersistenceController& store, const QString& dayKey, double totalMl, double goalMl) {
    store
        .performBackground("History",
                           [&](StoreContext& context) {
                               // The summary is stamped with the current UTC time of the real
                               // clock, not a test clock.
                               CDDailySummary::apply(context, DailySummary{QUuid::createUuid(), dayKey, totalMl, goalMl,
                                                                           DailySummary::isGoalHit(totalMl, goalMl),
                                                                           QDateTime::currentDateTimeUtc()});
                               context.save();
                           })
        .waitForFinished();
}

} // namespace Nerlo::Testing
