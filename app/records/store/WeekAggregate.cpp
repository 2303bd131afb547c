#include "WeekAggregate.h"

namespace Nerlo {

WeekAggregate::WeekAggregate(const QList<DailySummary>& summaries) {
    if (summaries.isEmpty())
        return;
    double sum = 0;
    for (const DailySummary& summary : summaries) {
        sum += summary.totalMl;
        if (summary.goalHit)
            ++goalHitCount;
        // Only a strictly better or worse day replaces the one held, so ties keep the earliest.
        if (!bestDay || summary.totalMl > bestDay->totalMl)
            bestDay = summary;
        if (!worstDay || summary.totalMl < worstDay->totalMl)
            worstDay = summary;
    }
    totalDays = int(summaries.size());
    averageMl = sum / totalDays;
}

} // namespace Nerlo
