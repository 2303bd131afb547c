#pragma once

#include "app/settings/models/SettingsTab.h"
#include "app/settings/models/SettingsWindowControlling.h"

#include <QObject>
#include <optional>

namespace Nerlo {

// What the settings window shows: the chosen page, and the services every page is built over. One per
// process, made with the window on the first request for settings. Main thread only.
class SettingsCoordinator : public QObject {
    Q_OBJECT

public:
    explicit SettingsCoordinator(const SettingsDependencies& dependencies, QObject* parent = nullptr);

    // Starts at General. No tab shows General and highlights no sidebar row.
    std::optional<SettingsTab> selectedTab() const { return m_selectedTab; }
    void setSelectedTab(std::optional<SettingsTab> tab);
    // What the detail area shows: the selected tab, General when none is.
    SettingsTab shownTab() const { return m_selectedTab.value_or(SettingsTab::general); }

    const SettingsDependencies& dependencies() const { return m_dependencies; }

Q_SIGNALS:
    // Only on a change: writing the selected tab again keeps its page.
    void selectedTabChanged();

private:
    const SettingsDependencies m_dependencies;
    std::optional<SettingsTab> m_selectedTab = SettingsTab::general;
};

} // namespace Nerlo
