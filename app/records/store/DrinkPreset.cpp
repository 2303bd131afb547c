/*
 * Converts a drink preset to and from JSON and works out its caffeine per 100 ml. toJson writes
 * each field under its own name and adds caffeineMgPer100Ml only when the preset has one. fromJson
 * reads the fields back through the required-field readers, rejecting an unknown drink kind text
 * or a sort order that does not fit an int.
 */
#include "DrinkPreset.h"

#include "platform/core/IsoDate.h"
#include "platform/core/JsonFields.h"

namespace Nerlo {

using namespace JsonFields;

double DrinkPreset::effectiveCaffeineMgPer100Ml() const {
    // A stored 0 stays 0; only an absent value falls back to the kind's default.
    return caffeineMgPer100Ml.value_or(DrinkKinds::defaultCaffeineMgPer100Ml(drinkKind));
}

QJsonObject DrinkPreset::toJson() const {
    QJsonObject object{
        {QLatin1String("id"), uuidText(id)},
        {QLatin1String("name"), name},
        {QLatin1String("volumeMl"), volumeMl},
        {QLatin1String("icon"), icon},
        {QLatin1String("drinkKind"), toStoredText(drinkKind)},
        {QLatin1String("hydrationCoefficient"), hydrationCoefficient},
        {QLatin1String("sortOrder"), sortOrder},
        {QLatin1String("isPinnedToQuickAdd"), isPinnedToQuickAdd},
        {QLatin1String("isDefault"), isDefault},
        {QLatin1String("createdAt"), IsoDate::toText(createdAt)},
        {QLatin1String("updatedAt"), IsoDate::toText(updatedAt)},
    };
    // An absent value writes no key at all, rather than a null or a number.
    if (caffeineMgPer100Ml)
        object.insert(QLatin1String("caffeineMgPer100Ml"), *caffeineMgPer100Ml);
    return object;
}

DrinkPreset DrinkPreset::fromJson(const QJsonObject& object) {
    // The kind is decoded before the other fields, so an unrecognised kind text fails with this
    // message.
    const auto kind = fromStoredText<DrinkKind>(requireString(object, QLatin1String("drinkKind")));
    if (!kind)
        throw DecodingFailure(QStringLiteral("key \"drinkKind\" names no drink kind"));
    // Read as 64-bit and range-checked first, so a value such as 3000000000 fails with
    // DecodingFailure instead of wrapping in the int cast.
    const qint64 sortOrder = requireInteger(object, QLatin1String("sortOrder"));
    if (sortOrder < std::numeric_limits<int>::min() || sortOrder > std::numeric_limits<int>::max())
        throw DecodingFailure(QStringLiteral("key \"sortOrder\" is out of range"));
    return DrinkPreset{
        .id = requireUuid(object, QLatin1String("id")),
        .name = requireString(object, QLatin1String("name")),
        .volumeMl = requireDouble(object, QLatin1String("volumeMl")),
        .icon = requireString(object, QLatin1String("icon")),
        .drinkKind = *kind,
        .hydrationCoefficient = requireDouble(object, QLatin1String("hydrationCoefficient")),
        .sortOrder = static_cast<int>(sortOrder),
        .isPinnedToQuickAdd = requireBool(object, QLatin1String("isPinnedToQuickAdd")),
        .isDefault = requireBool(object, QLatin1String("isDefault")),
        .createdAt = requireDate(object, QLatin1String("createdAt")),
        .updatedAt = requireDate(object, QLatin1String("updatedAt")),
        .caffeineMgPer100Ml = optionalDouble(object, QLatin1String("caffeineMgPer100Ml")),
    };
}

} // namespace Nerlo
