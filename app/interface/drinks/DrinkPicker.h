#pragma once

#include "app/records/store/DrinkChoice.h"

#include <QList>
#include <QWidget>
#include <optional>

namespace Nerlo {

class NerloDropdown;

// The drop-down that says what was drunk: the drink as it was logged (when given), water, each preset,
// then each kind of drink but water and custom. The presets and the kinds each come under a heading of
// their own, so a preset named like a kind ("Coffee", 200 ml) is told from the kind.
class DrinkPicker final : public QWidget {
    Q_OBJECT

public:
    struct LoggedAs {
        QString name;
        QString icon;
    };

    struct Option {
        std::optional<DrinkChoice> value; // none: the drink as it was logged
        QString titleKey;
        QString icon;
        QString verbatimTitle; // shown as it is when not empty, else the localised title key
        QString sectionKey;    // when not empty, the heading of the group this option starts
        bool operator==(const Option&) const = default;
    };

    explicit DrinkPicker(QWidget* parent = nullptr);

    // The name assistive technology reads for the drop-down.
    void setLabel(const QString& label);
    NerloDropdown* field() const { return m_dropdown; }

    static QList<Option> options(const QList<DrinkPreset>& presets, const std::optional<LoggedAs>& loggedAs);

    void setPresets(const QList<DrinkPreset>& presets, const std::optional<LoggedAs>& loggedAs = std::nullopt);
    // None selects the logged-as entry.
    void setSelection(const std::optional<DrinkChoice>& selection);
    std::optional<DrinkChoice> selection() const { return m_selection; }
    const QList<Option>& currentOptions() const { return m_options; }
    // Chooses the option at `index`, as a user would.
    void choose(int index);

Q_SIGNALS:
    // A user chose an entry; none for the logged-as entry.
    void selectionChanged(const std::optional<Nerlo::DrinkChoice>& selection);

private:
    void rebuild();
    int indexOf(const std::optional<DrinkChoice>& selection) const;
    void chosen(const QVariant& value);

    QList<DrinkPreset> m_presets;
    std::optional<LoggedAs> m_loggedAs;
    QList<Option> m_options;
    std::optional<DrinkChoice> m_selection;
    NerloDropdown* m_dropdown;
};

} // namespace Nerlo
