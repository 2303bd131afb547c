#pragma once

#include "DailySummary.h"

#include <QList>
#include <optional>

namespace Nerlo {

// A run of summaries (the week tab folds seven) reduced to what the statistics show.
struct WeekAggregate {
    double averageMl = 0; // over every summary given, days of 0 ml included
    int goalHitCount = 0;
    int totalDays = 0;
    std::optional<DailySummary> bestDay;  // highest total; a tie goes to the earliest in the list
    std::optional<DailySummary> worstDay; // lowest total; a tie goes to the earliest in the list

    WeekAggregate() = default;
    explicit WeekAggregate(const QList<DailySummary>& summaries);

    bool operator==(const WeekAggregate&) const = default;
};

} // namespace Nerlo
