#pragma once

#include "ApplicationServices.h"
#include "OnboardingGate.h"
#include "ShellFactory.h"
#include "app/settings/models/LoginItemService.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

// What the delegate asks of the desktop and of the kit, given to it so tests can stand in for each.
struct AppDelegateEnvironment {
    QStringList arguments;
    TimerFactory* timers = &QtTimerFactory::shared();
    // Records once whether this start is a login-item launch.
    std::function<void()> captureLaunchOrigin;
    std::function<bool()> wasLaunchedAtLogin;
    // "light" and "dark" fix the appearance; any other text follows the system.
    std::function<void(const QString& preference)> applyThemePreference;
    // Brings Nerlo forward, with the activation token of the start that asked, if any.
    std::function<void(const QString& activationToken)> activateApplication;
    // Gives back one hold of the task-bar presence a window took.
    std::function<void()> releaseDockPolicy;
    // Opens the popover from the status button once it has settled on screen (the kit's reveal); the
    // steps' completion runs once, after the popover is shown or when no button appeared in time.
    std::function<void(std::shared_ptr<const QuendrelKit::RevealAnchor> anchor,
                       QuendrelKit::StatusItemReveal::Steps steps)>
        revealPopover;
    std::function<std::unique_ptr<LoginItemControlling>(SettingsStore& settings)> makeLoginItemService;
};

// The spine of the running application: it owns every long-lived object, opens onboarding until it is
// complete, then installs the running application once, in a fixed order, and answers links and the
// settings commands. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    AppDelegate(std::unique_ptr<ApplicationServices> services, ShellFactory& factory,
                AppDelegateEnvironment environment, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    // Links handed to Nerlo: the first whose text starts with "nerlo:" reveals the popover once the
    // interface is installed.
    void openURLs(const QStringList& urls, const QString& activationToken = {});

    void openSettings(std::optional<SettingsTab> tab);
    LoginItemControlling& loginItemService();

    bool appUIInstalled() const { return m_appUIInstalled; }
    bool pendingPopoverReveal() const { return m_pendingPopoverReveal; }
    ApplicationServices& services() const { return *m_services; }
    QObject* popoverViewModel() const { return m_popoverViewModel.get(); }
    MenuBarControlling* menuBarController() const { return m_menuBarController.get(); }
    QObject* globalHotkey() const { return m_globalHotkey.get(); }
    QObject* onboardingViewModel() const { return m_onboardingViewModel.get(); }
    OnboardingWindowControlling* onboardingWindow() const { return m_onboardingWindow.get(); }
    SettingsWindowControlling* settingsWindow() const { return m_settingsWindow.get(); }
    OnboardingGate* appGate() const { return m_appGate.get(); }

public Q_SLOTS:
    // The application menu's commands have no menu on Linux; these slots stand for them.
    void showSettings() { openSettings(std::nullopt); }
    void showSettingsWindow() { openSettings(std::nullopt); }
    void showAbout() { openSettings(SettingsTab::about); }

private:
    // Brings the completed flag in line with the store: onboarding's Finish is what stores the profile, so
    // a stored profile means onboarding was completed and a store read without one means it must run.
    void reconcileOnboardingWithStore();
    void observeInterfaceGate();
    void onboardingGateChanged(bool isOpen);
    void installAppUI();
    void makePopoverViewModel();
    void revealPopoverIfPending();
    void showOnboarding();
    void handleOnboardingCompleted();
    void revealPopoverAfterOnboarding();
    // Reveals the popover from the menu-bar controller's button; false when there is none.
    bool revealPopover(std::function<void()> completion);
    void closeOnboardingWindow();
    SettingsWindowControlling* makeSettingsWindow();
    bool hasCompletedOnboarding() const;

    ShellFactory& m_factory;
    AppDelegateEnvironment m_environment;
    // Declared in the order they are made, so they go in the reverse order.
    std::unique_ptr<ApplicationServices> m_services;
    std::unique_ptr<LoginItemControlling> m_loginItemService;
    std::unique_ptr<QObject> m_popoverViewModel;
    std::unique_ptr<MenuBarControlling> m_menuBarController;
    std::unique_ptr<QObject> m_globalHotkey;
    std::unique_ptr<QObject> m_onboardingViewModel;
    std::unique_ptr<OnboardingWindowControlling> m_onboardingWindow;
    std::unique_ptr<QObject> m_settingsCoordinator;
    std::unique_ptr<SettingsWindowControlling> m_settingsWindow;
    std::unique_ptr<OnboardingGate> m_appGate;
    std::unique_ptr<Timer> m_onboardingRelease;
    bool m_appUIInstalled = false;
    bool m_pendingPopoverReveal = false;
    std::optional<bool> m_lastGateValue;
    QMetaObject::Connection m_gateSubscription;
    QMetaObject::Connection m_onboardingObserver;
};

} // namespace Nerlo
