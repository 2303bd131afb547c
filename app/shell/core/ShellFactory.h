#pragma once

#include "app/onboarding/models/OnboardingWindowControlling.h"
#include "app/records/store/ServiceRefs.h"
#include "app/settings/models/SettingsWindowControlling.h"
#include "kit/core/StatusItemReveal.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

class GoalCalculatorService;
class LoginItemControlling;
class SettingsStore;
class StatusItem;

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
    // Readies, once and while nothing waits, what the popover's first opening would otherwise do on the
    // click; the popover's window itself is still made when it first opens.
    virtual void prepareWhileIdle() {}
    // The item in the tray, for pages that tell what it shows; none where this build has no tray item.
    virtual StatusItem* trayItem() const { return nullptr; }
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
