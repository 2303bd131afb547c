/*
 * Tests NotificationService against a notification server on a private session bus. Each test
 * builds a DBusMock server, a DesktopNotifications connection and the service on fake timers,
 * posts by letting the 100 ms trigger fire, and then reads back the Notify and CloseNotification
 * calls the server recorded. Clicks and closes are fed back as ActionInvoked and
 * NotificationClosed signals emitted from the server, and FakeRouter records which routing method
 * each one reached. Later tests cover taking reminders back at shutdown within a time limit, the
 * on-disk record of reminders left on screen and the checks it must pass, and mirroring of the
 * authorization status.
 */
#include "DBusMock.h"
#include "FakeTime.h"
#include "FutureTesting.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "app/services/hydration/NotificationService.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QPromise>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Nerlo;
using namespace std::chrono_literals;
using Nerlo::Testing::DBusMock;

namespace {

// Used both as the interface of the signals the server emits and as the bus name whose current
// owner a record must name.
const QString serverInterface = QStringLiteral("org.freedesktop.Notifications");

// An already finished future, so each routing call completes at once and the service never waits
// on the router.
QFuture<void> done() {
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// Appends the name of each routing method to calls in the order it is reached; logFromNotification
// also keeps its preset and amount, and a later call overwrites them, so tests compare the last
// values.
class FakeRouter : public QObject, public NotificationActionRouting {
public:
    QStringList calls;
    std::optional<QUuid> presetId;
    std::optional<double> amountMl;

    QFuture<void> logFromNotification(std::optional<QUuid> preset, std::optional<double> amount) override {
        calls << QStringLiteral("log");
        presetId = preset;
        amountMl = amount;
        return done();
    }
    QFuture<void> snooze30() override { return record(QStringLiteral("snooze30")); }
    QFuture<void> snooze1h() override { return record(QStringLiteral("snooze1h")); }
    QFuture<void> muteToday() override { return record(QStringLiteral("muteToday")); }

private:
    QFuture<void> record(const QString& call) {
        calls << call;
        return done();
    }
};

// A stand-in for the kit's authorization centre: the two members the mirror reads.
class FakeCentre : public QObject {
    Q_OBJECT

public:
    QuendrelKit::UNAuthorizationStatus status() const { return m_status; }
    // Emits statusChanged on every call, even when the status is unchanged, so every set reaches
    // the service.
    void setStatus(QuendrelKit::UNAuthorizationStatus status) {
        m_status = status;
        Q_EMIT statusChanged(status);
    }

Q_SIGNALS:
    void statusChanged(QuendrelKit::UNAuthorizationStatus status);

private:
    // Starts denied, which is what the service must report before the first change.
    QuendrelKit::UNAuthorizationStatus m_status = QuendrelKit::UNAuthorizationStatus::denied;
};

// The log action post() uses when a test passes none: a title, no preset id, and 250 ml.
ReminderLogAction glass() {
    return ReminderLogAction{QStringLiteral("Log a glass"), std::nullopt, 250};
}

// The server advertises both "actions" and "body", so reminders go out with their buttons.
std::unique_ptr<DBusMock> serverWithActions() {
    return std::make_unique<DBusMock>(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                                      QStringLiteral(R"({"capabilities": "actions body"})"));
}

// The ids the server was asked to close, smallest first.
QList<quint32> closed(DBusMock& server) {
    // Settling first lets close requests still on their way be recorded; sorting makes the result
    // independent of the order the service closed them in, e.g. closes of 4 then 1 read {1, 4}.
    server.settle();
    QList<quint32> ids;
    for (const QVariantList& call : server.calls(QStringLiteral("CloseNotification")))
        ids << call.value(0).toUInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The bus daemon's GetId answer, which a valid record must carry in its "bus" field.
QString busId() {
    return QDBusConnection::sessionBus()
        .call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                             QStringLiteral("/org/freedesktop/DBus"),
                                             QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")))
        .arguments()
        .value(0)
        .toString();
}

// The unique connection name that currently owns the notifications name; a valid record must carry
// it in its "server" field.
QString serverOwner() {
    return QDBusConnection::sessionBus().interface()->serviceOwner(serverInterface).value();
}

// The bus and the server answer at once, but a loaded machine may take its time to pass the answers on.
constexpr int patience = 60000;

// Fails the current test if the file cannot be opened or if fewer bytes are written than given.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

// Runs with a private session bus (private-system-bus.sh, private-session-bus.sh); the server is python3-dbusmock's.
// Requests go out on fake timers, the rest over the real bus.
class TestNotificationService : public QObject {
    Q_OBJECT

    Testing::FakeMonotonicClock m_monotonic;
    // Built on m_monotonic, which is declared first, because members are initialized in
    // declaration order.
    Testing::FakeTimerFactory m_timers{m_monotonic};

    // Posts and lets the 0.1 s trigger pass; returns when the server has answered.
    void post(NotificationService& service, const ReminderLogAction& action = glass()) {
        QFuture<void> posted =
            service.scheduleReminder(QStringLiteral("Time to drink"), QStringLiteral("Behind"), action);
        // Without this advance the request never leaves, since the delay runs on fake timers, and
        // the await below would wait on a future that nothing finishes.
        m_timers.advance(100ms);
        Testing::await(posted);
    }

    // Holds only while the same server has answered every Notify since it started, e.g. after
    // three posts the last id is 3.
    quint32 lastId(DBusMock& server) {
        // The template numbers from 1.
        return quint32(server.calls(QStringLiteral("Notify")).size());
    }

    // The "us" signature carries the notification id as a uint and the action key as a string, the
    // shape the Desktop Notifications spec gives ActionInvoked.
    void invoke(DBusMock& server, quint32 id, const QString& action) {
        QVERIFY(
            server.emitSignal(serverInterface, QStringLiteral("ActionInvoked"), QStringLiteral("us"), {id, action}));
        server.settle();
    }

private Q_SLOTS:
    void reminderGoesOutWithItsFourActions() {
        DBusMock server(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                        QStringLiteral(R"({"capabilities": "actions body"})"));
        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        Testing::LogCapture log;
        post(service);
        // Notify arguments follow the Desktop Notifications spec: 0 is the app name, 1 the id to
        // replace (0 asks for a new one), 3 the summary, 5 the actions and 6 the hints.
        const QList<QVariantList> calls = server.calls(QStringLiteral("Notify"));
        QCOMPARE(calls.size(), 1);
        const QVariantList& args = calls.front();
        QCOMPARE(args.value(0).toString(), QStringLiteral("Nerlo"));
        QCOMPARE(args.value(1).toUInt(), 0u);
        QCOMPARE(args.value(3).toString(), QStringLiteral("Time to drink"));
        const QStringList actions = qdbus_cast<QStringList>(args.value(5));
        // The actions list alternates key and label, so four actions give eight entries, with keys
        // at the even indices and labels at the odd ones.
        QCOMPARE(actions.size(), 8);
        QCOMPARE((QStringList{actions[0], actions[2], actions[4], actions[6]}),
                 (QStringList{"LOG_GLASS", "SNOOZE_30", "SNOOZE_1H", "MUTE_TODAY"}));
        QCOMPARE(actions[1], QStringLiteral("Log a glass"));
        const QVariantMap hints = qdbus_cast<QVariantMap>(args.value(6));
        QCOMPARE(hints.value(QStringLiteral("category")).toString(), QStringLiteral("NERLO_REMINDER"));
        QVERIFY(hints.contains(QStringLiteral("desktop-entry")));
        const QStringList scheduled = log.matching(QStringLiteral("Scheduled reminder id="));
        QCOMPARE(scheduled.size(), 1);
        // Only the first three groups of an uppercase UUID are matched, which is enough to show
        // the logged id is the reminder's UUID.
        QVERIFY(scheduled.front().contains(QRegularExpression("id=[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-")));

        // Another drink: the log action is rebuilt with its title.
        post(service, ReminderLogAction{QStringLiteral("Log Tea 300 ml"), QUuid::createUuid(), 300});
        QCOMPARE(qdbus_cast<QStringList>(server.calls(QStringLiteral("Notify")).at(1).value(5)).at(1),
                 QStringLiteral("Log Tea 300 ml"));
        // The service keeps the title of the most recent reminder's log action, here the second
        // one.
        QCOMPARE(service.registeredLogTitle(), std::optional<QString>(QStringLiteral("Log Tea 300 ml")));

        // A notice: no actions, no category.
        QFuture<void> notice = service.postNotice(QStringLiteral("Caffeine"), QStringLiteral("410 of 400 mg"));
        m_timers.advance(100ms);
        Testing::await(notice);
        const QVariantList noticeArgs = server.calls(QStringLiteral("Notify")).at(2);
        QVERIFY(qdbus_cast<QStringList>(noticeArgs.value(5)).isEmpty());
        QVERIFY(!qdbus_cast<QVariantMap>(noticeArgs.value(6)).contains(QStringLiteral("category")));
    }

    void actionsAreRoutedOnceAndOnlyForOurIds() {
        DBusMock server(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                        QStringLiteral(R"({"capabilities": "actions body"})"));
        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        FakeRouter router;
        service.setActionRouter(&router);
        const QUuid tea = QUuid::createUuid();
        post(service, ReminderLogAction{QStringLiteral("Log Tea"), tea, 300});
        const quint32 id = lastId(server);

        Testing::LogCapture log;
        invoke(server, id, QStringLiteral("default"));       // a click on the body
        invoke(server, id + 7, QStringLiteral("LOG_GLASS")); // not ours
        // The default click is not one of the four action keys and the id+7 is not a posted
        // reminder; neither reaches the router, and only the default click produces the
        // unknown-action line counted next.
        QVERIFY(router.calls.isEmpty());
        QCOMPARE(log.matching(QStringLiteral("Ignoring unknown action id=default")).size(), 1);

        invoke(server, id, QStringLiteral("LOG_GLASS"));
        // The first LOG_GLASS routes and drops the id, so the repeat finds nothing to route.
        invoke(server, id, QStringLiteral("LOG_GLASS")); // repeated: already routed
        QCOMPARE(router.calls, QStringList{QStringLiteral("log")});
        // The preset and amount are those of the action the reminder was posted with: tea and 300
        // ml.
        QCOMPARE(router.presetId, std::optional<QUuid>(tea));
        QCOMPARE(router.amountMl, std::optional<double>(300));

        // Closed by the server: its id is forgotten.
        post(service);
        const quint32 closed = lastId(server);
        // NotificationClosed carries the id and a reason; under the spec reason 2 means the user
        // dismissed it.
        QVERIFY(server.emitSignal(serverInterface, QStringLiteral("NotificationClosed"), QStringLiteral("uu"),
                                  {closed, 2u}));
        server.settle();
        invoke(server, closed, QStringLiteral("SNOOZE_30"));
        // Still only the earlier "log": the closed reminder's SNOOZE_30 was ignored.
        QCOMPARE(router.calls.size(), 1);

        // Without a router the action is dropped with an error line.
        post(service);
        // The router is cleared after the post, so the id is known to the service but there is
        // nowhere to route its action.
        service.setActionRouter(nullptr);
        invoke(server, lastId(server), QStringLiteral("MUTE_TODAY"));
        QCOMPARE(log.matching(QStringLiteral("Received action but no router is registered")).size(), 1);
    }

    void aNewServerForgetsTheOldIds() {
        auto server = std::make_unique<DBusMock>(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                                                 QStringLiteral(R"({"capabilities": "actions"})"));
        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        FakeRouter router;
        service.setActionRouter(&router);
        post(service);
        // Destroying the first server releases the notifications name; the new one takes it and
        // numbers its notifications from 1 again.
        server.reset();
        server = std::make_unique<DBusMock>(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                                            QStringLiteral(R"({"capabilities": "actions"})"));
        // Waits until the service sees the new owner, so the next signal is judged against the new
        // server and not the old one.
        QTRY_VERIFY(!desktop.serverOwner().isEmpty());
        invoke(*server, 1, QStringLiteral("SNOOZE_1H")); // the new server's 1 is not our reminder
        QVERIFY(router.calls.isEmpty());
    }

    void pendingAndDeliveredAreRemoved() {
        DBusMock server(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                        QStringLiteral(R"({"capabilities": "actions"})"));
        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        post(service);
        post(service);
        QFuture<void> pending = service.scheduleReminder(QStringLiteral("t"), QStringLiteral("b"), glass());
        // Cancels the third reminder before its 100 ms trigger and finishes its future.
        service.removeAllPending();
        QVERIFY(pending.isFinished()); // its caller is not left waiting
        // Well past the 100 ms trigger, yet only the two earlier reminders ever reached the
        // server.
        m_timers.advance(1s);
        QCOMPARE(server.calls(QStringLiteral("Notify")).size(), 2);

        service.removeAllDelivered();
        // Each of the two delivered reminders gets its own close request.
        QTRY_COMPARE(server.calls(QStringLiteral("CloseNotification")).size(), 2);
    }

    void serverWithoutActionsGetsAPlainNotice() {
        DBusMock server(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                        QStringLiteral(R"({"capabilities": "body"})"));
        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        post(service);
        const QVariantList args = server.calls(QStringLiteral("Notify")).value(0);
        QVERIFY(qdbus_cast<QStringList>(args.value(5)).isEmpty());
        QVERIFY(!qdbus_cast<QVariantMap>(args.value(6)).contains(QStringLiteral("category")));
    }

    // No server is started, so Notify fails; post() still returns because the future finishes, and
    // one failure line is logged.
    void noServerLogsTheFailure() {
        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        Testing::LogCapture log;
        post(service);
        QCOMPARE(log.matching(QStringLiteral("Failed to schedule reminder: ")).size(), 1);
    }

    // Nerlo ends while a reminder's Notify has no answer yet: it went out to a frozen server. An answer that
    // comes within the limit gives the id to close; a server frozen past it costs the limit and no more.
    void endingTakesBackAReminderStillOnItsWay_data() {
        QTest::addColumn<bool>("answeredInTime");
        // Id 1, from the reminder posted before the freeze, is always closed; id 2 is closed only
        // when the frozen server answers within the limit.
        QTest::addColumn<QList<quint32>>("closedIds");
        QTest::newRow("answered while ending") << true << QList<quint32>{1, 2};
        QTest::newRow("frozen past the limit") << false << QList<quint32>{1};
    }

    void endingTakesBackAReminderStillOnItsWay() {
        QFETCH(bool, answeredInTime);
        QFETCH(QList<quint32>, closedIds);
        std::unique_ptr<DBusMock> server = serverWithActions();
        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        post(service);
        // The next Notify gets no answer until thaw, so the service cannot yet know its id.
        server->freeze();
        // Its future is not awaited: the answer is what the ending has to wait for.
        service.scheduleReminder(QStringLiteral("Time to drink"), QStringLiteral("Behind"), glass());
        m_timers.advance(100ms);
        if (answeredInTime)
            server->thaw(); // its answer comes once the ending has begun: no event is handled before
        Testing::LogCapture log;
        // A limit that no answer needs, on the busiest machine; a frozen server uses all of it.
        service.withdrawAll(answeredInTime ? 60s : 10ms);
        // Lets the server process whatever was sent to it while frozen, so closed() sees every
        // close request.
        server->thaw();
        QCOMPARE(closed(*server), closedIds);
        // In the frozen case the one reminder whose Notify was never answered is reported in this
        // line.
        QCOMPARE(log.matching(QStringLiteral("did not answer in time: 1 notifications")).size(),
                 answeredInTime ? 0 : 1);
    }

    // A run that ended without its teardown (killed, crashed) leaves its reminders on screen, and their ids in
    // its record; the next start takes them back. Notices have no buttons and are left alone, as are the ids
    // the server closed meanwhile.
    void aLaterStartTakesBackTheRemindersARunLeftOnScreen() {
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("reminders-on-screen.json"));
        std::unique_ptr<DBusMock> server = serverWithActions();
        {
            DesktopNotifications desktop;
            NotificationService service(desktop, nullptr, m_timers);
            // From here on the service writes the ids of its reminders on screen to this file.
            service.keepRecordIn(record);
            post(service);
            QFuture<void> notice = service.postNotice(QStringLiteral("Caffeine"), QStringLiteral("410 of 400 mg"));
            m_timers.advance(100ms);
            Testing::await(notice);
            post(service);
            post(service);
            // Ids run: reminder 1, notice 2, reminders 3 and 4; the server then closes 3 (reason
            // 2), so the record should hold only 1 and 4.
            QVERIFY(server->emitSignal(serverInterface, QStringLiteral("NotificationClosed"), QStringLiteral("uu"),
                                       {3u, 2u}));
            server->settle();
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), patience);
            // Readable and writable by the owner only; ReadUser and WriteUser name the same bits
            // for the current user.
            QCOMPARE(QFile::permissions(record),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        }
        // Drops every call from the first run, including any made as its service was destroyed, so
        // closed() sees only what the second start does.
        server->clearCalls();

        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        service.keepRecordIn(record);
        // The record is removed once acted on, after the reminders it names have been closed.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(record), patience);
        QCOMPARE(closed(*server), (QList<quint32>{1, 4}));
    }

    // A record that names another server (the one that showed them has ended since) or another bus is no
    // one's to act on, and neither is one that is not what Nerlo writes, nor one reached through a link.
    void aRecordOfNoOneOrMalformedIsDropped_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("throughLink");
        // $BUS and $SERVER are replaced at run time with the real bus id and server owner, so each
        // bad row differs from a good record in one point only.
        const QByteArray valid = R"({"bus": "$BUS", "server": "$SERVER", "ids": [1]})";
        // A unique name other than the one that owns the notifications name now.
        QTest::newRow("another server") << QByteArray(R"({"bus": "$BUS", "server": ":1.99999", "ids": [1]})") << false;
        QTest::newRow("another bus")
            << QByteArray(R"({"bus": "0123456789abcdef0123456789abcdef", "server": "$SERVER", "ids": [1]})") << false;
        QTest::newRow("a link to a record") << valid << true;
        // Cut to 30 bytes, so the JSON is incomplete.
        QTest::newRow("cut short") << valid.left(30) << false;
        QTest::newRow("a well-known name")
            << QByteArray(R"({"bus": "$BUS", "server": "org.freedesktop.Notifications", "ids": [1]})") << false;
        // Id 0 is the spec's "no notification" value and names nothing to close.
        QTest::newRow("no id") << QByteArray(R"({"bus": "$BUS", "server": "$SERVER", "ids": [0]})") << false;
        QTest::newRow("a fraction") << QByteArray(R"({"bus": "$BUS", "server": "$SERVER", "ids": [1.5]})") << false;
        // 4294967297 is 2^32 + 1, one more than a notification id can hold.
        QTest::newRow("past 32 bits") << QByteArray(R"({"bus": "$BUS", "server": "$SERVER", "ids": [4294967297]})")
                                      << false;
        QTest::newRow("a text") << QByteArray(R"({"bus": "$BUS", "server": "$SERVER", "ids": ["1"]})") << false;
        // A valid record padded with 9000 spaces, so only its size differs.
        QTest::newRow("oversized") << valid + QByteArray(9000, ' ') << false;
    }

    void aRecordOfNoOneOrMalformedIsDropped() {
        QFETCH(QByteArray, content);
        QFETCH(bool, throughLink);
        std::unique_ptr<DBusMock> server = serverWithActions();
        // Fills in the placeholders only once the server is up, since its owner name is not known
        // before.
        content.replace("$BUS", busId().toLatin1()).replace("$SERVER", serverOwner().toLatin1());
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("reminders-on-screen.json"));
        const QString target = folder.filePath(QStringLiteral("elsewhere.json"));
        // Through a link, the content goes to elsewhere.json and the record path becomes a
        // symbolic link to it.
        writeFile(throughLink ? target : record, content);
        if (throughLink)
            QVERIFY(QFile::link(target, record));

        DesktopNotifications desktop;
        NotificationService service(desktop, nullptr, m_timers);
        service.keepRecordIn(record);
        // Dropped once the bus and the server are known, which is when a good record is acted on.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo(record).exists() && !QFileInfo(record).isSymLink(), patience);
        // A dropped record closes nothing, whatever ids it names.
        QVERIFY(closed(*server).isEmpty());
        // Only the link is removed; the file it pointed to stays.
        QCOMPARE(QFile::exists(target), throughLink);
    }

    void authorizationIsMirrored() {
        DesktopNotifications desktop;
        auto source = std::make_unique<CentreAuthorizationSource<FakeCentre>>(std::make_unique<FakeCentre>());
        // Taken before the move; the centre itself stays where it is, so the reference stays valid
        // after source is emptied.
        FakeCentre& centre = source->centre();
        NotificationService service(desktop, std::move(source), m_timers);
        QCOMPARE(service.authorizationStatus(), QuendrelKit::UNAuthorizationStatus::denied);
        QSignalSpy changed(&service, &NotificationService::authorizationStatusChanged);
        centre.setStatus(QuendrelKit::UNAuthorizationStatus::authorized);
        // One status change on the centre gives exactly one change signal from the service.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(service.authorizationStatus(), QuendrelKit::UNAuthorizationStatus::authorized);
    }
};

NERLO_TEST_MAIN(TestNotificationService)
#include "tst_notificationservice.moc"
