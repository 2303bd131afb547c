#pragma once

#include "app/records/store/DrinkKind.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <variant>

namespace Nerlo {

// The editable copy of a drink in the drink editor.
struct DrinkDraft {
    QString name; // as typed; trimmed only when committed
    double volumeMl = 250;
    QString icon;
    DrinkKind drinkKind = DrinkKind::custom;
    double hydrationCoefficient = 1.0;
    std::optional<double> caffeineMgPer100Ml; // absent: the kind's default

    bool operator==(const DrinkDraft&) const = default;

    // The icon of a new drink, a glass of milk.
    static QString newDrinkIcon();
    // What the editor opens on for a new drink.
    static DrinkDraft newDrink();

    // Choosing a kind (the selected one again included): the icon follows the kind unless the user picked
    // one, and the factor and caffeine go back to the kind's defaults.
    void applyKind(DrinkKind kind);
    // The caffeine of one serving, whole milligrams, halves away from zero.
    double caffeineMg() const;
    // Stores a serving's caffeine as mg per 100 ml; without a volume there is nothing to divide by, so the
    // draft is left as it is.
    void setServingCaffeineMg(double mg);
    // The hydration factor in whole percent, halves away from zero.
    double factorPercent() const;
    void setFactorPercent(double percent) { hydrationCoefficient = percent / 100; }

    // Millilitres of an entered ounce value. The ends of the editor's ounce range give exactly 50 and
    // 2000 ml: divided out they miss by a rounding error, which Save would refuse.
    static double volumeMlFromOunces(double ounces);
    static constexpr double minimumVolumeMl = 50;
    static constexpr double maximumVolumeMl = 2000;
    static constexpr double minimumVolumeOz = 1.6907;
    static constexpr double maximumVolumeOz = 67.628;
};

// Which drink the editor is open on, if any.
struct DrinkEditorState {
    struct Closed {
        bool operator==(const Closed&) const = default;
    };
    struct Creating {
        DrinkDraft draft;
        bool operator==(const Creating&) const = default;
    };
    struct Editing {
        QUuid id;
        DrinkDraft draft;
        bool operator==(const Editing&) const = default;
    };

    std::variant<Closed, Creating, Editing> state;

    static DrinkEditorState closed() { return {Closed{}}; }
    static DrinkEditorState creating(DrinkDraft draft) { return {Creating{std::move(draft)}}; }
    static DrinkEditorState editing(QUuid id, DrinkDraft draft) { return {Editing{id, std::move(draft)}}; }

    bool isOpen() const { return !std::holds_alternative<Closed>(state); }
    // The open editor's draft; none while closed.
    const DrinkDraft* draft() const;

    bool operator==(const DrinkEditorState&) const = default;
};

// Why a commit was refused; the editor shows each as its message.
enum class DrinkValidationError { emptyName, invalidVolume, maxReached, unknown };

} // namespace Nerlo
