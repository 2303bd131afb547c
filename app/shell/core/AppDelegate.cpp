/*
 * Runs the application's start and its answers to later requests. At launch it reconciles the
 * onboarding flag with the stored profile, shows onboarding if needed, then watches a gate that
 * opens when onboarding is complete; the gate's opening installs the services and interface
 * objects once and may reveal the popover. Onboarding's finish is queued back, announced, and
 * leads to a reveal whose completion closes the onboarding window and frees it a second later.
 * Settings windows and the login-item service are made lazily on first use.
 */
#include "AppDelegate.h"

#include "HandOff.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "platform/core/Logging.h"

#include <QPointer>

namespace Nerlo {

namespace {

// How long the closed onboarding window and its model live before the release timer destroys them.
constexpr std::chrono::milliseconds onboardingReleaseDelay{1000};

} // namespace

AppDelegate::AppDelegate(std::unique_ptr<ApplicationServices> services, ShellFactory& factory,
                         AppDelegateEnvironment environment, QObject* parent)
    : QObject(parent), m_factory(factory), m_environment(std::move(environment)), m_services(std::move(services)) {}

AppDelegate::~AppDelegate() {
    // The objects made last go first: the windows and interface objects refer to the services.
    m_onboardingRelease.reset();
    // The release timer goes first so its timeout cannot reach the onboarding objects
    // mid-teardown; the gate goes before the settings it reads through.
    m_appGate.reset();
    m_settingsWindow.reset();
    m_settingsCoordinator.reset();
    m_onboardingWindow.reset();
    m_onboardingViewModel.reset();
    // The hot keys were given the controller, and the controller the popover model, so each goes
    // before what it was given.
    m_globalHotkey.reset();
    m_menuBarController.reset();
    m_popoverViewModel.reset();
    m_loginItemService.reset();
    m_services.reset();
}

bool AppDelegate::hasCompletedOnboarding() const {
    return m_services->refs().settings.hasCompletedOnboarding();
}

// Runs before the launch proper so wasLaunchedAtLogin has an answer by then.
void AppDelegate::applicationWillFinishLaunching() {
    if (m_environment.captureLaunchOrigin)
        m_environment.captureLaunchOrigin();
}

void AppDelegate::applicationDidFinishLaunching() {
    // There is no Dock to leave: Nerlo has no window until one is asked for, and lives in the tray.
    qCInfo(Logger::lifecycle, "Nerlo launched");

    if (m_environment.applyThemePreference)
        m_environment.applyThemePreference(m_services->refs().settings.themePreference());

    // Reconciled first, so the onboarding check and the pending reveal read the corrected flag.
    reconcileOnboardingWithStore();
    if (!hasCompletedOnboarding())
        showOnboarding();

    const bool loginLaunch = m_environment.wasLaunchedAtLogin && m_environment.wasLaunchedAtLogin();
    // A reveal waits for the install only on a completed, non-login, non-test start; on a first
    // run it stays false and the reveal comes after onboarding instead.
    m_pendingPopoverReveal =
        hasCompletedOnboarding() && !loginLaunch && !m_environment.arguments.contains(QStringLiteral("--ui-test"));

    // Last, so the gate's first refresh can install the interface with the pending reveal already
    // decided.
    observeInterfaceGate();
}

void AppDelegate::reconcileOnboardingWithStore() {
    using Presence = UserProfileRepository::Presence;
    SettingsStore& settings = m_services->refs().settings;
    const Presence presence = m_services->refs().profileRepository.storedProfilePresence();
    const bool completed = settings.hasCompletedOnboarding();
    if (!completed && presence == Presence::stored) {
        // A settings file that could not be read was moved aside and the flag went with it; the first-run
        // window must not come back and write its defaults over that profile.
        qCWarning(Logger::lifecycle, "Onboarding is not marked complete but a profile is stored; marking it complete");
        settings.setHasCompletedOnboarding(true);
    } else if (completed && presence == Presence::none) {
        // The store was removed or replaced by an empty one: without a profile no drink can be logged and no
        // goal computed, and only the first run makes one. A store that could not be read says nothing
        // either way, so the flag stays.
        qCWarning(Logger::lifecycle, "Onboarding is marked complete but the store holds no profile; running it again");
        settings.setHasCompletedOnboarding(false);
    }
}

void AppDelegate::observeInterfaceGate() {
    SettingsStore* settings = &m_services->refs().settings;
    // The gate reads the flag through a pointer into the services, which outlive the gate.
    m_appGate = std::make_unique<OnboardingGate>([settings] { return settings->hasCompletedOnboarding(); });

    // The value current when subscribing is dropped, and then every value equal to the one before.
    m_lastGateValue = m_appGate->isOpen();
    // Passes on only changes, so installAppUI is not asked twice for the same value.
    m_gateSubscription = connect(m_appGate.get(), &OnboardingGate::isOpenChanged, this, [this](bool isOpen) {
        if (m_lastGateValue == isOpen)
            return;
        m_lastGateValue = isOpen;
        onboardingGateChanged(isOpen);
    });
    // Evaluates the flag now; if the gate opens, the interface installs during this call.
    m_appGate->refresh();

    // Direct, so the installation has run by the time the completion has been announced.
    m_onboardingObserver = connect(
        &OnboardingNotifications::shared(), &OnboardingNotifications::onboardingCompleted, this,
        [this] {
            // The gate is reset early in the destructor, so a late announcement finds none.
            if (m_appGate)
                m_appGate->refresh();
        },
        Qt::DirectConnection);
}

void AppDelegate::onboardingGateChanged(bool isOpen) {
    // Closing the gate leaves an installed interface in place.
    if (!isOpen)
        return;
    installAppUI();
    revealPopoverIfPending();
}

void AppDelegate::installAppUI() {
    if (m_appUIInstalled)
        return;
    // Set before any step, so a nested gate change cannot start a second install.
    m_appUIInstalled = true;

    ApplicationServices& services = *m_services;
    services.becomeNotificationCentreDelegate();
    services.loadProfile();
    // Made before the popover model, which is handed goalCalculator().
    services.makeGoalCalculator();
    services.makeHydrationViewModel();
    services.makeDryingAnimator();
    services.makeReminderEngine();
    services.startDayBoundaryService();
    services.makeWidgetSnapshotWriter();
    services.startPendingLogDrain();

    makePopoverViewModel();
    // Needs the hydration model and drying animator made above; the reminder engine starts only
    // after this.
    std::unique_ptr<MenuBarControlling> menuBarController = m_factory.makeMenuBarController(
        services.hydrationViewModel(), m_popoverViewModel.get(), services.refs().settings, services.dryingAnimator());
    services.startReminderEngine();
    services.makeCaffeineNotice();
    std::unique_ptr<QObject> globalHotkey =
        m_factory.makeGlobalHotkey(menuBarController.get(), m_popoverViewModel.get());
    services.migrateDefaultIcons();

    m_menuBarController = std::move(menuBarController);
    m_globalHotkey = std::move(globalHotkey);
}

void AppDelegate::makePopoverViewModel() {
    QPointer<AppDelegate> self(this);
    // Through a QPointer, so the model's settings request does nothing once the delegate is gone.
    m_popoverViewModel = m_factory.makePopoverViewModel(m_services->refs(), m_services->goalCalculator(), [self] {
        if (self)
            self->openSettings(std::nullopt);
    });
}

bool AppDelegate::revealPopover(std::function<void()> completion) {
    // False without a controller, without the environment's reveal, or without a status button;
    // callers then fall back.
    if (!m_menuBarController || !m_environment.revealPopover)
        return false;
    std::shared_ptr<const QuendrelKit::RevealAnchor> anchor = m_menuBarController->statusButtonAnchor();
    if (!anchor)
        return false;
    // The reveal outlives this call by seconds; each step does nothing once the controller has gone.
    QPointer<AppDelegate> self(this);
    MenuBarControlling* controller = m_menuBarController.get();
    // Compares the pointer so a controller destroyed with the delegate is never called.
    const auto alive = [self, controller] { return self && self->m_menuBarController.get() == controller; };
    QuendrelKit::StatusItemReveal::Steps steps;
    steps.isShown = [alive, controller] { return alive() && controller->isPopoverShown(); };
    steps.show = [alive, controller] {
        if (alive())
            controller->showPopoverPinned();
    };
    steps.reposition = [alive, controller] {
        if (alive())
            controller->showPopover();
    };
    steps.unpin = [alive, controller] {
        if (alive())
            controller->unpinPopover();
    };
    if (completion)
        steps.completion = std::move(completion);
    m_environment.revealPopover(std::move(anchor), std::move(steps));
    return true;
}

void AppDelegate::revealPopoverIfPending() {
    if (!m_pendingPopoverReveal)
        return;
    // Cleared before revealing, so the launch reveal is tried at most once even when it cannot
    // run.
    m_pendingPopoverReveal = false;
    revealPopover({});
}

void AppDelegate::showOnboarding() {
    QPointer<AppDelegate> self(this);
    // onFinish is queued, so the completion is handled on a later turn of the event loop, after
    // the model's own call has returned.
    std::optional<OnboardingObjects> objects = m_factory.makeOnboarding(m_services->refs(), loginItemService(), [self] {
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self)
                    self->handleOnboardingCompleted();
            },
            Qt::QueuedConnection);
    });
    if (!objects) {
        qCDebug(Logger::lifecycle, "No onboarding window in this build");
        return;
    }
    // The old window goes before its model is replaced.
    m_onboardingWindow.reset();
    m_onboardingViewModel = std::move(objects->viewModel);
    m_onboardingWindow = std::move(objects->window);
    m_onboardingWindow->show();
}

void AppDelegate::handleOnboardingCompleted() {
    // The observer is direct, so the gate refresh and the install have run when this returns and
    // the reveal below has a controller.
    OnboardingNotifications::shared().post();
    if (m_environment.activateApplication)
        m_environment.activateApplication({});
    qCInfo(Logger::lifecycle, "UI gate refreshed after onboarding; status item installed");
    revealPopoverAfterOnboarding();
}

void AppDelegate::revealPopoverAfterOnboarding() {
    QPointer<AppDelegate> self(this);
    // The onboarding window closes once the popover is shown or the reveal gives up; with no
    // reveal it closes at once.
    const bool revealing = revealPopover([self] {
        if (self)
            self->closeOnboardingWindow();
    });
    if (!revealing)
        closeOnboardingWindow();
}

void AppDelegate::closeOnboardingWindow() {
    if (m_onboardingWindow) {
        if (m_onboardingWindow->hasWindow())
            m_onboardingWindow->orderOut();
        if (m_onboardingWindow->holdsDockPolicy()) {
            if (m_environment.releaseDockPolicy)
                m_environment.releaseDockPolicy();
            // Cleared after releasing, so a second close gives back no second hold.
            m_onboardingWindow->setHoldsDockPolicy(false);
        }
    }
    // Made once and reused; each close restarts the one-second wait.
    if (!m_onboardingRelease) {
        m_onboardingRelease = m_environment.timers->makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse);
        connect(m_onboardingRelease.get(), &Timer::timeout, this, [this] {
            m_onboardingWindow.reset();
            m_onboardingViewModel.reset();
        });
    }
    m_onboardingRelease->start(onboardingReleaseDelay);
}

void AppDelegate::openSettings(std::optional<SettingsTab> tab) {
    // Settings are refused until onboarding is complete.
    if (!hasCompletedOnboarding())
        return;
    // An open popover is closed before the window comes forward.
    if (m_menuBarController && m_menuBarController->isPopoverShown())
        m_menuBarController->performClose();
    if (m_environment.activateApplication)
        m_environment.activateApplication({});
    if (SettingsWindowControlling* window = makeSettingsWindow())
        window->show(tab);
    else
        qCDebug(Logger::lifecycle, "No settings window in this build");
}

SettingsWindowControlling* AppDelegate::makeSettingsWindow() {
    // Made once: the dependencies, including a missing reminder engine or tray item, are those of
    // the first open.
    if (m_settingsWindow)
        return m_settingsWindow.get();
    GoalCalculatorService* goalCalculator = m_services->ensureGoalCalculator();
    const SettingsDependencies dependencies{m_services->refs(),
                                            goalCalculator,
                                            m_services->reminderEngine(),
                                            &loginItemService(),
                                            m_services->dayBoundaryService(),
                                            m_menuBarController ? m_menuBarController->trayItem() : nullptr};
    std::optional<SettingsObjects> objects = m_factory.makeSettingsWindow(dependencies);
    if (!objects)
        return nullptr;
    m_settingsCoordinator = std::move(objects->coordinator);
    m_settingsWindow = std::move(objects->window);
    return m_settingsWindow.get();
}

void AppDelegate::openURLs(const QStringList& urls, const QString& activationToken) {
    const auto link = std::find_if(urls.begin(), urls.end(), isNerloLink);
    // Links that come before the install are dropped, not kept for later.
    if (link == urls.end() || !m_appUIInstalled)
        return;
    if (m_environment.activateApplication)
        m_environment.activateApplication(activationToken);
    qCDebug(Logger::lifecycle, "Link %s asks for the popover", qUtf8Printable(Logger::escaped(*link)));
    if (!revealPopover({}))
        qCDebug(Logger::lifecycle, "No status item to reveal the popover from");
}

LoginItemControlling& AppDelegate::loginItemService() {
    // Made on first ask; onboarding or settings may ask before the install.
    if (!m_loginItemService)
        m_loginItemService = m_environment.makeLoginItemService(m_services->refs().settings);
    return *m_loginItemService;
}

} // namespace Nerlo

#include "moc_AppDelegate.cpp"
