#include "app/shell/LiveShellFactory.h"

#include "app/onboarding/OnboardingViewModel.h"
#include "app/onboarding/OnboardingWindow.h"
#include "app/services/NotificationService.h"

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

std::optional<OnboardingObjects> LiveShellFactory::makeOnboarding(const ServiceRefs& services,
                                                                  LoginItemControlling& loginItemService,
                                                                  std::function<void()> onFinish) {
    auto* notifications = qobject_cast<NotificationService*>(services.notificationService);
    if (!notifications)
        return std::nullopt;
    auto viewModel = std::make_unique<OnboardingViewModel>(
        OnboardingViewModel::Services{services.profileRepository, services.presetRepository, services.settings,
                                      *notifications, loginItemService},
        OnboardingDraft{}, std::move(onFinish));
    auto window = std::make_unique<OnboardingWindow>(*viewModel);
    return OnboardingObjects{std::move(viewModel), std::move(window)};
}

std::optional<SettingsObjects> LiveShellFactory::makeSettingsWindow(const SettingsDependencies&) {
    return std::nullopt;
}

} // namespace Nerlo
