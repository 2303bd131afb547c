/*
 * Builds one card holding the theme and language dropdowns and the launch-at-login switch. Each
 * user choice goes to the model, or, for launch at login, to the supplied binding when there is
 * one. The controls are drawn only in refresh, which reads the store or the binding. refresh runs
 * at construction, after every store change and after every switch click, so the controls show
 * what was stored rather than what was clicked. The login-item error line exists only when there
 * is no binding, and it follows the model's error signal.
 */
#include "GeneralLookGroup.h"

#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/records/store/SettingsStore.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/controls/SettingsRow.h"
#include "app/settings/controls/SettingsSwitch.h"
#include "app/settings/models/GeneralSectionViewModel.h"
#include "platform/core/LocalizedBundle.h"

#include <QCollator>
#include <QSignalBlocker>
#include <algorithm>

namespace Nerlo {

namespace {

// Builds an option whose value and title key come from Latin-1 literals; the last two fields stay
// unset.
NerloDropdown::Option option(const char* value, const char* titleKey) {
    return {QString::fromLatin1(value), QString::fromLatin1(titleKey), std::nullopt, std::nullopt};
}

// The list is rebuilt on each call, so the sort follows whatever appLanguageCode() returns when
// the group is built.
QList<NerloDropdown::Option> languageOptions() {
    QList<NerloDropdown::Option> languages{
        option("en", "settings.general.language.english"), option("tr", "settings.general.language.turkish"),
        option("de", "settings.general.language.german"),  option("es", "settings.general.language.spanish"),
        option("fr", "settings.general.language.french"),  option("ja", "settings.general.language.japanese")};
    // Each language under its own name, in the order the interface language sorts those names; the system's
    // choice leads.
    QCollator collator{QLocale(appLanguageCode())};
    std::sort(languages.begin(), languages.end(),
              [&collator](const NerloDropdown::Option& a, const NerloDropdown::Option& b) {
                  return collator.compare(localizedString(a.titleKey), localizedString(b.titleKey)) < 0;
              });
    // System is added after the sort, so it stays first whatever its localized title would sort
    // as.
    languages.prepend(option("system", "settings.general.language.system"));
    return languages;
}

} // namespace

GeneralLookGroup::GeneralLookGroup(const QString& idPrefix, SettingsStore& settings, GeneralSectionViewModel& model,
                                   std::optional<LaunchAtLoginBinding> launchAtLogin, QWidget* parent)
    : SettingsGroup(QStringLiteral("settings.general.group.basics"), std::nullopt, parent), m_settings(settings),
      m_model(&model), m_binding(std::move(launchAtLogin)), m_theme(new NerloDropdown), m_language(new NerloDropdown),
      m_launchAtLogin(new SettingsSwitch) {
    // Object names are the prefix plus a fixed suffix, for example "settings.general.theme" for
    // the General page.
    m_theme->setObjectName(idPrefix + QStringLiteral(".theme"));
    // These values ("auto", "light", "dark") are the text that applyTheme receives.
    m_theme->setOptions({option("auto", "settings.general.theme.system"),
                         option("light", "settings.general.theme.light"),
                         option("dark", "settings.general.theme.dark")});
    m_language->setObjectName(idPrefix + QStringLiteral(".language"));
    m_language->setOptions(languageOptions());
    m_launchAtLogin->setObjectName(idPrefix + QStringLiteral(".launch_at_login"));

    auto* card = new SettingsCard(this);
    card->addRow(new SettingsRow(QStringLiteral("settings.general.theme_label"), std::nullopt, m_theme));
    card->addRow(new SettingsRow(QStringLiteral("settings.general.language_label"), std::nullopt, m_language));
    card->addRow(
        new SettingsRow(QStringLiteral("settings.general.launch_at_login_label"), std::nullopt, m_launchAtLogin));
    addContent(card);

    // m_model is a QPointer, so a choice made after the model is destroyed does nothing.
    connect(m_theme, &NerloDropdown::selectionChosen, this, [this](const QVariant& value) {
        if (m_model)
            m_model->applyTheme(value.toString());
    });
    connect(m_language, &NerloDropdown::selectionChosen, this, [this](const QVariant& value) {
        // Queued: a new language rebuilds the page this dropdown sits on, which must not happen while the
        // dropdown is still handling the choice.
        if (m_model)
            QMetaObject::invokeMethod(
                m_model, [model = m_model, code = value.toString()] { model->setLanguage(code); },
                Qt::QueuedConnection);
    });
    connect(m_launchAtLogin, &SettingsSwitch::clicked, this, [this](bool enabled) {
        // With a binding, the choice goes only to it, and the model's login-item path and error
        // line are bypassed.
        if (m_binding) {
            m_binding->set(enabled);
        } else if (m_model) {
            m_model->setLaunchAtLogin(enabled);
        }
        // A refused change leaves the switch where the system stands.
        refresh();
    });

    // The error label is created only here, so with a binding m_loginItemError stays null.
    if (!m_binding) {
        m_loginItemError = new TokenLabel(NerloFont::caption, ColorToken::Danger, this);
        m_loginItemError->setObjectName(idPrefix + QStringLiteral(".login_item_error"));
        m_loginItemError->setWordWrap(true);
        m_loginItemError->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        addContent(m_loginItemError);
        // Connected once and drawn once now, so an error already present when the group is built
        // is shown.
        connect(&model, &GeneralSectionViewModel::loginItemErrorChanged, this, &GeneralLookGroup::showLoginItemError);
        showLoginItemError();
    }
    // After the write, never on the announcement before it, which still reads the old value.
    connect(&m_settings, &SettingsStore::changed, this, &GeneralLookGroup::refresh);
    refresh();
}

void GeneralLookGroup::refresh() {
    // A stored text Nerlo does not know leaves the desktop's choice in force, and the menu says so.
    m_theme->setSelection(Theme::preferenceInForce(m_settings.themePreference()));
    const QString language = m_settings.appLanguage();
    // An empty or unsupported stored code shows as System rather than as no selection.
    m_language->setSelection(LocalizedBundle::supportedLanguages().contains(language) ? language
                                                                                      : QStringLiteral("system"));
    // While the stored value is set, the switch's signals are blocked, so redrawing it is not
    // treated as a user's click.
    const QSignalBlocker quiet(m_launchAtLogin);
    m_launchAtLogin->setChecked(m_binding ? m_binding->get() : m_settings.launchAtLogin());
}

void GeneralLookGroup::showLoginItemError() {
    // If the model is gone, there is no error, and the label is emptied and hidden.
    const std::optional<QString> error = m_model ? m_model->loginItemError() : std::nullopt;
    m_loginItemError->setText(error.value_or(QString()));
    m_loginItemError->setVisible(error.has_value());
}

} // namespace Nerlo

#include "moc_GeneralLookGroup.cpp"
