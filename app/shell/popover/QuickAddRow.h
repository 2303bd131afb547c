#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/DrinkPreset.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace Nerlo {

class PlainButton;
class PresetChip;

// The pinned presets as tiles, three to a row, each logging its drink with one click; with nothing
// pinned, a prompt that opens the settings window to pin a drink.
class QuickAddRow final : public QWidget {
    Q_OBJECT

public:
    explicit QuickAddRow(QWidget* parent = nullptr);

    void setPresets(const QList<DrinkPreset>& presets, UnitSystem unit);
    QList<PresetChip*> chips() const { return m_chips; }
    // The prompt to pin a drink, shown while nothing is pinned.
    PlainButton* pinPrompt() const { return m_prompt; }

Q_SIGNALS:
    void logRequested(const Nerlo::DrinkPreset& preset);
    void pinPresetsRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void retranslate();

    QList<DrinkPreset> m_presets;
    UnitSystem m_unit = UnitSystem::ml;
    QLabel* m_label;
    QWidget* m_grid = nullptr;
    PlainButton* m_prompt = nullptr;
    QVBoxLayout* m_layout;
    QList<PresetChip*> m_chips;
};

} // namespace Nerlo
