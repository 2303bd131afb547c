#pragma once

#include "DailySummary.h"
#include "PersistenceController.h"
#include "platform/core/Clock.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <optional>

namespace Nerlo {

// Reads and writes the sealed daily summaries. The reads never fail outward: a failed read gives none,
// an empty list, a streak of 0 or the default day-start hour.
class DailySummaryRepository : public QObject {
    Q_OBJECT

public:
    explicit DailySummaryRepository(PersistenceController& persistence, const Clock& clock = SystemClock::shared(),
                                    QObject* parent = nullptr);

    QFuture<std::optional<DailySummary>> summary(const QString& dayKey);

    // Both ends included, by day key ascending; nothing when `fromKey` is after `toKey`.
    QFuture<QList<DailySummary>> summaries(const QString& fromKey, const QString& toKey);

    // The key of the oldest summary, if any.
    QFuture<std::optional<QString>> earliestDayKey();

    // The number of consecutive days with a summary that hit its goal, ending today when today's summary
    // hit, otherwise yesterday. Only sealed summaries count; a day without one breaks the streak.
    QFuture<int> currentStreak();

    // Writes the summary into the row of its day key (the row takes its id and createdAt too) or inserts
    // one. A failed write comes back as a StoreFailure with the store unchanged.
    QFuture<void> upsert(const DailySummary& summary);
    // Seals a day in one write transaction, so no log written meanwhile can leave the summary behind: the
    // total of its live logs, the goal the profile gives, whether it was hit, written over the day's row
    // with a new id and createdAt from the clock. Without a profile nothing is written and none comes back.
    // A failed write comes back as a StoreFailure with the store unchanged.
    QFuture<std::optional<DailySummary>> seal(const QString& dayKey);

    // The profile's day-start hour; the default hour when there is no profile.
    QFuture<int> profileDayStartHour();

private:
    PersistenceController& m_persistence;
    const Clock& m_clock;
};

} // namespace Nerlo
