/*
 * Builds the live shell's objects from the services handed in: the popover's view model, the
 * menu-bar controller with its tray item and review prompt, the global hot key, the first-run pair
 * and the settings pair. Services arrive as QObject pointers and are cast to their concrete types;
 * where a needed cast fails, the method returns null or nullopt instead of building. Ownership
 * goes back to the caller through unique_ptr or the returned pair, except for helpers parented to
 * the object that uses them. The desktop settings portal is made once and kept by the factory.
 */
#include "LiveShellFactory.h"

#include "app/interface/widgets/Theme.h"
#include "app/onboarding/firstrun/OnboardingWindow.h"
#include "app/onboarding/models/OnboardingViewModel.h"
#include "app/onboarding/review/ReviewPromptCoordinator.h"
#include "app/onboarding/review/ReviewPromptWindowController.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/services/hydration/NotificationService.h"
#include "app/settings/pages/general/GeneralSection.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/settings/window/SettingsCoordinator.h"
#include "app/settings/window/SettingsWindow.h"
#include "app/shell/menubar/HotkeyActions.h"
#include "app/shell/menubar/LiveMenuBar.h"
#include "app/shell/popover/PopoverWindow.h"
#include "app/shell/statusitem/GlobalHotkey.h"
#include "app/statistics/views/StatisticsPage.h"
#include "app/today/model/NotificationStatusSource.h"
#include "app/today/model/PopoverViewModel.h"
#include "platform/core/Clock.h"
#include "platform/core/DesktopSettingsPortal.h"
#include "platform/core/Logging.h"
#include "platform/core/Timer.h"
#include "platform/core/WallClockDeadline.h"
#include "platform/tray/TrayStatusItem.h"

namespace Nerlo {

namespace {

// The popover's window around its root view. The root view's pages are chosen here: this is where the
// statistics page maker is given to it.
std::unique_ptr<PopoverWindow> makePopoverWindow(PopoverViewModel& model) {
    // The third member is a maker, so each call yields a new deadline object rather than one
    // shared by all.
    PopoverRootView::Environment environment{SystemClock::shared(), QtTimerFactory::shared(),
                                             [] { return std::make_unique<WallClockDeadline>(); }};
    auto window = std::make_unique<PopoverWindow>(model, std::move(environment));
    // The statistics page maker is installed on the root view after the window is built.
    window->rootView()->setStatisticsPageFactory(makeStatisticsPageFactory());
    window->setWindowTitle(QStringLiteral("Nerlo"));
    return window;
}

// Turns the popover's appearance into an explicit theme preference of "dark" or "light".
void applyPopoverAppearance(PopoverAppearance appearance) {
    Theme::shared().setPreference(appearance == PopoverAppearance::dark ? QStringLiteral("dark")
                                                                        : QStringLiteral("light"));
}

} // namespace

LiveShellFactory::LiveShellFactory() = default;
LiveShellFactory::~LiveShellFactory() = default;

std::unique_ptr<QObject> LiveShellFactory::makePopoverViewModel(const ServiceRefs& services,
                                                                GoalCalculatorService* goalCalculator,
                                                                std::function<void()> openSettings) {
    auto* notifications = qobject_cast<NotificationService*>(services.notificationService);
    // Both are required; the failure is logged and the caller gets null.
    if (!goalCalculator || !notifications) {
        qCCritical(Logger::lifecycle, "The popover cannot be made without the goal and the notification service");
        return nullptr;
    }
    // The model holds a reference to this status object, so it has to live at least as long as the
    // model.
    auto status = std::make_unique<ServiceNotificationStatus>(*notifications);
    const PopoverViewModel::Dependencies dependencies{services.hydrationLogs,
                                                      services.presetRepository,
                                                      services.summaryRepository,
                                                      services.profileRepository,
                                                      *goalCalculator,
                                                      services.settings,
                                                      *status,
                                                      SystemClock::shared()};
    auto model = std::make_unique<PopoverViewModel>(dependencies, std::move(openSettings));
    // The model reads the permission through it for as long as it lives.
    status.release()->setParent(model.get());
    return model;
}

std::unique_ptr<MenuBarControlling> LiveShellFactory::makeMenuBarController(QObject* hydrationViewModel,
                                                                            QObject* popoverViewModel,
                                                                            SettingsStore& settings,
                                                                            QObject* dryingAnimator) {
    auto* hydration = qobject_cast<HydrationViewModel*>(hydrationViewModel);
    auto* model = qobject_cast<PopoverViewModel*>(popoverViewModel);
    auto* drying = qobject_cast<DryingAnimator*>(dryingAnimator);
    // All three casts must succeed; unlike the popover model, this returns null without logging.
    if (!hydration || !model || !drying)
        return nullptr;
    // Made on the first call and reused afterwards; the factory owns it.
    if (!m_popoverPortal)
        m_popoverPortal = std::make_unique<DesktopSettingsPortal>();
    // While the theme still follows the desktop (the preference was "auto" at launch), it knows its choice.
    const Theme& theme = Theme::shared();
    const bool followsDesktop = theme.preference() == QLatin1String("auto");
    // The window maker builds a fresh popover window from the model on each call. The starting
    // appearance is dark only when the theme follows the desktop and is dark now; for example, a
    // launch preference of "dark" gives light here, because followsDesktop is false.
    LiveMenuBar::Parts parts{std::make_unique<TrayStatusItem>(), [model] { return makePopoverWindow(*model); },
                             m_popoverPortal.get(), applyPopoverAppearance,
                             followsDesktop && theme.appearance() == Appearance::dark ? PopoverAppearance::dark
                                                                                      : PopoverAppearance::light};
    auto menuBar = std::make_unique<LiveMenuBar>(*hydration, *model, settings, *drying, std::move(parts));
    // The review prompt asks after the popover closed; it lives as long as the controller that tells it.
    auto reviewPrompt = ReviewPromptCoordinator::makeLive([bar = menuBar.get()] { return bar->isPopoverShown(); },
                                                          [&settings] { return settings.hasCompletedOnboarding(); });
    // A language change reaches the review prompt's windows through this connection.
    QObject::connect(&LocalizationController::shared(), &LocalizationController::versionChanged,
                     &reviewPrompt->windows(), &ReviewPromptWindowController::languageChanged);
    // Parented to the controller before release, so Qt deletes it with the controller.
    reviewPrompt->setParent(&menuBar->controller());
    menuBar->controller().setReviewPrompt(reviewPrompt.release());
    return menuBar;
}

std::unique_ptr<QObject> LiveShellFactory::makeGlobalHotkey(MenuBarControlling* menuBarController,
                                                            QObject* popoverViewModel) {
    auto hotkey = std::make_unique<GlobalHotkey>();
    // The hot key actions are bound to the controller and the popover model given here.
    registerHotkeyActions(*hotkey, menuBarController, qobject_cast<PopoverViewModel*>(popoverViewModel));
    return hotkey;
}

std::optional<OnboardingObjects> LiveShellFactory::makeOnboarding(const ServiceRefs& services,
                                                                  LoginItemControlling& loginItemService,
                                                                  std::function<void()> onFinish) {
    auto* notifications = qobject_cast<NotificationService*>(services.notificationService);
    // The first-run window needs the notification service; without it nothing is built.
    if (!notifications)
        return std::nullopt;
    // Starts from an empty draft; onFinish is handed to the view model.
    auto viewModel = std::make_unique<OnboardingViewModel>(
        OnboardingViewModel::Services{services.profileRepository, services.presetRepository, services.settings,
                                      *notifications, loginItemService, SystemClock::shared(), liveLookEffects()},
        OnboardingDraft{}, std::move(onFinish));
    auto window = std::make_unique<OnboardingWindow>(*viewModel);
    return OnboardingObjects{std::move(viewModel), std::move(window)};
}

std::optional<SettingsObjects> LiveShellFactory::makeSettingsWindow(const SettingsDependencies& dependencies) {
    // This method always returns a value; the window only keeps a reference to its coordinator,
    // and both are returned together.
    auto coordinator = std::make_unique<SettingsCoordinator>(dependencies);
    auto window = std::make_unique<SettingsWindow>(*coordinator);
    return SettingsObjects{std::move(coordinator), std::move(window)};
}

} // namespace Nerlo
