#pragma once

#include "app/interface/widgets/PlainButton.h"
#include "app/records/core/UnitSystem.h"
#include "app/records/store/DrinkPreset.h"

#include <functional>

namespace Nerlo {

enum class PresetChipVariant { quickAdd };

// The tile of one drink preset: its icon, its volume and its name. Without an action it is disabled:
// it neither clicks nor shows the hand (the settings window's preview of the quick-add grid).
class PresetChip final : public PlainButton {
    Q_OBJECT

public:
    PresetChip(const DrinkPreset& preset, UnitSystem unit, PresetChipVariant variant, std::function<void()> action,
               QWidget* parent = nullptr);

    const DrinkPreset& preset() const { return m_preset; }
    QString amountText() const;
    QString nameText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void paintTile(QPainter& painter, const QRectF& box) const;

    DrinkPreset m_preset;
    UnitSystem m_unit;
};

} // namespace Nerlo
