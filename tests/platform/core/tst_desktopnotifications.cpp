/*
 * Tests DesktopNotifications against a notification server run by DBusMock on a private session
 * bus. Without a server, notify answers with no id and an error text. With a server, the Notify
 * call carries the request's fields and capabilities can be fetched. actionInvoked is raised only
 * for the server's own connection, and notificationClosed follows the server's NotificationClosed.
 * serverOwner and serverChanged track the server leaving and a new one arriving. The post helper
 * waits for the asynchronous notify callback.
 */
#include "DBusMock.h"
#include "TestMain.h"
#include "platform/core/DesktopNotifications.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QSignalSpy>

using namespace Nerlo;
using Nerlo::Testing::DBusMock;

namespace {

// Used both for the forged signal and for the one the mock server emits, so the two differ only in
// their sender.
const QString serverInterface = QStringLiteral("org.freedesktop.Notifications");

// The request every test posts. actions is a flat list of key and label pairs, LOG_GLASS with "Log
// a glass" and SNOOZE_30 with "Snooze", and it is compared exactly as sent.
DesktopNotifications::Request reminder() {
    DesktopNotifications::Request request;
    request.appName = QStringLiteral("Nerlo");
    request.summary = QStringLiteral("Time to drink");
    request.body = QStringLiteral("A glass now keeps you on pace.");
    request.actions = {QStringLiteral("LOG_GLASS"), QStringLiteral("Log a glass"), QStringLiteral("SNOOZE_30"),
                       QStringLiteral("Snooze")};
    request.hints = {{QStringLiteral("category"), QStringLiteral("NERLO_REMINDER")}};
    return request;
}

} // namespace

// Runs with a private session bus (private-system-bus.sh, private-session-bus.sh); the server is python3-dbusmock's.
class TestDesktopNotifications : public QObject {
    Q_OBJECT

    std::optional<quint32> post(DesktopNotifications& notifications, QString* error = nullptr) {
        // answered, not id, marks the end of the wait, because a failed notify answers with no id.
        std::optional<quint32> id;
        bool answered = false;
        notifications.notify(reminder(), this, [&](std::optional<quint32> got, const QString& text) {
            id = got;
            answered = true;
            if (error)
                *error = text;
        });
        // QTRY_VERIFY returns from the enclosing function when it fails, which a function
        // returning a value cannot contain, so it is wrapped in a lambda returning void.
        [&] { QTRY_VERIFY(answered); }();
        return id;
    }

private Q_SLOTS:
    // Nothing owns the notification name on the bus: the id is nullopt and the error text is not
    // empty.
    void withoutServerNotifyFails() {
        DesktopNotifications notifications;
        QString error;
        QCOMPARE(post(notifications, &error), std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    void notifyActionsAndClosingFromTheServerOnly() {
        // The third argument is the template's parameters; it advertises the "actions" and "body"
        // capabilities.
        DBusMock server(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                        QStringLiteral(R"({"capabilities": "actions body"})"));
        QVERIFY(server.isRunning());
        DesktopNotifications notifications;
        // serverOwner is filled in asynchronously, so the test waits for it before any call.
        QTRY_VERIFY(!notifications.serverOwner().isEmpty());

        std::optional<QStringList> capabilities;
        notifications.capabilities(this, [&](std::optional<QStringList> got) { capabilities = got; });
        QTRY_VERIFY(capabilities);
        QVERIFY(capabilities->contains(QStringLiteral("actions")));

        const std::optional<quint32> id = post(notifications);
        QVERIFY(id);
        // Notify's arguments follow the freedesktop order: 0 app name, 1 replaced id (0 for a new
        // notification), 3 summary, 5 actions, 6 hints.
        const QList<QVariantList> calls = server.calls(QStringLiteral("Notify"));
        QCOMPARE(calls.size(), 1);
        const QVariantList& args = calls.front();
        QCOMPARE(args.value(0).toString(), QStringLiteral("Nerlo"));
        QCOMPARE(args.value(1).toUInt(), 0u);
        QCOMPARE(args.value(3).toString(), QStringLiteral("Time to drink"));
        QCOMPARE(qdbus_cast<QStringList>(args.value(5)), reminder().actions);
        QCOMPARE(qdbus_cast<QVariantMap>(args.value(6)).value(QStringLiteral("category")).toString(),
                 QStringLiteral("NERLO_REMINDER"));

        QSignalSpy invoked(&notifications, &DesktopNotifications::actionInvoked);
        QSignalSpy closed(&notifications, &DesktopNotifications::notificationClosed);
        // Another connection on the bus sends the server's signal: ignored.
        QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                       serverInterface, QStringLiteral("ActionInvoked"));
        fake << *id << QStringLiteral("LOG_GLASS");
        // A second, named connection to the same bus. Its unique name is not the server's, so its
        // ActionInvoked must be dropped even though it carries a real id.
        QDBusConnection impostor =
            QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("impostor"));
        QVERIFY(impostor.send(fake));
        // A round trip on the impostor's connection: the bus has delivered the forged signal
        // before it answers GetId.
        impostor.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));

        // Signature "us": the uint32 notification id, then the action key.
        QVERIFY(server.emitSignal(serverInterface, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                                  {*id, QStringLiteral("SNOOZE_30")}));
        QVERIFY(invoked.wait(Testing::patience));
        server.settle();
        // Exactly one invocation, and it carries SNOOZE_30, so the impostor's earlier LOG_GLASS
        // never reached actionInvoked.
        QCOMPARE(invoked.size(), 1);
        QCOMPARE(invoked.front().value(1).toString(), QStringLiteral("SNOOZE_30"));

        notifications.closeNotification(*id);
        QVERIFY(closed.wait(Testing::patience));
        // The closed signal carries the same id at argument 0.
        QCOMPARE(closed.front().value(0).toUInt(), *id);
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    }

    void aNewServerIsAnnounced() {
        // Held in a unique_ptr so the server can be stopped and started again within the test.
        auto server = std::make_unique<DBusMock>(QStringLiteral("notification_daemon"), DBusMock::Bus::session);
        DesktopNotifications notifications;
        QTRY_VERIFY(!notifications.serverOwner().isEmpty());
        const QString firstOwner = notifications.serverOwner();
        QSignalSpy changed(&notifications, &DesktopNotifications::serverChanged);
        // Destroying the mock removes its owner from the bus, and serverOwner becomes empty.
        server.reset();
        QTRY_COMPARE(notifications.serverOwner(), QString());
        server = std::make_unique<DBusMock>(QStringLiteral("notification_daemon"), DBusMock::Bus::session);
        QTRY_VERIFY(!notifications.serverOwner().isEmpty());
        QVERIFY(notifications.serverOwner() != firstOwner);
        // Two changes, one for the leaving and one for the arrival. The spy is made after the
        // first owner is known, so the first appearance is not counted.
        QCOMPARE(changed.size(), 2);
    }
};

NERLO_TEST_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
