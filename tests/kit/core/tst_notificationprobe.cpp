/*
 * Runs the real SystemNotificationAuthorizationProbe on a session bus, starting and stopping a
 * python3-dbusmock notification daemon around it. The status read follows whether the
 * notifications name is owned or can be started by the bus and whether an allowed answer is stored
 * under allowedKey: denied with no service, notDetermined with a service and no answer, authorized
 * once an allowed answer is stored. init removes the key before each test, so answers never carry
 * over.
 */
#include "DBusMock.h"
#include "FutureTesting.h"
#include "TestMain.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "kit/core/SystemNotificationAuthorizationProbe.h"
#include "platform/core/JsonSettings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <optional>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::Testing::await;
using Status = UNAuthorizationStatus;

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");

bool serviceOwned() {
    // Asks the bus whether the name is owned now; a name the bus could only start reads false.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(service);
}

Status statusNow(SystemNotificationAuthorizationProbe& probe) {
    return await(probe.currentStatus());
}

} // namespace

// The real probe on a private session bus (private-session-bus.sh), against the notification daemon of
// python3-dbusmock.
class NotificationProbeTest : public QObject {
    Q_OBJECT

private:
    // Shared with every probe, so answers the probe stores are in the same settings the tests
    // clear.
    std::shared_ptr<QSettings> m_defaults;
    std::optional<Nerlo::Testing::DBusMock> m_daemon;

    void startDaemon() {
        m_daemon.emplace(QStringLiteral("notification_daemon"), Nerlo::Testing::DBusMock::Bus::session);
        // Both the process and the owned name are checked before a test relies on the daemon.
        QVERIFY(m_daemon->isRunning());
        QVERIFY(serviceOwned());
    }

    void stopDaemon() {
        m_daemon.reset();
        // Waits, because the name may be released only after the daemon process has gone.
        QTRY_VERIFY(!serviceOwned());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under private-session-bus.sh");
        m_defaults = std::shared_ptr<QSettings>(Nerlo::JsonSettings::openUserDefaults());
    }

    void init() { m_defaults->remove(SystemNotificationAuthorizationProbe::allowedKey); }

    void followsTheServiceAndTheStoredAnswer() {
        SystemNotificationAuthorizationProbe probe(QDBusConnection::sessionBus(), m_defaults);
        // No daemon yet, so denied.
        QCOMPARE(statusNow(probe), Status::denied);

        startDaemon();
        QCOMPARE(statusNow(probe), Status::notDetermined);
        QVERIFY(await(probe.requestAuthorization(UNAuthorizationOption::alert)));
        QCOMPARE(statusNow(probe), Status::authorized);
        // Stored where the application's own user defaults keep it.
        QCOMPARE(Nerlo::JsonSettings::openUserDefaults()->value(SystemNotificationAuthorizationProbe::allowedKey),
                 QVariant(true));

        stopDaemon();
        // The allowed answer is still stored, yet with no service the status is denied again.
        QCOMPARE(statusNow(probe), Status::denied);
    }

    void theCentreRequestsThroughTheService() {
        startDaemon();
        NotificationAuthorizationCenter center(
            std::make_unique<SystemNotificationAuthorizationProbe>(QDBusConnection::sessionBus(), m_defaults),
            {.followActivation = false});
        // Waits, because the centre's first read over the bus completes after construction.
        QTRY_COMPARE(center.status(), Status::notDetermined);
        const UNAuthorizationOptions options =
            UNAuthorizationOption::badge | UNAuthorizationOption::sound | UNAuthorizationOption::alert;
        QCOMPARE(await(center.requestAuthorization(options, 2s)), Status::authorized);
        QCOMPARE(center.status(), Status::authorized);
        stopDaemon();
    }

    // An allowed answer without a service still reads denied; a service the bus can start counts as there.
    void anActivatableServiceCounts() {
        SystemNotificationAuthorizationProbe probe(QDBusConnection::sessionBus(), m_defaults);
        // Returns false with no service, yet stores the allowed answer: the authorized read below
        // depends on it, since init cleared the key.
        QVERIFY(!await(probe.requestAuthorization(UNAuthorizationOption::alert)));
        QCOMPARE(statusNow(probe), Status::denied);

        QFile file(qEnvironmentVariable("NERLO_BUS_SERVICE_DIR") + QStringLiteral("/notifications.service"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Exec=/bin/false: the service only becomes startable; it is never actually started.
        file.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n");
        file.close();
        QDBusMessage reload = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig"));
        // ReloadConfig makes the bus read the new service file.
        QCOMPARE(QDBusConnection::sessionBus().call(reload).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(statusNow(probe), Status::authorized);
        // Still unowned, so authorized came from the name being startable.
        QVERIFY(!serviceOwned());
        QVERIFY(file.remove());
        // Removed and reloaded so later tests see no startable service.
        QDBusConnection::sessionBus().call(reload);
    }

    void noBusMeansDenied() {
        // A connection looked up by a name never opened is not connected, and the probe reads
        // denied.
        SystemNotificationAuthorizationProbe probe(QDBusConnection(QStringLiteral("not connected")), m_defaults);
        QCOMPARE(statusNow(probe), Status::denied);
    }
};

NERLO_TEST_MAIN_WITH(QGuiApplication, NotificationProbeTest)
#include "tst_notificationprobe.moc"
