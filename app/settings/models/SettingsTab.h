#pragma once

#include <QString>
#include <array>
#include <optional>

namespace Nerlo {

// The pages of the settings window, in the sidebar's order.
enum class SettingsTab { general, profile, myDrinks, reminders, permissions, about };

namespace SettingsTabs {

inline constexpr std::array<SettingsTab, 6> all{SettingsTab::general,   SettingsTab::profile,     SettingsTab::myDrinks,
                                                SettingsTab::reminders, SettingsTab::permissions, SettingsTab::about};
// The sidebar's first group (every page but About) and its second (About).
inline constexpr std::array<SettingsTab, 5> primaryTabs{SettingsTab::general, SettingsTab::profile,
                                                        SettingsTab::myDrinks, SettingsTab::reminders,
                                                        SettingsTab::permissions};
inline constexpr std::array<SettingsTab, 1> secondaryTabs{SettingsTab::about};

// The stored text, which is also the tab's identity.
inline QString rawValue(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general:
        return QStringLiteral("general");
    case SettingsTab::profile:
        return QStringLiteral("profile");
    case SettingsTab::myDrinks:
        return QStringLiteral("myDrinks");
    case SettingsTab::reminders:
        return QStringLiteral("reminders");
    case SettingsTab::permissions:
        return QStringLiteral("permissions");
    case SettingsTab::about:
        return QStringLiteral("about");
    }
    return {};
}

// Exactly the six raw values, case and all; any other text is no tab.
inline std::optional<SettingsTab> fromRaw(const QString& raw) {
    for (SettingsTab tab : all) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

inline QString titleKey(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general:
        return QStringLiteral("settings.tab.general");
    case SettingsTab::profile:
        return QStringLiteral("settings.sidebar.profile");
    case SettingsTab::myDrinks:
        return QStringLiteral("settings.sidebar.my_drinks");
    case SettingsTab::reminders:
        return QStringLiteral("settings.sidebar.reminders");
    case SettingsTab::permissions:
        return QStringLiteral("settings.sidebar.permissions");
    case SettingsTab::about:
        return QStringLiteral("settings.sidebar.about");
    }
    return {};
}

// The symbol of the tab's sidebar row (resources/icons).
inline QString iconName(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general:
        return QStringLiteral("gearshape");
    case SettingsTab::profile:
        return QStringLiteral("person.circle");
    case SettingsTab::myDrinks:
        return QStringLiteral("cup.and.saucer");
    case SettingsTab::reminders:
        return QStringLiteral("bell");
    case SettingsTab::permissions:
        return QStringLiteral("lock.shield");
    case SettingsTab::about:
        return QStringLiteral("info.circle");
    }
    return {};
}

} // namespace SettingsTabs

} // namespace Nerlo
