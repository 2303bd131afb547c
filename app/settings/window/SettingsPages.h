#pragma once

#include "app/settings/models/SettingsTab.h"

#include <QWidget>
#include <functional>

namespace Nerlo {

class SettingsCoordinator;

// Builds the page of one settings tab, with its model, over the coordinator's services. Called afresh on
// every choice of the tab and every language change; the page owns everything it makes.
QWidget* makeSettingsPage(SettingsTab tab, SettingsCoordinator& coordinator);

using SettingsPageMaker = std::function<QWidget*(SettingsTab, SettingsCoordinator&)>;

} // namespace Nerlo
