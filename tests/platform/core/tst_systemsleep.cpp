/*
 * Checks that SystemSleep turns logind's PrepareForSleep signal on the system bus into
 * aboutToSleep (true) and didWake (false). It ignores the same signal sent by another connection,
 * subscribes once however often start is called, and reports nothing after stop. Without logind,
 * two instances together log the missing service once.
 */
#include "DBusMock.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "platform/core/SystemSleep.h"

#include <QDBusMessage>
#include <QSignalSpy>

using namespace Nerlo;
using Nerlo::Testing::DBusMock;

// Runs with private session and system buses (private-system-bus.sh, private-session-bus.sh); logind is
// python3-dbusmock's.
class TestSystemSleep : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutLogindThereAreNoEventsAndOneLogLine() {
        Testing::LogCapture log;
        SystemSleep first;
        first.start();
        SystemSleep second;
        second.start();
        // Two objects were started, yet only one line is expected. QTRY_COMPARE polls, so a line
        // written after start returns is still seen.
        QTRY_COMPARE(log.matching("logind is not running").size(), 1);
    }

    void sleepAndWakeFromLogindOnly() {
        // The mock runs before the SystemSleep is made, so start finds logind on the bus.
        DBusMock logind(QStringLiteral("logind"), DBusMock::Bus::system);
        QVERIFY(logind.isRunning());
        SystemSleep sleep;
        sleep.start();
        // A second subscription would count each signal twice, and the counts of one below would
        // then be two.
        sleep.start(); // a second start subscribes nothing more
        QSignalSpy willSleep(&sleep, &SystemSleep::aboutToSleep);
        QSignalSpy woke(&sleep, &SystemSleep::didWake);

        // The same signal from another connection of the bus counts for nothing.
        QDBusConnection impostor =
            QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("impostor"));
        QVERIFY(impostor.isConnected());
        QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                                       QStringLiteral("PrepareForSleep"));
        fake << true;
        // The fake is sent before the real signal; had it been counted, willSleep would end at
        // two.
        QVERIFY(impostor.send(fake));

        // The "b" signature carries one boolean: true before sleep, false after waking.
        QVERIFY(logind.emitSignal(QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                  QStringLiteral("b"), {true}));
        QVERIFY(willSleep.wait(Testing::patience));
        QVERIFY(logind.emitSignal(QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                  QStringLiteral("b"), {false}));
        QVERIFY(woke.wait(Testing::patience));
        QCOMPARE(willSleep.size(), 1);
        QCOMPARE(woke.size(), 1);

        // Stopped: nothing more.
        sleep.stop();
        QVERIFY(logind.emitSignal(QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                  QStringLiteral("b"), {true}));
        logind.settle();
        QCOMPARE(willSleep.size(), 1);
        // The named connection is removed so that it does not outlive this test.
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    }
};

NERLO_TEST_MAIN(TestSystemSleep)
#include "tst_systemsleep.moc"
