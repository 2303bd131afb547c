#pragma once

#include "LogSource.h"
#include "platform/core/Failure.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>
#include <optional>

namespace Nerlo {

// One logged drink. Every total uses adjustedMl (the amount times the drink's hydration coefficient).
struct HydrationLog {
    QUuid id;
    QDateTime timestamp;
    double amountMl = 0;
    double adjustedMl = 0;
    QString presetSnapshotIcon;
    QString presetSnapshotName;
    LogSource source = LogSource::quickAdd;
    QString assignedDayKey;
    QDateTime createdAt;
    std::optional<QDateTime> deletedAt;
    double caffeineMg = 0;

    bool operator==(const HydrationLog&) const = default;

    // JSON with the field names as keys; deletedAt is left out while absent. Throws DecodingFailure.
    QJsonObject toJson() const;
    static HydrationLog fromJson(const QJsonObject& object);
};

enum class HydrationLogError {
    notFound,         // no log at all has the id; soft-deleted logs are found too
    profileMissing,   // no stored profile where one is required
    invalidAmount,    // an amount that is negative or not a finite number
    invalidTimestamp, // a time that is not a valid instant
};
using HydrationLogFailure = CodedFailure<HydrationLogError>;

} // namespace Nerlo
