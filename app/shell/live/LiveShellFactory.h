#pragma once

#include "app/shell/core/ShellFactory.h"

#include <memory>

namespace Nerlo {

class DesktopSettingsPortal;

// The factory of the running program: it builds the popover, the status item, the hot keys, the first-run
// window and the settings window from their own libraries.
class LiveShellFactory final : public ShellFactory {
public:
    LiveShellFactory();
    ~LiveShellFactory() override;

    std::unique_ptr<QObject> makePopoverViewModel(const ServiceRefs& services, GoalCalculatorService* goalCalculator,
                                                  std::function<void()> openSettings) override;
    std::unique_ptr<MenuBarControlling> makeMenuBarController(QObject* hydrationViewModel, QObject* popoverViewModel,
                                                              SettingsStore& settings,
                                                              QObject* dryingAnimator) override;
    std::unique_ptr<QObject> makeGlobalHotkey(MenuBarControlling* menuBarController,
                                              QObject* popoverViewModel) override;
    std::optional<OnboardingObjects> makeOnboarding(const ServiceRefs& services, LoginItemControlling& loginItemService,
                                                    std::function<void()> onFinish) override;
    std::optional<SettingsObjects> makeSettingsWindow(const SettingsDependencies& dependencies) override;

private:
    // The desktop's settings (reduce motion, the colour scheme) for the popover; it outlives the delegate's
    // windows, which main() destroys first.
    std::unique_ptr<DesktopSettingsPortal> m_popoverPortal;
};

} // namespace Nerlo
