/*
 * Builds the settings window and its coordinator as a pair; each other call answers none, so the
 * delegate runs without popover, menu-bar controller, hot keys or onboarding window and skips what
 * needs them.
 */
#include "app/shell/LiveShellFactory.h"

#include "app/settings/SettingsCoordinator.h"
#include "app/settings/SettingsWindow.h"

namespace Nerlo {

LiveShellFactory::LiveShellFactory() = default;
LiveShellFactory::~LiveShellFactory() = default;

std::unique_ptr<QObject> LiveShellFactory::makePopoverViewModel(const ServiceRefs&, GoalCalculatorService*,
                                                                std::function<void()>) {
    return nullptr;
}

std::unique_ptr<MenuBarControlling> LiveShellFactory::makeMenuBarController(QObject*, QObject*, SettingsStore&,
                                                                            QObject*) {
    return nullptr;
}

std::unique_ptr<QObject> LiveShellFactory::makeGlobalHotkey(MenuBarControlling*, QObject*) {
    return nullptr;
}

std::optional<OnboardingObjects> LiveShellFactory::makeOnboarding(const ServiceRefs&, LoginItemControlling&,
                                                                  std::function<void()>) {
    return std::nullopt;
}

std::optional<SettingsObjects> LiveShellFactory::makeSettingsWindow(const SettingsDependencies& dependencies) {
    // The coordinator comes first because the window is built over it; the delegate destroys the
    // window before the coordinator.
    auto coordinator = std::make_unique<SettingsCoordinator>(dependencies);
    auto window = std::make_unique<SettingsWindow>(*coordinator);
    return SettingsObjects{std::move(coordinator), std::move(window)};
}

} // namespace Nerlo
