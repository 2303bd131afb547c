/*
 * Implements the three-way drink selection held in a variant (monostate for water, a preset id, or
 * a kind) and the translated display name of a stored drink. Each accessor unpacks one
 * alternative. hydrationCoefficient and makePreset both find the id by a linear search of the
 * caller's preset list, so their answers follow that list. qHash feeds a distinct number for each
 * alternative before its payload, so the alternatives hash apart.
 */
#include "DrinkChoice.h"

#include "platform/core/LocalizedBundle.h"

#include <QHash>
#include <algorithm>

namespace Nerlo {

std::optional<QUuid> DrinkChoice::presetId() const {
    if (const auto* id = std::get_if<QUuid>(&m_value))
        return *id;
    return std::nullopt;
}

std::optional<DrinkKind> DrinkChoice::drinkKind() const {
    if (const auto* kind = std::get_if<DrinkKind>(&m_value))
        return *kind;
    return std::nullopt;
}

const QList<DrinkKind>& DrinkChoice::selectableKinds() {
    // Built once, on the first call, in allCases order, and shared by every later call.
    static const QList<DrinkKind> kinds = [] {
        QList<DrinkKind> list;
        for (const auto& [kind, name] : allCases<DrinkKind>()) {
            if (kind != DrinkKind::water && kind != DrinkKind::custom)
                list.append(kind);
        }
        return list;
    }();
    return kinds;
}

double DrinkChoice::hydrationCoefficient(const QList<DrinkPreset>& presets) const {
    if (const auto id = presetId()) {
        const auto it = std::find_if(presets.begin(), presets.end(), [&](const auto& p) { return p.id == *id; });
        return it == presets.end() ? 1.0 : it->hydrationCoefficient;
    }
    if (const auto kind = drinkKind())
        return DrinkKinds::defaultHydrationCoefficient(*kind);
    return 1.0;
}

std::optional<DrinkPreset> DrinkChoice::makePreset(const QList<DrinkPreset>& presets, const Clock& clock) const {
    if (const auto id = presetId()) {
        const auto it = std::find_if(presets.begin(), presets.end(), [&](const auto& p) { return p.id == *id; });
        if (it == presets.end())
            return std::nullopt;
        return *it;
    }
    if (const auto kind = drinkKind()) {
        const QDateTime now = clock.now();
        // The transient preset is named by the kind's localization key, which localizedDrinkName
        // later translates. It has volume 0 and a fresh id on each call, so two calls give unequal
        // presets.
        return DrinkPreset{
            .id = QUuid::createUuid(),
            .name = DrinkKinds::localizationKey(*kind),
            .volumeMl = 0,
            .icon = DrinkKinds::defaultIcon(*kind),
            .drinkKind = *kind,
            .hydrationCoefficient = DrinkKinds::defaultHydrationCoefficient(*kind),
            .sortOrder = 0,
            .isPinnedToQuickAdd = false,
            .isDefault = false,
            .createdAt = now,
            .updatedAt = now,
            .caffeineMgPer100Ml = std::nullopt,
        };
    }
    return std::nullopt;
}

size_t qHash(const DrinkChoice& choice, size_t seed) {
    QtPrivate::QHashCombine combine;
    if (const auto id = choice.presetId())
        return combine(combine(seed, 1), *id);
    if (const auto kind = choice.drinkKind())
        return combine(combine(seed, 2), toStoredText(*kind));
    return combine(seed, 0);
}

QString localizedDrinkName(const QString& storedName) {
    static const QHash<QString, QString> seededKeys{
        {QStringLiteral("Glass"), QStringLiteral("drink.default.glass")},
        {QStringLiteral("Mug"), QStringLiteral("drink.default.mug")},
        {QStringLiteral("Bottle S"), QStringLiteral("drink.default.bottle_small")},
        {QStringLiteral("Bottle L"), QStringLiteral("drink.default.bottle_large")},
    };
    if (const auto it = seededKeys.constFind(storedName); it != seededKeys.constEnd())
        return localizedString(it.value());
    // A name with the kind prefix is translated only when the rest parses as a kind. The prefix
    // followed by an unknown word is shown as it was typed.
    if (storedName.startsWith(DrinkKinds::localizationPrefix) &&
        fromStoredText<DrinkKind>(QStringView(storedName).mid(DrinkKinds::localizationPrefix.size())))
        return localizedString(storedName);
    return storedName;
}

} // namespace Nerlo
