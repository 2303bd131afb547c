#pragma once

#include "app/records/store/HydrationLog.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace Nerlo::Bench {

// A 250 ml glass of water drunk at `at` on the day `dayKey`, as a quick add stores it: the row the benchmarks
// fill their stores with.
inline HydrationLog glassLog(const QDateTime& at, const QString& dayKey, const QString& icon = QStringLiteral("G")) {
    return HydrationLog{.id = QUuid::createUuid(),
                        .timestamp = at,
                        .amountMl = 250,
                        .adjustedMl = 250,
                        .presetSnapshotIcon = icon,
                        .presetSnapshotName = QStringLiteral("Glass"),
                        .source = LogSource::quickAdd,
                        .assignedDayKey = dayKey,
                        .createdAt = at,
                        .deletedAt = std::nullopt,
                        .caffeineMg = 0};
}

} // namespace Nerlo::Bench
