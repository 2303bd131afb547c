/*
 * Builds the list of drink choices, shows it in a drop-down and keeps the chosen one. options
 * turns the presets and an optional logged-as drink into a flat list. rebuild stores that list and
 * gives the drop-down one entry per option, whose value is the option's list position. A user's
 * pick comes back as that position through chosen and choose, which record the option's value and
 * emit selectionChanged. setSelection and rebuild instead find the held selection's position with
 * indexOf, so a selection survives a new preset list whenever its value is still in it.
 */
#include "DrinkPicker.h"

#include "app/interface/formatting/SymbolName.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "platform/core/LocalizedBundle.h"

#include <QVBoxLayout>

namespace Nerlo {

// The drop-down carries each entry's position as its value: a choice is no value a QVariant compares.
DrinkPicker::DrinkPicker(QWidget* parent) : QWidget(parent), m_dropdown(new NerloDropdown(this)) {
    // No margins, so the picker takes exactly the drop-down's space.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dropdown);
    m_dropdown->setObjectName(QStringLiteral("drink_picker"));
    connect(m_dropdown, &NerloDropdown::selectionChosen, this, &DrinkPicker::chosen);
    // Set before rebuild, so the first list opens on water rather than on no entry.
    m_selection = DrinkChoice::water();
    rebuild();
}

// Example: a logged-as drink and two presets give logged-as at 0 and water at 1. The presets go at
// 2 and 3, with the presets heading on 2, then the kinds from 4, with the kinds heading on 4.
QList<DrinkPicker::Option> DrinkPicker::options(const QList<DrinkPreset>& presets,
                                                const std::optional<LoggedAs>& loggedAs) {
    QList<Option> result;
    if (loggedAs)
        result.append(Option{std::nullopt, loggedAs->name, loggedAs->icon, loggedAs->name, QString()});
    result.append(Option{DrinkChoice::water(), DrinkKinds::localizationKey(DrinkKind::water),
                         QStringLiteral("\U0001F4A7"), QString(), QString()});
    const qsizetype presetsStart = result.size();
    for (const DrinkPreset& preset : presets) {
        const QString name = localizedDrinkName(preset.name);
        result.append(Option{DrinkChoice::preset(preset.id), name, preset.icon, name, QString()});
    }
    // The heading goes on the first preset only, and only when there is one; with no presets the
    // kinds follow water directly.
    if (result.size() > presetsStart)
        result[presetsStart].sectionKey = QStringLiteral("drink_picker.presets_heading");
    const qsizetype kindsStart = result.size();
    for (DrinkKind kind : DrinkChoice::selectableKinds())
        result.append(Option{DrinkChoice::kind(kind), DrinkKinds::localizationKey(kind), DrinkKinds::defaultIcon(kind),
                             QString(), QString()});
    if (result.size() > kindsStart)
        result[kindsStart].sectionKey = QStringLiteral("drink_picker.kinds_heading");
    return result;
}

void DrinkPicker::setLabel(const QString& label) {
    setAccessibleName(label);
    m_dropdown->setAccessibleName(label);
}

void DrinkPicker::setPresets(const QList<DrinkPreset>& presets, const std::optional<LoggedAs>& loggedAs) {
    m_presets = presets;
    m_loggedAs = loggedAs;
    rebuild();
}

// Moves the drop-down without emitting selectionChanged; a value not in the list hands the
// drop-down -1.
void DrinkPicker::setSelection(const std::optional<DrinkChoice>& selection) {
    m_selection = selection;
    m_dropdown->setSelection(indexOf(selection));
}

// Positions out of range are ignored, so a stale value changes nothing. Unlike setSelection, this
// emits, even when the option was already the selection.
void DrinkPicker::choose(int index) {
    if (index < 0 || index >= m_options.size())
        return;
    m_selection = m_options.at(index).value;
    m_dropdown->setSelection(index);
    Q_EMIT selectionChanged(m_selection);
}

void DrinkPicker::chosen(const QVariant& value) {
    choose(value.toInt());
}

// Compares whole optionals, so none matches only the logged-as entry; none with no logged-as drink
// gives -1.
int DrinkPicker::indexOf(const std::optional<DrinkChoice>& selection) const {
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).value == selection)
            return i;
    }
    return -1;
}

void DrinkPicker::rebuild() {
    // The options are made afresh from the stored presets each time, while the held selection is
    // kept and looked up again below.
    m_options = options(m_presets, m_loggedAs);
    QList<NerloDropdown::Option> entries;
    for (int i = 0; i < m_options.size(); ++i) {
        const Option& option = m_options.at(i);
        NerloDropdown::Option entry{.value = i, .titleKey = option.titleKey};
        // The drop-down draws its icon as text: a symbol name would show as a word.
        if (!option.icon.isEmpty() && !isSymbolName(option.icon))
            entry.icon = option.icon;
        if (!option.verbatimTitle.isEmpty())
            entry.verbatimTitle = option.verbatimTitle;
        if (!option.sectionKey.isEmpty())
            entry.sectionKey = option.sectionKey;
        entries.append(entry);
    }
    m_dropdown->setOptions(entries);
    m_dropdown->setSelection(indexOf(m_selection));
}

} // namespace Nerlo

#include "moc_DrinkPicker.cpp"
