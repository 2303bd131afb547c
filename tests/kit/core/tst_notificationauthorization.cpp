/*
 * Checks NotificationAuthorizationCenter over a fake probe on fake time: the status read at
 * creation, overlapping requests joined into one probe call, request time-outs, reading again on
 * activation, counted polling, PermissionRefreshDriver releasing itself, the mapping to
 * NotificationDisplayState, starting the desktop's settings program, and
 * PendingNotifications::retractAll completing once. Rig owns the clock, timer factory, shared
 * probe state and centre. The tests change the probe state, then advance fake time and call
 * deliverQueued so that queued handlers and fired timers run at points the test chooses.
 * becomeActive emits the application's state signal directly, which needs a QGuiApplication.
 */
#include "FakeNotificationProbe.h"
#include "FakeTime.h"
#include "FutureTesting.h"
#include "TestMain.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "kit/core/PendingNotifications.h"
#include "kit/core/PermissionRefreshDriver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::Testing::deliverQueued;
using Nerlo::Testing::FakeMonotonicClock;
using Nerlo::Testing::FakeNotificationProbe;
using Nerlo::Testing::FakeTimerFactory;
using Status = UNAuthorizationStatus;

// Lets both enums be data columns and be read back from QSignalSpy arguments.
Q_DECLARE_METATYPE(QuendrelKit::UNAuthorizationStatus)
Q_DECLARE_METATYPE(QuendrelKit::NotificationDisplayState)

namespace {

// The options every full request passes; overlappingRequestsShareOneCall expects exactly these at
// the probe even though the second caller asks only for badge.
const UNAuthorizationOptions allOptions =
    UNAuthorizationOption::badge | UNAuthorizationOption::sound | UNAuthorizationOption::alert;

void becomeActive() {
    // Emits the signal the platform sends on activation; the cast holds only because the main
    // function creates a QGuiApplication.
    Q_EMIT static_cast<QGuiApplication*>(QCoreApplication::instance())->applicationStateChanged(Qt::ApplicationActive);
}

// A centre over a fake probe, on fake time.
struct Rig {
    FakeMonotonicClock clock;
    FakeTimerFactory timers{clock};
    // Shared with the probe handed to the centre, so tests can still set status and
    // statusAfterRequest and read reads and requests after the centre owns the probe.
    std::shared_ptr<FakeNotificationProbe::State> probe = std::make_shared<FakeNotificationProbe::State>();
    // Declared last, so it is destroyed first, before the timers and clock it was built on.
    std::unique_ptr<NotificationAuthorizationCenter> center;

    explicit Rig(Status initial = Status::notDetermined, NotificationAuthorizationCenter::Options options = {}) {
        probe->status = initial;
        center = std::make_unique<NotificationAuthorizationCenter>(std::make_unique<FakeNotificationProbe>(probe),
                                                                   options, nullptr, timers);
        // Runs whatever the constructor queued, such as the first read when refreshAtOnce is on,
        // so tests begin from a settled centre.
        deliverQueued();
    }
};

// A program that writes its arguments, one a line, to "<name>.args" beside itself.
void writeRecordingStub(const QString& folder, const QString& name) {
    QFile stub(folder + u'/' + name);
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // Writes to a temporary name and then moves it, so the .args file appears only once complete
    // and the waiting check never reads half a list.
    stub.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && /bin/mv \"$0.args.tmp\" \"$0.args\"\n");
    stub.close();
    // Owner-execute permission is needed for the stub to run when the settings program is looked
    // up on PATH.
    QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Counts removals and keeps the completion, so the test decides whether the pending list answers
// before or after the time-out.
class PendingList final : public PendingNotificationRetracting {
public:
    int removals = 0;
    std::function<void(QStringList)> reply;
    void removeAllPendingNotificationRequests() override { ++removals; }
    void getPendingNotificationRequests(std::function<void(QStringList)> completion) override {
        reply = std::move(completion);
    }
};

} // namespace

class NotificationAuthorizationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAtCreationAndAnnouncesOnlyChanges() {
        // followActivation is off, so only the explicit refresh calls read the probe.
        Rig rig(Status::denied, {.followActivation = false});
        QCOMPARE(rig.center->status(), Status::denied);
        QSignalSpy changes(rig.center.get(), &NotificationAuthorizationCenter::statusChanged);
        // Reading the same status again emits no statusChanged.
        Nerlo::Testing::await(rig.center->refresh());
        QCOMPARE(changes.count(), 0);
        rig.probe->status = Status::authorized;
        Nerlo::Testing::await(rig.center->refresh());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().value<Status>(), Status::authorized);
    }

    void overlappingRequestsShareOneCall() {
        Rig rig;
        auto first = rig.center->requestAuthorization(allOptions, 2s);
        // Joins the running request; the probe gets one call with the first caller's options, and
        // both futures end with its answer.
        auto second = rig.center->requestAuthorization(UNAuthorizationOption::badge, 2s);
        deliverQueued();
        QCOMPARE(rig.probe->requests.size(), size_t(1));
        QCOMPARE(rig.probe->requests.front(), allOptions);
        QVERIFY(rig.center->isRequesting());
        rig.probe->answer(true);
        QCOMPARE(Nerlo::Testing::await(first), Status::authorized);
        QCOMPARE(Nerlo::Testing::await(second), Status::authorized);
        QVERIFY(!rig.center->isRequesting());
        // The time-outs that are left change nothing.
        rig.timers.advance(2s);
        deliverQueued();
        QCOMPARE(rig.center->status(), Status::authorized);

        // Over: the next request asks again.
        rig.center->requestAuthorization(allOptions, 2s);
        QCOMPARE(rig.probe->requests.size(), size_t(2));
    }

    void unansweredRequestGivesUpAfterItsTimeout() {
        Rig rig(Status::denied);
        auto first = rig.center->requestAuthorization(allOptions, 2s);
        deliverQueued();
        rig.probe->status = Status::provisional;
        // 1999ms then 1ms pins the time-out at exactly 2s. The future ends with provisional, read
        // when the wait ran out, not the denied read at creation.
        rig.timers.advance(1999ms);
        deliverQueued();
        QVERIFY(!first.isFinished());
        rig.timers.advance(1ms);
        // The status read when the wait ran out.
        QCOMPARE(Nerlo::Testing::await(first), Status::provisional);
        // The time-out ends only this caller's wait; the probe request stays open.
        QVERIFY(rig.center->isRequesting());

        // A later caller joins the same request rather than asking again.
        auto second = rig.center->requestAuthorization(allOptions, 2s);
        deliverQueued();
        QCOMPARE(rig.probe->requests.size(), size_t(1));
        // What the probe reports once it has answered the open request.
        rig.probe->statusAfterRequest = Status::authorized;
        rig.probe->answer(true);
        QCOMPARE(Nerlo::Testing::await(second), Status::authorized);
        QVERIFY(!rig.center->isRequesting());
    }

    void waitingCallersGetNotDeterminedWhenTheCentreGoes() {
        Rig rig(Status::denied);
        auto waiting = rig.center->requestAuthorization(allOptions, 2s);
        // Destroying the centre completes the waiting future, with notDetermined.
        rig.center.reset();
        QCOMPARE(Nerlo::Testing::await(waiting), Status::notDetermined);
    }

    // Two reads when the first one is not granted, one otherwise; ephemeral asks for a second read
    // here even though displayState maps it to granted.
    void activationReadsAgainUnlessGranted_data() {
        QTest::addColumn<Status>("first");
        QTest::addColumn<int>("reads");
        QTest::newRow("denied") << Status::denied << 2;
        QTest::newRow("not determined") << Status::notDetermined << 2;
        QTest::newRow("ephemeral") << Status::ephemeral << 2;
        QTest::newRow("authorized") << Status::authorized << 1;
        QTest::newRow("provisional") << Status::provisional << 1;
    }
    void activationReadsAgainUnlessGranted() {
        QFETCH(Status, first);
        QFETCH(int, reads);
        // refreshAtOnce off, so creation reads nothing and every read counted comes from
        // activation.
        Rig rig(first, {.refreshAtOnce = false});
        QCOMPARE(rig.probe->reads, 0);
        becomeActive();
        // The handler is queued, never run inside the change.
        QCOMPARE(rig.probe->reads, 0);
        deliverQueued();
        QCOMPARE(rig.probe->reads, 1);
        // 399ms then 1ms pins the second read at 400ms after activation.
        rig.timers.advance(399ms);
        deliverQueued();
        QCOMPARE(rig.probe->reads, 1);
        rig.timers.advance(1ms);
        deliverQueued();
        QCOMPARE(rig.probe->reads, reads);
        // No third read.
        rig.timers.advance(10s);
        deliverQueued();
        QCOMPARE(rig.probe->reads, reads);
    }

    void pollingIsCountedAndStopsAtZero() {
        Rig rig(Status::denied, {.followActivation = false, .refreshAtOnce = false});
        // Stopping at zero stays at zero: after the two starts below, two stops are needed to end
        // polling.
        rig.center->stopPolling();
        QVERIFY(!rig.center->isPolling());
        rig.center->startPolling();
        deliverQueued();
        QCOMPARE(rig.probe->reads, 1); // at once
        rig.center->startPolling();
        deliverQueued();
        QCOMPARE(rig.probe->reads, 1); // only counted
        rig.timers.advance(4s);
        deliverQueued();
        // Four seconds give two more reads, one every 2s, after the one at start.
        QCOMPARE(rig.probe->reads, 3);
        becomeActive();
        deliverQueued();
        // While polling, activation reads even with followActivation off.
        QCOMPARE(rig.probe->reads, 4);

        rig.center->stopPolling();
        QVERIFY(rig.center->isPolling());
        rig.center->stopPolling();
        QVERIFY(!rig.center->isPolling());
        rig.timers.advance(10s);
        becomeActive();
        deliverQueued();
        // With the count back at zero, neither the timer nor activation reads again.
        QCOMPARE(rig.probe->reads, 4);
    }

    void driverReleasedFromItsOwnRefreshStops() {
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        int refreshes = 0;
        // Declared before the lambda so it can be captured by reference and released from inside a
        // refresh.
        std::unique_ptr<PermissionRefreshDriver> driver;
        driver = std::make_unique<PermissionRefreshDriver>(
            2s,
            [&] {
                if (++refreshes == 2)
                    driver->release();
            },
            timers);
        driver->acquire();
        timers.advance(10s);
        deliverQueued();
        // Ten seconds would allow several 2s refreshes; only two ran, so releasing from the
        // driver's own refresh stops it and leaves no acquisitions.
        QCOMPARE(refreshes, 2);
        QCOMPARE(driver->acquisitions(), 0);
    }

    void displayState_data() {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("isRequesting");
        QTest::addColumn<bool>("hasRequested");
        QTest::addColumn<NotificationDisplayState>("state");
        using D = NotificationDisplayState;
        // Authorized, provisional and ephemeral are granted whatever the flags; denied stays
        // denied even while requesting.
        QTest::newRow("authorized") << Status::authorized << true << true << D::granted;
        QTest::newRow("provisional") << Status::provisional << false << false << D::granted;
        QTest::newRow("ephemeral") << Status::ephemeral << false << true << D::granted;
        QTest::newRow("denied while requesting") << Status::denied << true << false << D::denied;
        // notDetermined depends on the flags: requesting while asking, denied once asked before,
        // idle if never asked.
        QTest::newRow("undetermined, requesting") << Status::notDetermined << true << true << D::requesting;
        QTest::newRow("undetermined, asked before") << Status::notDetermined << false << true << D::denied;
        QTest::newRow("undetermined, never asked") << Status::notDetermined << false << false << D::idle;
        // Values outside the named ones follow the same flag rules, e.g. Status(9) asked before
        // gives denied.
        QTest::newRow("unknown value, asked before") << Status(9) << false << true << D::denied;
        QTest::newRow("unknown value, requesting") << Status(-1) << true << false << D::requesting;
    }
    void displayState() {
        QFETCH(Status, status);
        QFETCH(bool, isRequesting);
        QFETCH(bool, hasRequested);
        QFETCH(NotificationDisplayState, state);
        QCOMPARE(notificationDisplayState(status, isRequesting, hasRequested), state);
    }

    void settingsPaneStartsTheDesktopsProgram_data() {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("stubsOnPath");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        const QString gnome = QStringLiteral("gnome-control-center");
        const QString kde = QStringLiteral("systemsettings");
        // XDG_CURRENT_DESKTOP may list several desktops separated by ':'; "ubuntu:GNOME" still
        // picks the GNOME program.
        QTest::newRow("GNOME") << "GNOME" << true << gnome << QStringList{QStringLiteral("notifications")};
        QTest::newRow("GNOME among others")
            << "ubuntu:GNOME" << true << gnome << QStringList{QStringLiteral("notifications")};
        QTest::newRow("KDE") << "KDE" << true << kde << QStringList{QStringLiteral("kcm_notifications")};
        QTest::newRow("another desktop") << "XFCE" << true << QString() << QStringList();
        QTest::newRow("no desktop named") << "" << true << QString() << QStringList();
        // GNOME is named, but PATH holds only an empty folder, so nothing can be started.
        QTest::newRow("program not installed") << "GNOME" << false << QString() << QStringList();
    }
    void settingsPaneStartsTheDesktopsProgram() {
        QFETCH(QString, desktop);
        QFETCH(bool, stubsOnPath);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QTemporaryDir bin;
        // Both stubs are written in every row, so starting the wrong program leaves a second .args
        // file and fails the count check.
        for (const QString& name : {QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings")})
            writeRecordingStub(bin.path(), name);
        const QByteArray oldPath = qgetenv("PATH");
        const QByteArray oldDesktop = qgetenv("XDG_CURRENT_DESKTOP");
        QTemporaryDir empty;
        // Nothing but the stubs, so an installed settings program is never started.
        qputenv("PATH", QFile::encodeName(stubsOnPath ? bin.path() : empty.path()));
        qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
        Rig rig(Status::denied, {.followActivation = false, .refreshAtOnce = false});
        const bool started = rig.center->openSystemSettings();
        // Restored right after the call, before any check that could return early.
        qputenv("PATH", oldPath);
        qputenv("XDG_CURRENT_DESKTOP", oldDesktop);

        // openSystemSettings reports true exactly when a program was expected.
        QCOMPARE(started, !program.isEmpty());
        if (program.isEmpty()) {
            QVERIFY(QDir(bin.path()).entryList({QStringLiteral("*.args")}).isEmpty());
            return;
        }
        QFile record(bin.path() + u'/' + program + QStringLiteral(".args"));
        // The stub runs as its own process, so its record can appear only after the call returns.
        QTRY_VERIFY(record.exists());
        QVERIFY(record.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts), arguments);
        // Exactly one program was started.
        QCOMPARE(QDir(bin.path()).entryList({QStringLiteral("*.args")}).size(), 1);
    }

    void retractAllCompletesOnce_data() {
        QTest::addColumn<bool>("replyFirst");
        QTest::newRow("reply before the time-out") << true;
        QTest::newRow("reply after the time-out") << false;
    }
    void retractAllCompletesOnce() {
        QFETCH(bool, replyFirst);
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        PendingList list;
        int completions = 0;
        // retractAll removes every pending request at once, asks for the pending list with a 1s
        // time-out, and runs the completion for whichever finishes first.
        PendingNotifications::retractAll(
            list, 1s, [&] { ++completions; }, timers);
        QCOMPARE(list.removals, 1);
        if (replyFirst) {
            // The reply completes it only after queued work runs; the later time-out adds nothing.
            list.reply({});
            deliverQueued();
            QCOMPARE(completions, 1);
            timers.advance(1s);
        } else {
            timers.advance(1s);
            // Here the time-out completes it during advance itself; the late reply below adds
            // nothing.
            QCOMPARE(completions, 1);
            list.reply({});
        }
        deliverQueued();
        QCOMPARE(completions, 1);
        // The spent timer goes while its factory is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// QGuiApplication is needed because becomeActive casts the application instance to it.
NERLO_TEST_MAIN_WITH(QGuiApplication, NotificationAuthorizationTest)
#include "tst_notificationauthorization.moc"
