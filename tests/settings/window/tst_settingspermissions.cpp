/*
 * Tests the Permissions page and its notification card. A static mapping turns the desktop's
 * authorization status, together with the requesting and requested flags, into a PermissionStatus.
 * PermissionCard switches its buttons, chip, spinner and icon to match that status.
 * PermissionsSection drives the card from a fixture's probe, authorization poller and fake timers.
 * Each test builds its own fixture, and `Testing::deliverQueued` flushes queued deliveries before
 * the status is read.
 */
#include "GuiTestMain.h"
#include "MotionTesting.h"
#include "SettingsFixture.h"
#include "app/settings/controls/PermissionCard.h"
#include "app/settings/window/PermissionsSection.h"

#include <QAccessible>
#include <QSignalSpy>

using namespace Nerlo;
using namespace std::chrono_literals;
using QuendrelKit::UNAuthorizationStatus;

// QTest's addColumn and QFETCH need both enums registered as metatypes to carry them in data rows.
Q_DECLARE_METATYPE(QuendrelKit::UNAuthorizationStatus)
Q_DECLARE_METATYPE(Nerlo::PermissionStatus)

namespace {

// What the card offers, as a person sees it.
struct Shown {
    // Name of the icon the card currently shows.
    QString icon;
    // This and the two flags below use isVisibleTo(&card), so they hold whether or not the card's
    // window is on screen.
    bool allow;
    bool openSettings;
    bool chip;
};

// Takes one snapshot of the card, so each state below is checked as a whole and not one widget at
// a time.
Shown shown(const PermissionCard& card) {
    return {card.iconShown(), card.allowButton()->isVisibleTo(&card), card.openSettingsButton()->isVisibleTo(&card),
            card.statusChip()->isVisibleTo(&card)};
}

} // namespace

class TestSettingsPermissions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows show the rule: authorized, provisional and ephemeral are granted, and denied stays
    // denied. notDetermined stays notRequested while a request runs or before any request. Once
    // asked and no longer requesting, it reads as denied, as does the unknown value in the last
    // row.
    void statusMapping_data() {
        QTest::addColumn<UNAuthorizationStatus>("status");
        QTest::addColumn<bool>("requesting");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<PermissionStatus>("expected");
        const auto granted = PermissionStatus::granted;
        const auto denied = PermissionStatus::denied;
        const auto notRequested = PermissionStatus::notRequested;
        QTest::newRow("authorized") << UNAuthorizationStatus::authorized << false << false << granted;
        QTest::newRow("provisional, requesting") << UNAuthorizationStatus::provisional << true << true << granted;
        QTest::newRow("ephemeral") << UNAuthorizationStatus::ephemeral << false << true << granted;
        QTest::newRow("denied, never asked") << UNAuthorizationStatus::denied << false << false << denied;
        QTest::newRow("denied, requesting") << UNAuthorizationStatus::denied << true << false << denied;
        QTest::newRow("undetermined, requesting")
            << UNAuthorizationStatus::notDetermined << true << true << notRequested;
        QTest::newRow("undetermined after asking") << UNAuthorizationStatus::notDetermined << false << true << denied;
        QTest::newRow("undetermined, never asked")
            << UNAuthorizationStatus::notDetermined << false << false << notRequested;
        QTest::newRow("unknown value after asking") << UNAuthorizationStatus(9) << false << true << denied;
    }
    // notificationStatus is called on the class, with no section or fixture.
    void statusMapping() {
        QFETCH(UNAuthorizationStatus, status);
        QFETCH(bool, requesting);
        QFETCH(bool, requested);
        QFETCH(PermissionStatus, expected);
        QCOMPARE(PermissionsSection::notificationStatus(status, requesting, requested), expected);
    }

    // Both prefixes run, so the card's object names follow whichever prefix it is given.
    void cardShowsWhatFitsItsStatus_data() {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("settings") << "settings.permissions.notifications";
        QTest::newRow("onboarding") << "onboarding.permissions.notifications";
    }
    void cardShowsWhatFitsItsStatus() {
        QFETCH(QString, prefix);
        PermissionCard card(QStringLiteral("bell.fill"), QStringLiteral("settings.permissions.notifications.title"),
                            QStringLiteral("settings.permissions.notifications.description"), prefix);
        // ".card" names the card itself, and the other three suffixes name its children.
        for (const char* suffix : {".card", ".status.chip", ".action.allow", ".action.openSettings"}) {
            const QString name = prefix + QLatin1String(suffix);
            QVERIFY2(card.objectName() == name || card.findChild<QWidget*>(name), qPrintable(name));
        }
        card.show();

        // With no status set, the card offers only Allow under the bell icon.
        Shown now = shown(card);
        QCOMPARE(now.icon, QStringLiteral("bell.fill"));
        QVERIFY(now.allow && !now.openSettings && !now.chip);
        QVERIFY(!card.spinner()->isVisibleTo(&card));

        // While requesting, the spinner shows and Allow is disabled, so it cannot be pressed
        // twice.
        card.setRequesting(true);
        QVERIFY(card.spinner()->isVisibleTo(&card));
        QVERIFY(!card.allowButton()->isEnabled());

        card.setRequesting(false);
        // Denied swaps Allow for the way to the settings and shows the chip, and the icon stays
        // the bell.
        card.setStatus(PermissionStatus::denied);
        now = shown(card);
        QCOMPARE(now.icon, QStringLiteral("bell.fill"));
        QVERIFY(!now.allow && now.openSettings && now.chip);
        QCOMPARE(QAccessible::queryAccessibleInterface(card.statusChip())->text(QAccessible::Name),
                 QStringLiteral("Not allowed"));

        // Granted hides both buttons and changes the icon.
        card.setStatus(PermissionStatus::granted);
        now = shown(card);
        QCOMPARE(now.icon, QStringLiteral("checkmark.seal.fill"));
        QVERIFY(!now.allow && !now.openSettings && now.chip);
        QCOMPARE(QAccessible::queryAccessibleInterface(card.statusChip())->text(QAccessible::Name),
                 QStringLiteral("Allowed"));
    }

    // A change of status cross-fades from a picture of the card as it was, and then the card looks exactly
    // as it does at once under reduced motion.
    void statusChangeEndsAsWithoutMotion() {
        // Shows a fresh card under one motion preference, changes its status and stores its final
        // look.
        const auto run = [&](bool reduced, Testing::Look& look) {
            Testing::AnimationClock clock;
            Testing::MotionPreference preference(reduced);
            PermissionCard card(QStringLiteral("bell.fill"), QStringLiteral("settings.permissions.notifications.title"),
                                QStringLiteral("settings.permissions.notifications.description"),
                                QStringLiteral("settings.permissions.notifications"));
            card.resize(480, card.sizeHint().height());
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            // Settles any animation started by showing, so only the status change is counted
            // below.
            clock.finish();

            card.setStatus(PermissionStatus::granted);
            QCOMPARE(Testing::transitionsIn(card), reduced ? 0 : 1);
            // At 75 ms the cross-fade is still running when motion is allowed.
            clock.advance(75ms);
            QCOMPARE(Testing::transitionsIn(card), reduced ? 0 : 1);
            clock.finish();
            QCOMPARE(Testing::transitionsIn(card), 0);
            QCOMPARE(card.iconShown(), QStringLiteral("checkmark.seal.fill"));
            look = Testing::lookOf(card);
        };
        Testing::Look moved, still;
        run(false, moved);
        run(true, still);
        // The animated and the reduced-motion runs must end pixel for pixel alike.
        NERLO_COMPARE_LOOKS(moved, still);
    }

    void allowRequestsOnceAndShowsTheAnswer_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<PermissionStatus>("after");
        QTest::newRow("allowed in time") << true << PermissionStatus::granted;
        // No answer within 2 s: still undetermined, so shown as refused, with the way to the settings.
        QTest::newRow("no answer") << false << PermissionStatus::denied;
    }
    // The fixture's fake timers decide the timeout, so the test waits no real time.
    void allowRequestsOnceAndShowsTheAnswer() {
        QFETCH(bool, answered);
        QFETCH(PermissionStatus, after);
        Testing::SettingsFixture f;
        PermissionsSection section(*f.notifications, *f.authorization);
        section.show();
        // Lets the section's first status read arrive before it is checked.
        Testing::deliverQueued();
        QCOMPARE(section.card()->status(), PermissionStatus::notRequested);

        QTest::mouseClick(section.card()->allowButton(), Qt::LeftButton);
        QVERIFY(section.isRequesting());
        QVERIFY(section.card()->spinner()->isVisible());
        QVERIFY(!section.card()->allowButton()->isEnabled());
        // A second press while it runs asks nothing more.
        section.requestNotificationPermission();
        QCOMPARE(f.probe->requests.size(), std::size_t(1));
        QCOMPARE(f.probe->requests.front(), QuendrelKit::UNAuthorizationOption::alert |
                                                QuendrelKit::UNAuthorizationOption::sound |
                                                QuendrelKit::UNAuthorizationOption::badge);

        if (answered)
            f.probe->answer(true);
        else
            f.timers.advance(2s);
        QTRY_VERIFY(!section.isRequesting());
        QTRY_COMPARE(section.card()->status(), after);
        QCOMPARE(section.card()->openSettingsButton()->isVisible(), after == PermissionStatus::denied);
        // The late refusal arrives only after the section has stopped requesting.
        if (!answered)
            f.probe->answer(false);
    }

    // Another tab picked (the page destroyed) while the desktop has not answered: the answer is dropped.
    void aPageGoneWhileItsRequestWaitsIsLeftAlone() {
        Testing::SettingsFixture f;
        // Made on the heap so it can be deleted while its request waits.
        auto* section = new PermissionsSection(*f.notifications, *f.authorization);
        section->show();
        Testing::deliverQueued();
        QTest::mouseClick(section->card()->allowButton(), Qt::LeftButton);
        QVERIFY(section->isRequesting());
        QCOMPARE(f.probe->requests.size(), std::size_t(1));
        delete section;
        // The answer arrives after the section is gone, and the queued deliveries are flushed. The
        // test passes if nothing reaches the deleted section.
        f.probe->answer(true);
        Testing::deliverQueued();
    }

    void pollsWhileShownWithoutEndingAnotherPoller() {
        Testing::SettingsFixture f;
        // Polling starts with showing, not with construction.
        auto* section = new PermissionsSection(*f.notifications, *f.authorization);
        QVERIFY(!f.authorization->isPolling());
        section->show();
        QVERIFY(f.authorization->isPolling());

        // The first-run window polls too; this page going leaves its polling on.
        f.authorization->startPolling();
        // Hiding or deleting this page leaves on the polling started by the other caller.
        section->hide();
        QVERIFY(f.authorization->isPolling());
        section->show();
        delete section;
        QVERIFY(f.authorization->isPolling());
        // Only the other caller's stop ends the polling, so the page held no lasting share of it.
        f.authorization->stopPolling();
        QVERIFY(!f.authorization->isPolling());

        // A change made elsewhere reaches a shown page through the polling.
        PermissionsSection shownPage(*f.notifications, *f.authorization);
        shownPage.show();
        Testing::deliverQueued();
        f.probe->status = UNAuthorizationStatus::authorized;
        // The next 2 s poll reads the probe's new status and carries it to the shown card.
        f.timers.advance(2s);
        QTRY_COMPARE(shownPage.card()->status(), PermissionStatus::granted);
    }
};

// Builds the GUI test program's main around this class.
NERLO_TEST_GUI_MAIN(TestSettingsPermissions)
#include "tst_settingspermissions.moc"
