/*
 * Checks that the application delegate builds the app in a fixed order, runs onboarding only when
 * the store needs it, and reveals the popover only on the launches and links that ask for it.
 * Every fake collaborator appends a step name to one shared Journal, so a test can compare the
 * recorded sequence against installationOrder or count single steps. launch() rebuilds the
 * settings file, the factory and the services for each test, seeds or damages the profile store as
 * the test asks, and wires environment lambdas that also write to the journal. It then calls the
 * two launch callbacks in order. A fake clock and timer factory let tests step through delayed
 * teardown without waiting.
 */
#include "FakeTime.h"
#include "FutureTesting.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/DayBoundaryService.h"
#include "app/shell/core/AppDelegate.h"
#include "platform/core/JsonSettings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Nerlo;
using namespace std::chrono_literals;

namespace {

// Everything the delegate asks of its collaborators, in the order asked.
struct Journal {
    // Steps are plain strings, and repeats are kept, so one step can be counted more than once.
    QStringList calls;
    // Counts exact matches only; for example "activate()" is what an empty activation token
    // produces, and it is distinct from "activate(token-1)".
    int count(const QString& call) const { return int(calls.count(call)); }
};

// Each install step only records its name, except makeGoalCalculator, which also builds a real
// calculator over the profile repository so the tests can compare pointers.
class FakeServices final : public ApplicationServices {
public:
    // Members are initialised in declaration order, and m_persistence is declared ahead of the
    // four repositories, so it already exists when they are constructed from it.
    FakeServices(Journal& journal, SettingsStore& settings)
        : m_journal(journal), m_settings(settings), m_persistence(true), m_hydrationLogs(m_persistence),
          m_presets(m_persistence), m_profiles(m_persistence), m_summaries(m_persistence) {}

    // The repositories and the external settings store are returned as the delegate's services.
    // launch() also calls this before the delegate exists, to save or break the stored profile.
    ServiceRefs refs() override {
        return {m_hydrationLogs, m_presets, m_profiles, m_summaries, m_settings, &m_notificationService};
    }
    void becomeNotificationCentreDelegate() override { note("becomeNotificationCentreDelegate"); }
    void loadProfile() override { note("loadProfile"); }
    // After this runs, goalCalculator() is non-null; the first test expects the popover view model
    // to receive this same pointer.
    void makeGoalCalculator() override {
        note("makeGoalCalculator");
        m_goalCalculator = std::make_unique<GoalCalculatorService>(m_profiles);
    }
    void makeHydrationViewModel() override { note("makeHydrationViewModel"); }
    void makeDryingAnimator() override { note("makeDryingAnimator"); }
    void makeReminderEngine() override { note("makeReminderEngine"); }
    void startDayBoundaryService() override { note("startDayBoundaryService"); }
    void makeWidgetSnapshotWriter() override { note("makeWidgetSnapshotWriter"); }
    void startPendingLogDrain() override { note("startPendingLogDrain"); }
    void startReminderEngine() override { note("startReminderEngine"); }
    void makeCaffeineNotice() override { note("makeCaffeineNotice"); }
    void migrateDefaultIcons() override { note("migrateDefaultIcons"); }
    // Builds the calculator lazily when something needs it before installation. Once one exists,
    // every later call returns that same object.
    GoalCalculatorService* ensureGoalCalculator() override {
        if (!m_goalCalculator)
            m_goalCalculator = std::make_unique<GoalCalculatorService>(m_profiles);
        return m_goalCalculator.get();
    }
    GoalCalculatorService* goalCalculator() const override { return m_goalCalculator.get(); }
    // The fake never makes these objects, so the delegate runs with all four accessors returning
    // null.
    QObject* hydrationViewModel() const override { return nullptr; }
    QObject* dryingAnimator() const override { return nullptr; }
    QObject* reminderEngine() const override { return nullptr; }
    DayBoundaryService* dayBoundaryService() const override { return nullptr; }

private:
    // Step names are ASCII literals, so a Latin-1 conversion reproduces them exactly for
    // comparison with installationOrder.
    void note(const char* step) { m_journal.calls << QString::fromLatin1(step); }

    Journal& m_journal;
    SettingsStore& m_settings;
    PersistenceController m_persistence;
    HydrationLogRepository m_hydrationLogs;
    DrinkPresetRepository m_presets;
    UserProfileRepository m_profiles;
    DailySummaryRepository m_summaries;
    QObject m_notificationService;
    // Stays null until makeGoalCalculator or ensureGoalCalculator runs.
    std::unique_ptr<GoalCalculatorService> m_goalCalculator;
};

class FakeAnchor final : public QuendrelKit::RevealAnchor {
public:
    // Always returns an engaged frame, 24 by 24 at x 1200, which satisfies the anchor check inside
    // revealPopover.
    std::optional<QRect> anchorFrame() const override { return QRect(1200, 0, 24, 24); }
};

// A menu bar whose shown state is a public flag tests may set directly. Only performClose is
// journaled, so a test can see a command close an open popover.
class FakeMenuBar final : public MenuBarControlling {
public:
    FakeMenuBar(Journal& journal, bool hasButton) : m_journal(journal), m_hasButton(hasButton) {}
    std::shared_ptr<const QuendrelKit::RevealAnchor> statusButtonAnchor() const override {
        // A null anchor here models a launch with no tray host to put the status button in.
        return m_hasButton ? std::make_shared<FakeAnchor>() : nullptr;
    }
    bool isPopoverShown() const override { return shown; }
    void showPopoverPinned() override { shown = true; }
    void showPopover() override { shown = true; }
    void unpinPopover() override {}
    void performClose() override {
        m_journal.calls << QStringLiteral("performClose");
        shown = false;
    }
    bool shown = false;

private:
    Journal& m_journal;
    bool m_hasButton;
};

// Showing the window marks it as holding the dock policy. Both show and orderOut are journaled,
// and hasWindow is always true.
class FakeOnboardingWindow final : public OnboardingWindowControlling {
public:
    explicit FakeOnboardingWindow(Journal& journal) : m_journal(journal) {}
    void show() override {
        m_journal.calls << QStringLiteral("onboarding.show");
        m_holdsDockPolicy = true;
    }
    bool hasWindow() const override { return true; }
    void orderOut() override { m_journal.calls << QStringLiteral("onboarding.orderOut"); }
    bool holdsDockPolicy() const override { return m_holdsDockPolicy; }
    void setHoldsDockPolicy(bool holds) override { m_holdsDockPolicy = holds; }

private:
    Journal& m_journal;
    bool m_holdsDockPolicy = false;
};

class FakeSettingsWindow final : public SettingsWindowControlling {
public:
    explicit FakeSettingsWindow(Journal& journal) : m_journal(journal) {}
    void show(std::optional<SettingsTab> tab) override {
        // The first test compares the optional with a value, which is false when the optional is
        // empty. The second tests whether it is engaged. This yields three distinct entries:
        // about, any other tab, and no tab.
        m_journal.calls << (tab == SettingsTab::about ? QStringLiteral("settings.show(about)")
                            : tab                     ? QStringLiteral("settings.show(other)")
                                                      : QStringLiteral("settings.show()"));
    }

private:
    Journal& m_journal;
};

class FakeLoginItems final : public LoginItemControlling {
public:
    // Login items always report not enabled and ignore changes, so onboarding can be made without
    // touching the system.
    bool syncStatus() override { return false; }
    void setEnabled(bool) override {}
};

// Makes every later object, or none when a piece is left out of the build.
class FakeFactory final : public ShellFactory {
public:
    explicit FakeFactory(Journal& journal) : m_journal(journal) {}

    // When false, the popover view model, menu bar controller and hotkey come back null, as a
    // build without the interface would make them. Each call is still journaled.
    bool offersInterface = true;
    // Copied into each menu bar made; false makes statusButtonAnchor return null.
    bool statusButton = true;
    // Filled by makeOnboarding; finishOnboarding invokes it as onboarding's model would.
    std::function<void()> onboardingFinish;
    // A non-owning pointer to the last controller made. The delegate owns the controller, and the
    // pointer stays null when offersInterface is false.
    FakeMenuBar* menuBar = nullptr;

    // Keeps the settings callback and the goal calculator so tests can open settings as the
    // popover would and can compare the calculator with the services'.
    std::unique_ptr<QObject> makePopoverViewModel(const ServiceRefs&, GoalCalculatorService* goalCalculator,
                                                  std::function<void()> openSettings) override {
        m_journal.calls << QStringLiteral("makePopoverViewModel");
        openSettingsFromPopover = openSettings;
        goalGivenToPopover = goalCalculator;
        return offersInterface ? std::make_unique<QObject>() : nullptr;
    }
    // The step is journaled before the null return, so installationCalls lists it even when
    // nothing is built.
    std::unique_ptr<MenuBarControlling> makeMenuBarController(QObject*, QObject*, SettingsStore&, QObject*) override {
        m_journal.calls << QStringLiteral("makeMenuBarController");
        if (!offersInterface)
            return nullptr;
        auto controller = std::make_unique<FakeMenuBar>(m_journal, statusButton);
        menuBar = controller.get();
        return controller;
    }
    std::unique_ptr<QObject> makeGlobalHotkey(MenuBarControlling*, QObject*) override {
        m_journal.calls << QStringLiteral("makeGlobalHotkey");
        return offersInterface ? std::make_unique<QObject>() : nullptr;
    }
    // Always succeeds, and the window writes to the same journal as everything else.
    std::optional<OnboardingObjects> makeOnboarding(const ServiceRefs&, LoginItemControlling&,
                                                    std::function<void()> onFinish) override {
        m_journal.calls << QStringLiteral("makeOnboarding");
        onboardingFinish = onFinish;
        return OnboardingObjects{std::make_unique<QObject>(), std::make_unique<FakeOnboardingWindow>(m_journal)};
    }
    // Each call makes a new window, so a count of one for makeSettingsWindow proves the delegate
    // reused its window.
    std::optional<SettingsObjects> makeSettingsWindow(const SettingsDependencies&) override {
        m_journal.calls << QStringLiteral("makeSettingsWindow");
        return SettingsObjects{std::make_unique<QObject>(), std::make_unique<FakeSettingsWindow>(m_journal)};
    }

    std::function<void()> openSettingsFromPopover;
    GoalCalculatorService* goalGivenToPopover = nullptr;

private:
    Journal& m_journal;
};

// The profile written for StoreHolds::profile. The id is random on each run; the test that reloads
// it compares every field, so load must round-trip them all.
const UserProfile storedProfile{.id = QUuid::createUuid(),
                                .weightKg = 82,
                                .age = 41,
                                .sex = Sex::male,
                                .activityLevel = ActivityLevel::high,
                                .unitSystem = UnitSystem::oz,
                                .dayStartHour = 6,
                                .goalSource = GoalSource::manual,
                                .manualGoalMl = 3100,
                                .createdAt = QDateTime(QDate(2025, 1, 2), QTime(9, 0), Qt::UTC),
                                .updatedAt = QDateTime(QDate(2025, 2, 3), QTime(9, 0), Qt::UTC)};

// The expected sequence of install steps, with services steps and factory steps interleaved: the
// popover view model and menu bar come after the pending-log drain and before the reminder engine
// starts.
const QStringList installationOrder{"becomeNotificationCentreDelegate",
                                    "loadProfile",
                                    "makeGoalCalculator",
                                    "makeHydrationViewModel",
                                    "makeDryingAnimator",
                                    "makeReminderEngine",
                                    "startDayBoundaryService",
                                    "makeWidgetSnapshotWriter",
                                    "startPendingLogDrain",
                                    "makePopoverViewModel",
                                    "makeMenuBarController",
                                    "startReminderEngine",
                                    "makeCaffeineNotice",
                                    "makeGlobalHotkey",
                                    "migrateDefaultIcons"};

} // namespace

// Each test calls launch() once or more; init() resets the interface knobs first, and cleanup()
// destroys the delegate before the next test.
class AppDelegateTest : public QObject {
    Q_OBJECT

private:
    // What the store holds at launch: by default what the flag says onboarding left behind.
    enum class StoreHolds { whatOnboardingLeft, profile, noProfile, unreadableProfile };

    // A delegate over fakes, launched with the given arguments; `completed` is the stored onboarding flag.
    void launch(bool completed, QStringList arguments = {}, const QString& theme = {},
                StoreHolds store = StoreHolds::whatOnboardingLeft) {
        // The old delegate is destroyed before the settings store and factory it was built over
        // are replaced below.
        m_delegate.reset();
        // A new temporary folder each launch means every stored setting starts at its default.
        m_settingsFile = std::make_unique<QTemporaryDir>();
        m_defaults = JsonSettings::openFile(m_settingsFile->filePath(QStringLiteral("defaults.json")));
        m_settings = std::make_unique<SettingsStore>(*m_defaults);
        // The flag is written before the delegate is made, so its launch code reads the test's
        // value.
        m_settings->setHasCompletedOnboarding(completed);
        // An empty theme leaves the stored default, which the first test expects to be applied as
        // "auto".
        if (!theme.isEmpty())
            m_settings->setThemePreference(theme);
        // The services and factory hold a reference to this member, so it is reassigned in place
        // rather than replaced.
        m_journal = Journal{};
        m_factory = std::make_unique<FakeFactory>(m_journal);
        // The factory is rebuilt here, so a test must set m_offersInterface and m_statusButton
        // before calling launch().
        m_factory->offersInterface = m_offersInterface;
        m_factory->statusButton = m_statusButton;

        AppDelegateEnvironment environment;
        environment.arguments = arguments;
        environment.timers = &m_timers;
        environment.captureLaunchOrigin = [this] { m_journal.calls << QStringLiteral("captureLaunchOrigin"); };
        // The argument list is captured by value; a launch counts as a login launch only when
        // "--login-item" is among the given arguments.
        environment.wasLaunchedAtLogin = [arguments] { return arguments.contains(QStringLiteral("--login-item")); };
        environment.applyThemePreference = [this](const QString& preference) {
            m_journal.calls << QStringLiteral("theme(%1)").arg(preference);
        };
        environment.activateApplication = [this](const QString& token) {
            m_journal.calls << QStringLiteral("activate(%1)").arg(token);
        };
        environment.releaseDockPolicy = [this] { m_journal.calls << QStringLiteral("releaseDockPolicy"); };
        // Checks that the delegate supplies a real anchor and unshown steps, then shows the
        // popover. It keeps the completion so a test can finish the reveal later. A failed QVERIFY
        // here leaves only this lambda, and QTest still records the failure.
        environment.revealPopover = [this](std::shared_ptr<const QuendrelKit::RevealAnchor> anchor,
                                           QuendrelKit::StatusItemReveal::Steps steps) {
            m_journal.calls << QStringLiteral("reveal");
            QVERIFY(anchor && anchor->anchorFrame());
            QVERIFY(!steps.isShown());
            steps.show();
            QVERIFY(steps.isShown());
            m_revealCompletion = steps.completion;
        };
        environment.makeLoginItemService = [](SettingsStore&) { return std::make_unique<FakeLoginItems>(); };

        auto services = std::make_unique<FakeServices>(m_journal, *m_settings);
        // The default case follows the flag: a completed launch finds a profile, and a first
        // launch finds none.
        if (store == StoreHolds::whatOnboardingLeft)
            store = completed ? StoreHolds::profile : StoreHolds::noProfile;
        if (store == StoreHolds::profile)
            Testing::await(services->refs().profileRepository.save(storedProfile));
        if (store == StoreHolds::unreadableProfile)
            services->refs().hydrationLogs.persistence().viewContext().exec(QStringLiteral("DROP TABLE CDUserProfile"));
        // The delegate takes ownership of the services, so the fake lives exactly as long as the
        // delegate.
        m_delegate = std::make_unique<AppDelegate>(std::move(services), *m_factory, environment);
        // The two callbacks run in the order the platform calls them, and the first journal
        // entries come from the first callback.
        m_delegate->applicationWillFinishLaunching();
        m_delegate->applicationDidFinishLaunching();
    }

    // Filters the journal down to install steps, keeping their order and repeats, so theme,
    // activation, reveal and onboarding entries do not disturb the comparison with
    // installationOrder.
    QStringList installationCalls() const {
        QStringList calls;
        for (const QString& call : m_journal.calls) {
            if (installationOrder.contains(call))
                calls << call;
        }
        return calls;
    }

    // What onboarding's model does when the user finishes.
    void finishOnboarding() {
        // The flag is set before the callback runs, matching what the callback finds when the user
        // really finishes. This helper requires that makeOnboarding has already run: an empty
        // std::function throws std::bad_function_call.
        m_settings->setHasCompletedOnboarding(true);
        m_factory->onboardingFinish();
        // Lets queued work started by the callback run before the test inspects the journal.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        m_offersInterface = true;
        m_statusButton = true;
        m_revealCompletion = nullptr;
    }

    void cleanup() { m_delegate.reset(); }

    void completedOnboardingInstallsInOrderAtLaunch() {
        Testing::LogCapture log;
        launch(true);
        // The origin is captured first, and the stored theme, "auto" by default, is applied before
        // anything else.
        QCOMPARE(m_journal.calls.mid(0, 2), (QStringList{"captureLaunchOrigin", "theme(auto)"}));
        QCOMPARE(installationCalls(), installationOrder);
        QVERIFY(m_delegate->appUIInstalled());
        QVERIFY(m_delegate->popoverViewModel());
        QVERIFY(m_delegate->menuBarController());
        QVERIFY(m_delegate->globalHotkey());
        // The calculator made during install is the one the popover received.
        QCOMPARE(m_factory->goalGivenToPopover, m_delegate->services().goalCalculator());
        QCOMPARE(m_journal.count("makeOnboarding"), 0);
        QCOMPARE(log.matching(QStringLiteral("Nerlo launched")).size(), 1);
    }

    // A settings file that could not be read is moved aside and the flag goes with it; the store still
    // holds the profile onboarding made, and the first-run window would write its defaults over it.
    void aStoredProfileMeansOnboardingWasCompleted() {
        Testing::LogCapture log;
        // The flag says onboarding never ran, but the store holds a profile. The delegate is
        // expected to trust the store, set the flag and install.
        launch(false, {}, {}, StoreHolds::profile);
        QCOMPARE(m_journal.count("makeOnboarding"), 0);
        QCOMPARE(installationCalls(), installationOrder);
        QVERIFY(m_settings->hasCompletedOnboarding());
        QCOMPARE(log.matching(QStringLiteral("marking it complete")).size(), 1);
        // Reloading yields the exact saved profile, so no first-run defaults were written over it.
        QCOMPARE(Testing::await(m_delegate->services().refs().profileRepository.load()), storedProfile);
    }

    // The store was removed (or left empty) after onboarding: without a profile nothing can be logged, and
    // only the first run makes one.
    void aStoreWithoutProfileRunsOnboardingAgain() {
        Testing::LogCapture log;
        // The flag claims completion, but the store is empty. Onboarding runs, nothing installs,
        // and the flag is cleared.
        launch(true, {}, {}, StoreHolds::noProfile);
        QCOMPARE(m_journal.count("onboarding.show"), 1);
        QCOMPARE(installationCalls(), QStringList());
        QVERIFY(!m_settings->hasCompletedOnboarding());
        QVERIFY(!m_delegate->pendingPopoverReveal());
        QCOMPARE(log.matching(QStringLiteral("the store holds no profile; running it again")).size(), 1);

        // Finishing onboarding this time installs everything in the usual order.
        finishOnboarding();
        QCOMPARE(installationCalls(), installationOrder);
    }

    // A read that failed says nothing about the profile: the flag stays and Nerlo runs as before.
    void aProfileThatCannotBeReadKeepsTheFlag() {
        Testing::LogCapture log;
        // With the table gone, reading the profile fails. The flag is kept, install proceeds and
        // the repository's error is logged once.
        launch(true, {}, {}, StoreHolds::unreadableProfile);
        QCOMPARE(m_journal.count("makeOnboarding"), 0);
        QCOMPARE(installationCalls(), installationOrder);
        QVERIFY(m_settings->hasCompletedOnboarding());
        QCOMPARE(log.matching(QStringLiteral("UserProfileRepository error:")).size(), 1);
    }

    void storedThemeIsAppliedBeforeOnboarding() {
        launch(false, {}, QStringLiteral("dark"));
        // Entry 0 is the launch origin, and entries 1 and 2 show the stored dark theme applied
        // just before onboarding is made.
        QCOMPARE(m_journal.calls.mid(1, 2), (QStringList{"theme(dark)", "makeOnboarding"}));
    }

    void installsOnceWhateverTheGateSays() {
        launch(false);
        QCOMPARE(installationCalls(), QStringList());
        QCOMPARE(m_journal.count("onboarding.show"), 1);

        finishOnboarding();
        QCOMPARE(installationCalls(), installationOrder);
        // A second completion notice and two gate refreshes after installation must add no step.
        // Comparing the whole filtered list catches any repeat.
        OnboardingNotifications::shared().post();
        m_delegate->appGate()->refresh();
        m_delegate->appGate()->refresh();
        QCOMPARE(installationCalls(), installationOrder);
    }

    // Only a plain launch with a status button reveals the popover by itself, and it does so once.
    // A login launch, an interface test run or a missing tray host do not.
    void popoverOpensByItselfOnlyAfterAnOrdinaryLaunch_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("statusButton");
        QTest::addColumn<int>("reveals");
        QTest::newRow("plain") << QStringList{} << true << 1;
        QTest::newRow("login item") << QStringList{"--login-item"} << true << 0;
        QTest::newRow("interface tests") << QStringList{"--ui-test"} << true << 0;
        QTest::newRow("no tray host") << QStringList{} << false << 0;
    }

    void popoverOpensByItselfOnlyAfterAnOrdinaryLaunch() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, statusButton);
        QFETCH(int, reveals);
        // Set before launch() because the factory copies it when it is made.
        m_statusButton = statusButton;
        launch(true, arguments);
        QCOMPARE(m_journal.count("reveal"), reveals);
        // The reveal is a one-off: the flag is spent whether or not a button was there.
        QVERIFY(!m_delegate->pendingPopoverReveal());
    }

    // A login launch that still needs onboarding reveals the popover once onboarding finishes.
    void popoverOpensAfterOnboardingEvenAtLogin() {
        launch(false, {"--login-item"});
        QVERIFY(!m_delegate->pendingPopoverReveal());
        finishOnboarding();
        QCOMPARE(m_journal.count("reveal"), 1);
        // indexOf returns -1 when absent, and migrateDefaultIcons is present, so the check also
        // fails if no empty-token activation happened. Activation must follow the last install
        // step.
        QVERIFY(m_journal.calls.indexOf(QStringLiteral("activate()")) >
                m_journal.calls.indexOf(QStringLiteral("migrateDefaultIcons")));
    }

    // The scheme is matched on the raw text and is case-sensitive. Any host, path or query is
    // accepted, and among several links only the first matching one reveals, so "several" still
    // counts one reveal.
    void onlyTheFirstNerloLinkRevealsAfterInstallation_data() {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<int>("reveals");
        QTest::newRow("open") << QStringList{"nerlo://open"} << 1;
        QTest::newRow("any host, path and query") << QStringList{"nerlo://x/y?z"} << 1;
        QTest::newRow("several") << QStringList{"https://x", "nerlo://a", "nerlo://b"} << 1;
        QTest::newRow("upper case") << QStringList{"NERLO://open"} << 0;
        QTest::newRow("another scheme") << QStringList{"https://x"} << 0;
        QTest::newRow("none") << QStringList{} << 0;
    }

    void onlyTheFirstNerloLinkRevealsAfterInstallation() {
        QFETCH(QStringList, urls);
        QFETCH(int, reveals);
        // "--ui-test" keeps launch itself from revealing, so every counted reveal comes from
        // openURLs.
        launch(true, {"--ui-test"});
        m_delegate->openURLs(urls, QStringLiteral("token-1"));
        QCOMPARE(m_journal.count("reveal"), reveals);
        // Each reveal activates the app with the token the link arrived with.
        QCOMPARE(m_journal.count("activate(token-1)"), reveals);
    }

    // A link comes from whatever started the second Nerlo: it must not forge a line of the log.
    void aLinkIsLoggedOnItsOwnLine() {
        launch(true, {"--ui-test"});
        // Logging is captured only after launch, so just the link's line is matched.
        Testing::LogCapture log;
        m_delegate->openURLs({"nerlo://open\nstudio.quendrel.Nerlo.lifecycle: Nerlo launched"});
        const QStringList lines = log.matching(QStringLiteral("asks for the popover"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(!lines.first().contains(u'\n'), qPrintable(lines.first()));
        // The string holds a literal backslash followed by n, which is how the newline inside the
        // link must appear in the log.
        QVERIFY(lines.first().contains(QStringLiteral("nerlo://open\\nstudio.quendrel.Nerlo.lifecycle")));
    }

    // Before installation there is nothing to reveal; openURLs without a token would activate as
    // "activate()", and neither happens.
    void linksBeforeInstallationDoNothing() {
        launch(false);
        m_delegate->openURLs({"nerlo://open"});
        QCOMPARE(m_journal.count("reveal"), 0);
        QCOMPARE(m_journal.count("activate()"), 0);
    }

    void settingsCommandsWaitForOnboardingThenReuseOneWindow() {
        launch(false);
        // Both commands arrive during onboarding and must neither make a window nor be replayed
        // later.
        m_delegate->showSettings();
        m_delegate->showAbout();
        QCOMPARE(m_journal.count("makeSettingsWindow"), 0);
        QVERIFY(!m_delegate->settingsWindow());

        finishOnboarding();
        // The menu bar exists only because install ran, so showing it now models a popover that is
        // open when About is chosen.
        m_factory->menuBar->shown = true;
        m_delegate->showAbout();
        // Choosing About closes the open popover once.
        QCOMPARE(m_journal.count("performClose"), 1);
        m_delegate->showSettingsWindow();
        m_factory->openSettingsFromPopover();
        QCOMPARE(m_journal.count("makeSettingsWindow"), 1);
        QCOMPARE(m_journal.count("settings.show(about)"), 1);
        // One window serves three calls: About once, and no tab both from the direct call and from
        // the popover's callback.
        QCOMPARE(m_journal.count("settings.show()"), 2);
    }

    void settingsBeforeInstallationShareTheGoalCalculator() {
        // Without the interface, the install steps on the services still run and make a
        // calculator.
        m_offersInterface = false;
        launch(true);
        GoalCalculatorService* installed = m_delegate->services().goalCalculator();
        QVERIFY(installed);
        m_delegate->showSettings();
        // Opening settings after install keeps the installed calculator rather than making another
        // one.
        QCOMPARE(m_delegate->services().goalCalculator(), installed);
    }

    void onboardingObjectsGoOneSecondAfterOrderOut() {
        launch(false);
        QVERIFY(m_delegate->onboardingWindow());
        // Finishing with a status button starts a reveal whose completion the environment kept.
        finishOnboarding();
        // The window stays until the popover has been shown.
        QCOMPARE(m_journal.count("onboarding.orderOut"), 0);
        QVERIFY(m_revealCompletion);
        // Only completing the reveal orders the onboarding window out and releases the dock
        // policy, each once.
        m_revealCompletion();
        QCOMPARE(m_journal.count("onboarding.orderOut"), 1);
        QCOMPARE(m_journal.count("releaseDockPolicy"), 1);

        // The objects go after exactly one second of fake time after order-out: at 999 ms they
        // remain, and the next millisecond removes both.
        m_timers.advance(999ms);
        QVERIFY(m_delegate->onboardingWindow());
        QVERIFY(m_delegate->onboardingViewModel());
        m_timers.advance(1ms);
        QVERIFY(!m_delegate->onboardingWindow());
        QVERIFY(!m_delegate->onboardingViewModel());
    }

    // No interface means no status item: nothing is revealed, and the window is ordered out as
    // soon as onboarding finishes.
    void withoutStatusItemOnboardingGoesAtOnce() {
        m_offersInterface = false;
        launch(false);
        finishOnboarding();
        QCOMPARE(m_journal.count("reveal"), 0);
        QCOMPARE(m_journal.count("onboarding.orderOut"), 1);
        // One second of fake time later the onboarding objects are gone, as after a reveal.
        m_timers.advance(1s);
        QVERIFY(!m_delegate->onboardingWindow());
    }

private:
    bool m_offersInterface = true;
    bool m_statusButton = true;
    Testing::FakeMonotonicClock m_clock;
    // Declared after m_clock so the clock is constructed first; the timer factory is built from
    // it.
    Testing::FakeTimerFactory m_timers{m_clock};
    Journal m_journal;
    std::unique_ptr<QTemporaryDir> m_settingsFile;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<FakeFactory> m_factory;
    std::unique_ptr<AppDelegate> m_delegate;
    // Set by revealPopover and cleared in init(), so a test sees only its own reveal.
    std::function<void()> m_revealCompletion;
};

NERLO_TEST_MAIN(AppDelegateTest)

#include "tst_appdelegate.moc"
