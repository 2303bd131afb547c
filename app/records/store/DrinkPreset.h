#pragma once

#include "DrinkKind.h"
#include "platform/core/Failure.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>
#include <optional>

namespace Nerlo {

// One drink button. At most eight exist; the seeded ones (isDefault) cannot be deleted.
struct DrinkPreset {
    QUuid id;
    QString name; // a typed name, a seeded name or a kind's localisation key; shown via localizedDrinkName
    double volumeMl = 0;
    QString icon; // an emoji or a symbol name
    DrinkKind drinkKind = DrinkKind::water;
    double hydrationCoefficient = 1.0;
    int sortOrder = 0;
    bool isPinnedToQuickAdd = false;
    bool isDefault = false;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<double> caffeineMgPer100Ml; // absent: the kind's default

    bool operator==(const DrinkPreset&) const = default;

    // The preset's own caffeine value, else its kind's default.
    double effectiveCaffeineMgPer100Ml() const;

    // JSON with the field names as keys; caffeineMgPer100Ml is left out while absent. Throws DecodingFailure.
    QJsonObject toJson() const;
    static DrinkPreset fromJson(const QJsonObject& object);
};

enum class PresetError {
    notFound,
    maxLimitReached,
    cannotDeleteDefault,
    invalidValue, // a volume, coefficient or caffeine value that is negative or not a finite number
};
using PresetFailure = CodedFailure<PresetError>;

} // namespace Nerlo
