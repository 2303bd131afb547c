/*
 * A combo box of drink choices that reports the one the user picks. options() builds the list, and
 * rebuild() turns it into combo items and reselects m_selection. setSelection() and rebuild()
 * change the combo with its signals blocked, so only a user activation handled by choose() emits
 * selectionChanged.
 */
#include "DrinkPicker.h"

#include "platform/LocalizedBundle.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Nerlo {

DrinkPicker::DrinkPicker(QWidget* parent) : QWidget(parent), m_combo(new QComboBox(this)) {
    setObjectName(QStringLiteral("drink_picker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    m_combo->setObjectName(QStringLiteral("drink_picker.field"));
    connect(m_combo, &QComboBox::activated, this, &DrinkPicker::choose);
    m_selection = DrinkChoice::water();
    rebuild();
}

// The list is ordered: the optional logged-as entry, then water, then each preset under its
// localized name, then each selectable kind. The logged-as entry's value is std::nullopt, so
// indexOf() matches it only when the selection is empty.
QList<DrinkPicker::Option> DrinkPicker::options(const QList<DrinkPreset>& presets,
                                                const std::optional<LoggedAs>& loggedAs) {
    QList<Option> result;
    if (loggedAs)
        result.append(Option{std::nullopt, loggedAs->name, loggedAs->icon, loggedAs->name});
    result.append(Option{DrinkChoice::water(), DrinkKinds::localizationKey(DrinkKind::water),
                         QStringLiteral("\U0001F4A7"), QString()});
    for (const DrinkPreset& preset : presets) {
        const QString name = localizedDrinkName(preset.name);
        result.append(Option{DrinkChoice::preset(preset.id), name, preset.icon, name});
    }
    for (DrinkKind kind : DrinkChoice::selectableKinds())
        result.append(Option{DrinkChoice::kind(kind), DrinkKinds::localizationKey(kind), DrinkKinds::defaultIcon(kind),
                             QString()});
    return result;
}

void DrinkPicker::setLabel(const QString& label) {
    setAccessibleName(label);
    m_combo->setAccessibleName(label);
}

void DrinkPicker::setPresets(const QList<DrinkPreset>& presets, const std::optional<LoggedAs>& loggedAs) {
    m_presets = presets;
    m_loggedAs = loggedAs;
    rebuild();
}

void DrinkPicker::setSelection(const std::optional<DrinkChoice>& selection) {
    m_selection = selection;
    const QSignalBlocker blocker(m_combo);
    // indexOf() gives -1 for a selection not in the list, which leaves the combo with no current
    // item.
    m_combo->setCurrentIndex(indexOf(selection));
}

void DrinkPicker::choose(int index) {
    // An index outside m_options is ignored and the selection stays as it was.
    if (index < 0 || index >= m_options.size())
        return;
    m_selection = m_options.at(index).value;
    {
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(index);
    }
    Q_EMIT selectionChanged(m_selection);
}

int DrinkPicker::indexOf(const std::optional<DrinkChoice>& selection) const {
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).value == selection)
            return i;
    }
    return -1;
}

void DrinkPicker::rebuild() {
    m_options = options(m_presets, m_loggedAs);
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    for (const Option& option : m_options) {
        // A non-empty verbatim title is shown as given. Water and the kinds have none, so their
        // key is looked up here, in the language in force at this rebuild.
        const QString title = option.verbatimTitle.isEmpty() ? localizedString(option.titleKey) : option.verbatimTitle;
        m_combo->addItem(option.icon + QLatin1String("  ") + title);
    }
    m_combo->setCurrentIndex(indexOf(m_selection));
}

} // namespace Nerlo
