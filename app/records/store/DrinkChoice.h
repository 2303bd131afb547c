#pragma once

#include "DrinkPreset.h"
#include "platform/core/Clock.h"

#include <QHash>
#include <QList>
#include <variant>

namespace Nerlo {

// What the amount sheet, the drink picker and the log editor select: plain water, a stored preset by
// id, or a kind of drink.
class DrinkChoice {
public:
    static DrinkChoice water() { return DrinkChoice(std::monostate{}); }
    static DrinkChoice preset(const QUuid& id) { return DrinkChoice(id); }
    static DrinkChoice kind(DrinkKind kind) { return DrinkChoice(kind); }

    bool isWater() const { return m_value.index() == 0; }
    std::optional<QUuid> presetId() const;
    std::optional<DrinkKind> drinkKind() const;

    // Every kind but water and custom, in declaration order: what the picker lists after the presets.
    static const QList<DrinkKind>& selectableKinds();

    // The chosen preset's coefficient (1.0 when it is no longer in the list), the kind's default, or 1.0.
    double hydrationCoefficient(const QList<DrinkPreset>& presets) const;

    // The drink to log: a copy of the chosen preset, nothing for water or a preset no longer listed, or
    // for a kind a transient preset that is never stored.
    std::optional<DrinkPreset> makePreset(const QList<DrinkPreset>& presets,
                                          const Clock& clock = SystemClock::shared()) const;

    bool operator==(const DrinkChoice&) const = default;

private:
    using Value = std::variant<std::monostate, QUuid, DrinkKind>;
    explicit DrinkChoice(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

// Feeds the case's position (water 0, preset 1, kind 2), then the payload.
size_t qHash(const DrinkChoice& choice, size_t seed = 0);

// The drink part of an edit to a log: keep the log's drink, or replace it (by a preset, or by none,
// which means a plain drink with coefficient 1.0 and no caffeine).
struct LogDrinkEdit {
    static LogDrinkEdit unchanged() { return LogDrinkEdit{true, std::nullopt}; }
    static LogDrinkEdit drink(std::optional<DrinkPreset> preset) { return LogDrinkEdit{false, std::move(preset)}; }

    bool isUnchanged = true;
    std::optional<DrinkPreset> preset;

    bool operator==(const LogDrinkEdit&) const = default;
};

// One row of the top-drinks ranking.
struct DrinkTally {
    QString name;
    QString icon;
    int count = 0;
    double totalMl = 0;

    bool operator==(const DrinkTally&) const = default;
};

// The text shown for a stored drink name: the translation of a seeded name or of a kind's key, else the
// name unchanged (a name the user typed is never translated).
QString localizedDrinkName(const QString& storedName);

} // namespace Nerlo
