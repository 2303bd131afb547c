#include "SettingsPages.h"

#include "SettingsCoordinator.h"
#include "SettingsSectionScaffold.h"

namespace Nerlo {

namespace {

// The frame of a page whose content is not part of this build yet: its title and its root identifier.
QWidget* placeholderPage(SettingsTab tab) {
    const QString name = tab == SettingsTab::myDrinks ? QStringLiteral("mydrinks") : SettingsTabs::rawValue(tab);
    return new SettingsSectionScaffold(SettingsTabs::titleKey(tab), std::nullopt,
                                       QStringLiteral("settings.%1.root").arg(name), 24);
}

} // namespace

QWidget* makeSettingsPage(SettingsTab tab, SettingsCoordinator& coordinator) {
    Q_UNUSED(coordinator);
    switch (tab) {
    case SettingsTab::general:
        return placeholderPage(tab);
    case SettingsTab::profile:
        return placeholderPage(tab);
    case SettingsTab::myDrinks:
        return placeholderPage(tab);
    case SettingsTab::reminders:
        return placeholderPage(tab);
    case SettingsTab::permissions:
        return placeholderPage(tab);
    case SettingsTab::about:
        return placeholderPage(tab);
    }
    return placeholderPage(tab);
}

} // namespace Nerlo
