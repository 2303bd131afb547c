#pragma once

#include "SettingsTab.h"
#include "app/records/store/ServiceRefs.h"

#include <QObject>
#include <memory>
#include <optional>

namespace Nerlo {

class DayBoundaryService;
class GoalCalculatorService;
class LoginItemControlling;
class StatusItem;

class SettingsWindowControlling {
public:
    virtual ~SettingsWindowControlling() = default;
    // No tab keeps the page the window shows.
    virtual void show(std::optional<SettingsTab> tab) = 0;
};

struct SettingsDependencies {
    ServiceRefs services;
    GoalCalculatorService* goalCalculator;
    QObject* reminderEngine; // none before the interface is installed
    LoginItemControlling* loginItemService;
    DayBoundaryService* dayBoundaryService; // none before the interface is installed
    StatusItem* statusItem = nullptr;       // the running tray item; none without a menu bar
};

struct SettingsObjects {
    std::unique_ptr<QObject> coordinator;
    std::unique_ptr<SettingsWindowControlling> window;
};

} // namespace Nerlo
