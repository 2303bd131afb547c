#pragma once

#include "app/settings/SettingsTab.h"
#include "kit/StatusItemReveal.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

class DailySummaryRepository;
class DayBoundaryService;
class DrinkPresetRepository;
class GoalCalculatorService;
class HydrationLogRepository;
class LoginItemControlling;
class SettingsStore;
class StatusItem;
class UserProfileRepository;

// The menu-bar controller as the delegate drives it.
class MenuBarControlling {
public:
    virtual ~MenuBarControlling() = default;
    // The status item's button, where the popover hangs from; none while there is no status item (it
    // needs a tray host).
    virtual std::shared_ptr<const QuendrelKit::RevealAnchor> statusButtonAnchor() const = 0;
    bool hasStatusButton() const { return statusButtonAnchor() != nullptr; }
    virtual bool isPopoverShown() const = 0;
    virtual void showPopoverPinned() = 0;
    // Shows the popover under the status button.
    virtual void showPopover() = 0;
    virtual void unpinPopover() = 0;
    virtual void performClose() = 0;
    // The item in the tray, for pages that tell what it shows; none where this build has no tray item.
    virtual StatusItem* trayItem() const { return nullptr; }
};

class OnboardingWindowControlling {
public:
    virtual ~OnboardingWindowControlling() = default;
    virtual void show() = 0;
    virtual bool hasWindow() const = 0;
    virtual void orderOut() = 0;
    virtual bool holdsDockPolicy() const = 0;
    virtual void setHoldsDockPolicy(bool holds) = 0;
};

class SettingsWindowControlling {
public:
    virtual ~SettingsWindowControlling() = default;
    // No tab keeps the page the window shows.
    virtual void show(std::optional<SettingsTab> tab) = 0;
};

// The long-lived objects every window is built over.
struct ServiceRefs {
    HydrationLogRepository& hydrationLogs;
    DrinkPresetRepository& presetRepository;
    UserProfileRepository& profileRepository;
    DailySummaryRepository& summaryRepository;
    SettingsStore& settings;
    QObject* notificationService;
};

struct SettingsDependencies {
    ServiceRefs services;
    GoalCalculatorService* goalCalculator;
    QObject* reminderEngine; // none before the interface is installed
    LoginItemControlling* loginItemService;
    DayBoundaryService* dayBoundaryService; // none before the interface is installed
    StatusItem* statusItem = nullptr;       // the running tray item; none without a menu bar
};

struct OnboardingObjects {
    std::unique_ptr<QObject> viewModel;
    std::unique_ptr<OnboardingWindowControlling> window;
};

struct SettingsObjects {
    std::unique_ptr<QObject> coordinator;
    std::unique_ptr<SettingsWindowControlling> window;
};

// Makes the windows and interface objects the delegate owns. Each call may answer none, when the piece is
// not part of this build; the delegate then skips what needs it, as it does for a missing status button.
class ShellFactory {
public:
    virtual ~ShellFactory() = default;

    virtual std::unique_ptr<QObject> makePopoverViewModel(const ServiceRefs& services,
                                                          GoalCalculatorService* goalCalculator,
                                                          std::function<void()> openSettings) = 0;
    virtual std::unique_ptr<MenuBarControlling> makeMenuBarController(QObject* hydrationViewModel,
                                                                      QObject* popoverViewModel,
                                                                      SettingsStore& settings,
                                                                      QObject* dryingAnimator) = 0;
    // Registers the two hot keys: toggle the popover through the controller, log the first pinned drink
    // through the popover model.
    virtual std::unique_ptr<QObject> makeGlobalHotkey(MenuBarControlling* menuBarController,
                                                      QObject* popoverViewModel) = 0;
    // The model calls onFinish once, after it has stored the completed onboarding.
    virtual std::optional<OnboardingObjects> makeOnboarding(const ServiceRefs& services,
                                                            LoginItemControlling& loginItemService,
                                                            std::function<void()> onFinish) = 0;
    virtual std::optional<SettingsObjects> makeSettingsWindow(const SettingsDependencies& dependencies) = 0;
};

// The factory of a build without any of those pieces: every call answers none.
class EmptyShellFactory : public ShellFactory {
public:
    std::unique_ptr<QObject> makePopoverViewModel(const ServiceRefs&, GoalCalculatorService*,
                                                  std::function<void()>) override {
        return nullptr;
    }
    std::unique_ptr<MenuBarControlling> makeMenuBarController(QObject*, QObject*, SettingsStore&, QObject*) override {
        return nullptr;
    }
    std::unique_ptr<QObject> makeGlobalHotkey(MenuBarControlling*, QObject*) override { return nullptr; }
    std::optional<OnboardingObjects> makeOnboarding(const ServiceRefs&, LoginItemControlling&,
                                                    std::function<void()>) override {
        return std::nullopt;
    }
    std::optional<SettingsObjects> makeSettingsWindow(const SettingsDependencies&) override { return std::nullopt; }
};

} // namespace Nerlo
