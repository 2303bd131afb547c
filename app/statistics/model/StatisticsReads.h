/*
 * Declares the read calls the statistics model makes against storage, each returning a QFuture.
 * RepositoryStatisticsReads answers them from the daily-summary and hydration-log repositories.
 * Other implementations of StatisticsReads can stand between the model and storage so a load can
 * be observed.
 */
#pragma once

#include "app/records/store/DailySummary.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/HydrationLog.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

namespace Nerlo {

class DailySummaryRepository;
class HydrationLogRepository;

// The store reads the statistics page loads, one call each, so a load can be observed and held read by
// read. The running page reads straight from the repositories.
class StatisticsReads {
public:
    virtual ~StatisticsReads() = default;
    // Day keys name the two ends of the range read.
    virtual QFuture<QList<DailySummary>> summaries(const QString& firstKey, const QString& lastKey) = 0;
    virtual QFuture<int> currentStreak() = 0;
    virtual QFuture<QList<DrinkTally>> topDrinks(const QString& firstKey, const QString& lastKey) = 0;
    // The result is empty when the store has no summary.
    virtual QFuture<std::optional<QString>> earliestDayKey() = 0;
    virtual QFuture<QList<HydrationLog>> logs(const QString& dayKey) = 0;
    // The result is empty when that day has no stored summary.
    virtual QFuture<std::optional<DailySummary>> summary(const QString& dayKey) = 0;
};

// Holds both repositories by reference, so they must outlive this object.
class RepositoryStatisticsReads final : public StatisticsReads {
public:
    RepositoryStatisticsReads(DailySummaryRepository& summaries, HydrationLogRepository& logs)
        : m_summaries(summaries), m_logs(logs) {}
    QFuture<QList<DailySummary>> summaries(const QString& firstKey, const QString& lastKey) override;
    QFuture<int> currentStreak() override;
    QFuture<QList<DrinkTally>> topDrinks(const QString& firstKey, const QString& lastKey) override;
    QFuture<std::optional<QString>> earliestDayKey() override;
    QFuture<QList<HydrationLog>> logs(const QString& dayKey) override;
    QFuture<std::optional<DailySummary>> summary(const QString& dayKey) override;

private:
    DailySummaryRepository& m_summaries;
    HydrationLogRepository& m_logs;
};

} // namespace Nerlo
