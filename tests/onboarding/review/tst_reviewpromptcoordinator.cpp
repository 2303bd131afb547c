/*
 * Drives ReviewPromptCoordinator as the menu bar would: an opening of the popover records a day of
 * use, a close schedules a check after a delay given in seconds, and only when the fake timers
 * reach that delay does the coordinator ask the kit's prompt and, if nothing is in the way, open
 * the review window through the rig's controller. The tests pin the delay to the millisecond,
 * check that a later close replaces a pending check, that each obstacle stops a check without
 * counting a presentation or taking the dock policy, and that every way of closing the window
 * gives the dock policy back.
 */
#include "GuiTestMain.h"
#include "ReviewPromptTesting.h"
#include "app/onboarding/review/ReviewPromptCoordinator.h"
#include "app/onboarding/review/ReviewPromptView.h"
#include "platform/core/LocalizedBundle.h"

#include <QTest>
#include <QWidget>

using namespace Nerlo;
using namespace std::chrono_literals;
using Nerlo::Testing::ReviewPromptRig;

namespace {

// The coordinator as the menu-bar controller drives it, over the kit's prompt and the real window
// controller, on fake time. The prompt's server is never reached: a check sends nothing.
struct Fixture {
    // The default server is non-empty because an empty one is itself an obstacle (the "server" row
    // below); the sources read popoverShown, rig.onboarded and kitReady on each call, so tests
    // flip them after construction.
    explicit Fixture(const QUrl& server = QUrl(QStringLiteral("https://reviews.example"))) : rig(server) {
        rig.permitPrompts();
        ReviewPromptCoordinator::Sources sources;
        sources.isPopoverShown = [this] { return popoverShown; };
        sources.hasCompletedOnboarding = [this] { return rig.onboarded; };
        // Returning null here is how a test makes the kit look not yet bootstrapped.
        sources.reviewPrompt = [this] { return kitReady ? &rig.prompt : nullptr; };
        coordinator = std::make_unique<ReviewPromptCoordinator>(std::move(sources), rig.windows, rig.timers);
    }

    // The popover opens (a day of use), then closes.
    void openAndClosePopover() {
        coordinator->popoverWillShow();
        // 0.6 s is a 600 ms delay before the check, which is why the tests see nothing at 599 ms
        // and the window at 600 ms.
        coordinator->schedule(0.6);
    }

    // Read back from what the prompt stores in the rig's defaults file, each time it is called.
    qint64 presentations() const { return rig.prompt.loadUsage().presentations; }

    ReviewPromptRig rig;
    bool popoverShown = false;
    bool kitReady = true;
    std::unique_ptr<ReviewPromptCoordinator> coordinator;
};

} // namespace

class ReviewPromptCoordinatorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears the language override after each test so Japanese set by theTitleFollowsTheLanguage
    // does not reach the next test.
    void cleanup() { LocalizedBundle::shared().setLanguageOverride(QString()); }

    void aPermittedCheckCountsOneAndShowsTheWindow() {
        Fixture f;
        f.openAndClosePopover();
        // One millisecond short of the 600 ms delay; the next advance makes the check due.
        f.rig.timers.advance(599ms);
        QVERIFY(!f.rig.windows.window());

        f.rig.timers.advance(1ms);
        QWidget* window = f.rig.windows.window();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), QSize(420, 510));
        QCOMPARE(window->windowTitle(), QStringLiteral("Rate Nerlo"));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(f.presentations(), 1);
        // The shown window holds the dock policy once, so the count is exactly one.
        QCOMPARE(f.rig.dockPolicy.refCount(), 1);
        // By the time the window shows, the single opening has been written as exactly one day of
        // use.
        QCOMPARE(f.rig.prompt.loadUsage().useDays, 1);

        // The open review window is itself a window in the way: the next check counts nothing further.
        f.openAndClosePopover();
        f.rig.timers.advance(1s);
        // Same pointer: the controller keeps the existing window rather than building another.
        QCOMPARE(f.rig.windows.window(), window);
        QCOMPARE(f.presentations(), 1);
    }

    void theOpeningsDayOfUseIsWrittenOnceThePopoverHasOpened() {
        Fixture f;
        f.coordinator->popoverWillShow();
        // Not on the opening itself: writing waits for the disk, and the popover's first picture would wait.
        QCOMPARE(f.rig.prompt.loadUsage().useDays, 0);
        // Uses the coordinator's own constant, so the test follows it if the delay changes.
        f.rig.timers.advance(ReviewPromptCoordinator::useRecordDelay);
        QCOMPARE(f.rig.prompt.loadUsage().useDays, 1);

        // Quit right after an opening on a new day: the day still counts.
        Fixture quitting;
        quitting.coordinator->popoverWillShow();
        // Destroying the coordinator while the record is still pending writes it anyway, as the
        // next line checks.
        quitting.coordinator.reset();
        QCOMPARE(quitting.rig.prompt.loadUsage().useDays, 1);
    }

    void reopeningWithinTheDelayShowsNothing() {
        Fixture f;
        f.openAndClosePopover();
        // 500 ms is inside the 600 ms delay, so the new opening disarms the check before it runs,
        // and even 10 s later nothing shows or is counted.
        f.rig.timers.advance(500ms);
        f.coordinator->popoverWillShow();
        QVERIFY(!f.coordinator->isArmed());
        f.rig.timers.advance(10s);
        QVERIFY(!f.rig.windows.window());
        QCOMPARE(f.presentations(), 0);
    }

    void onlyTheLastOfSeveralClosesChecks() {
        Fixture f;
        f.coordinator->popoverWillShow();
        // Closes at 0, 400 and 800 ms would be due at 600, 1000 and 1400 ms, and each is replaced
        // by the next close before it is due; the loop ends at 1200 ms, so only the last check
        // fires, 200 ms later.
        for (int close = 0; close < 3; ++close) {
            f.coordinator->schedule(0.6);
            f.rig.timers.advance(400ms); // past where the first check was due
        }
        QVERIFY(!f.rig.windows.window());
        f.rig.timers.advance(199ms);
        QVERIFY(!f.rig.windows.window());
        f.rig.timers.advance(1ms);
        QVERIFY(f.rig.windows.window());
        QCOMPARE(f.presentations(), 1);
    }

    void aCheckInTheWayCountsNothing_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("settings window visible") << "settings window";
        QTest::newRow("popover shown") << "popover";
        QTest::newRow("onboarding incomplete") << "onboarding";
        QTest::newRow("policy says not yet") << "policy";
        QTest::newRow("kit not bootstrapped") << "kit";
        QTest::newRow("no server to send a review to") << "server";
    }

    // Each row sets exactly one obstacle and leaves the rest as the fixture permits, so a shown
    // window would mean that obstacle was ignored.
    void aCheckInTheWayCountsNothing() {
        QFETCH(QString, obstacle);
        Fixture f(obstacle == QLatin1String("server") ? QUrl() : QUrl(QStringLiteral("https://reviews.example")));
        // Any visible top-level widget counts as a window in the way; this one is shown only in
        // the settings-window row.
        QWidget settingsWindow;
        settingsWindow.setWindowTitle(QStringLiteral("Settings"));
        if (obstacle == QLatin1String("settings window"))
            settingsWindow.show();
        f.popoverShown = obstacle == QLatin1String("popover");
        f.rig.onboarded = obstacle != QLatin1String("onboarding");
        if (obstacle == QLatin1String("policy"))
            f.rig.settings = {};
        f.kitReady = obstacle != QLatin1String("kit");

        f.openAndClosePopover();
        f.rig.timers.advance(1s);
        QVERIFY(!f.rig.windows.window());
        QCOMPARE(f.presentations(), 0);
        // No presentation and no dock-policy hold: the obstacle stops the check before a showing
        // is counted.
        QCOMPARE(f.rig.dockPolicy.refCount(), 0);
    }

    void aHiddenReviewWindowCountsNothing() {
        Fixture f;
        f.openAndClosePopover();
        f.rig.timers.advance(1s);
        QWidget* window = f.rig.windows.window();
        QVERIFY(window);
        window->hide();
        // With repeatAfterDays at zero the policy no longer stands in the way of a second showing,
        // so the unchanged count and single hold below come from the hidden window being kept.
        f.rig.settings.repeatAfterDays = 0;

        f.openAndClosePopover();
        f.rig.timers.advance(1s);
        QCOMPARE(f.rig.windows.window(), window);
        QCOMPARE(f.presentations(), 1);
        QCOMPARE(f.rig.dockPolicy.refCount(), 1);
    }

    void everyWayOfClosingGivesThePolicyBackOnce_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close button") << "close";
        QTest::newRow("not now") << "not now";
        QTest::newRow("coordinator cancel") << "cancel";
    }

    void everyWayOfClosingGivesThePolicyBackOnce() {
        QFETCH(QString, way);
        Fixture f;
        // A second round shows that after one close the controller opens and gives the policy back
        // again, so the count neither drifts below zero nor sticks at one.
        for (int round = 0; round < 2; ++round) {
            f.rig.windows.show();
            QWidget* window = f.rig.windows.window();
            QVERIFY(window);
            QCOMPARE(f.rig.dockPolicy.refCount(), 1);
            if (way == QLatin1String("esc"))
                QTest::keyClick(window, Qt::Key_Escape);
            else if (way == QLatin1String("close"))
                window->close();
            else if (way == QLatin1String("not now"))
                QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("review_prompt.not_now")), Qt::LeftButton);
            else
                f.coordinator->cancel();
            QVERIFY(!f.rig.windows.window());
            QVERIFY(!f.rig.windows.holdsDockPolicy());
            QCOMPARE(f.rig.dockPolicy.refCount(), 0);
        }
    }

    // A direct show() is refused while onboarding is incomplete: no window is built and the dock
    // policy is not taken.
    void theWindowWaitsForOnboarding() {
        Fixture f;
        f.rig.onboarded = false;
        f.rig.windows.show();
        QVERIFY(!f.rig.windows.window());
        QCOMPARE(f.rig.dockPolicy.refCount(), 0);
    }

    void theTitleFollowsTheLanguage() {
        Fixture f;
        f.rig.windows.languageChanged(); // no window: nothing to do
        f.rig.windows.show();
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("ja"));
        f.rig.windows.languageChanged();
        QCOMPARE(f.rig.windows.window()->windowTitle(), QStringLiteral("Nerloを評価"));
    }
};

// Runs the test class inside a GUI application, since the tests build and show real widgets.
NERLO_TEST_GUI_MAIN(ReviewPromptCoordinatorTest)
#include "tst_reviewpromptcoordinator.moc"
