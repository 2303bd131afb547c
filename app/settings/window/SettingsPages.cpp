/*
 * Turns a settings tab into a freshly built page widget, over the coordinator's dependencies. When
 * a page's prerequisites are missing, it falls back to an empty titled scaffold instead. The
 * Permissions page needs the notification service to be a NotificationService whose authorization
 * source is the centre-backed one. The About page takes its name and version from the kit's
 * config.
 */
#include "SettingsPages.h"

#include "AboutSettingsView.h"
#include "PermissionsSection.h"
#include "SettingsCoordinator.h"
#include "app/services/hydration/NotificationAuthorizationSource.h"
#include "app/services/hydration/NotificationService.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "app/settings/pages/general/GeneralSection.h"
#include "app/settings/pages/general/RemindersSection.h"
#include "app/settings/pages/user/MyDrinksSection.h"
#include "app/settings/pages/user/ProfileSection.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "kit/ui/Quendrel.h"

namespace Nerlo {

namespace {

// The frame of a page whose content is not part of this build yet: its title and its root identifier.
QWidget* placeholderPage(SettingsTab tab) {
    // My Drinks uses "mydrinks" in its root identifier, giving "settings.mydrinks.root"; every
    // other tab uses its raw value.
    const QString name = tab == SettingsTab::myDrinks ? QStringLiteral("mydrinks") : SettingsTabs::rawValue(tab);
    return new SettingsSectionScaffold(SettingsTabs::titleKey(tab), std::nullopt,
                                       QStringLiteral("settings.%1.root").arg(name), 24);
}

QWidget* permissionsPage(SettingsCoordinator& coordinator) {
    auto* notifications = qobject_cast<NotificationService*>(coordinator.dependencies().services.notificationService);
    using Source = CentreAuthorizationSource<QuendrelKit::NotificationAuthorizationCenter>;
    // If either cast fails, for example because another service type or another authorization
    // source was injected, the page falls back to the scaffold.
    auto* source = notifications ? dynamic_cast<Source*>(notifications->authorization()) : nullptr;
    if (!source)
        return placeholderPage(SettingsTab::permissions);
    return new PermissionsSection(*notifications, source->centre());
}

QWidget* aboutPage() {
    // The running executable's name and version, as the kit was started with them.
    QuendrelKit::BundleInfo bundle;
    // Without a config the bundle stays empty, so the page shows the "Nerlo" fallback name.
    if (const std::optional<QuendrelKit::AppConfig> config = QuendrelKit::Quendrel::config()) {
        bundle.bundleName = config->appName;
        bundle.shortVersion = config->version;
    }
    return new AboutSettingsView(QuendrelKit::UpdateChecker::shared(), bundle, QuendrelKit::LegalLinks::shared());
}

} // namespace

QWidget* makeSettingsPage(SettingsTab tab, SettingsCoordinator& coordinator) {
    switch (tab) {
    case SettingsTab::general:
        // makeGeneralSection may return null, and the scaffold then takes its place.
        if (QWidget* page = makeGeneralSection(coordinator.dependencies()))
            return page;
        return placeholderPage(tab);
    case SettingsTab::profile:
        // Profile needs the goal calculator, which may be absent from the dependencies.
        if (GoalCalculatorService* goals = coordinator.dependencies().goalCalculator)
            return new ProfileSection(coordinator.dependencies().services.profileRepository, *goals);
        return placeholderPage(tab);
    case SettingsTab::myDrinks: {
        const ServiceRefs& services = coordinator.dependencies().services;
        return new MyDrinksSection(services.presetRepository, services.profileRepository, services.settings);
    }
    case SettingsTab::reminders:
        // The result is returned as it is; a null is replaced by an empty widget in
        // SettingsRootView::rebuildPage.
        return makeRemindersSection(coordinator.dependencies());
    case SettingsTab::permissions:
        return permissionsPage(coordinator);
    case SettingsTab::about:
        return aboutPage();
    }
    // This line is reached only for a value outside the listed tabs.
    return placeholderPage(tab);
}

} // namespace Nerlo
