/*
 * Holds the settings window's dependencies and selected tab, and emits selectedTabChanged only
 * when setSelectedTab receives a different value.
 */
#include "SettingsCoordinator.h"

namespace Nerlo {

SettingsCoordinator::SettingsCoordinator(const SettingsDependencies& dependencies, QObject* parent)
    : QObject(parent), m_dependencies(dependencies) {}

void SettingsCoordinator::setSelectedTab(std::optional<SettingsTab> tab) {
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    Q_EMIT selectedTabChanged();
}

} // namespace Nerlo

#include "moc_SettingsCoordinator.cpp"
