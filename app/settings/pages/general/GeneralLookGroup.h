#pragma once

#include "app/settings/controls/SettingsGroup.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace Nerlo {

class GeneralSectionViewModel;
class NerloDropdown;
class SettingsStore;
class SettingsSwitch;
class TokenLabel;

// The look-and-behaviour group: theme, language and opening at login, in one card. The General page shows
// it over the real login item; the first run shows it with a pending choice of its own instead, and then
// never shows the login item's errors. Every control shows the store's value, re-read after each change of
// the store; only the user's own choices write.
class GeneralLookGroup : public SettingsGroup {
    Q_OBJECT

public:
    // A launch-at-login choice kept elsewhere (the first run's pending one).
    struct LaunchAtLoginBinding {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };

    // `idPrefix` starts every control's object name ("settings.general", "onboarding.preferences").
    // The store and the model are not owned and outlive the group.
    GeneralLookGroup(const QString& idPrefix, SettingsStore& settings, GeneralSectionViewModel& model,
                     std::optional<LaunchAtLoginBinding> launchAtLogin = std::nullopt, QWidget* parent = nullptr);

    NerloDropdown* themeDropdown() const { return m_theme; }
    NerloDropdown* languageDropdown() const { return m_language; }
    SettingsSwitch* launchAtLoginSwitch() const { return m_launchAtLogin; }
    // Shown below the card while the last login-item change failed (never with a binding).
    TokenLabel* loginItemErrorLabel() const { return m_loginItemError; }

    // Shows the stored values again (and the binding's); writes nothing.
    void refresh();

private:
    void showLoginItemError();

    SettingsStore& m_settings;
    QPointer<GeneralSectionViewModel> m_model;
    std::optional<LaunchAtLoginBinding> m_binding;
    NerloDropdown* m_theme;
    NerloDropdown* m_language;
    SettingsSwitch* m_launchAtLogin;
    TokenLabel* m_loginItemError = nullptr;
};

} // namespace Nerlo
