/*
 * Implements the statistics reads by forwarding each call unchanged to the repository that holds
 * the data. Summaries, the streak, the earliest key and a single day's summary come from the
 * summary repository. Top drinks and a day's logs come from the log repository.
 */
#include "StatisticsReads.h"

#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/HydrationLogRepository.h"

namespace Nerlo {

QFuture<QList<DailySummary>> RepositoryStatisticsReads::summaries(const QString& firstKey, const QString& lastKey) {
    return m_summaries.summaries(firstKey, lastKey);
}

QFuture<int> RepositoryStatisticsReads::currentStreak() {
    return m_summaries.currentStreak();
}

// Drink tallies are drawn from the logs, not from the daily summaries.
QFuture<QList<DrinkTally>> RepositoryStatisticsReads::topDrinks(const QString& firstKey, const QString& lastKey) {
    return m_logs.topDrinks(firstKey, lastKey);
}

QFuture<std::optional<QString>> RepositoryStatisticsReads::earliestDayKey() {
    return m_summaries.earliestDayKey();
}

QFuture<QList<HydrationLog>> RepositoryStatisticsReads::logs(const QString& dayKey) {
    return m_logs.logs(dayKey);
}

QFuture<std::optional<DailySummary>> RepositoryStatisticsReads::summary(const QString& dayKey) {
    return m_summaries.summary(dayKey);
}

} // namespace Nerlo
