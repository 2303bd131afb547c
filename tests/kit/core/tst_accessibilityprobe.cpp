/*
 * Tests AccessibilityProbe over a real session bus. First nothing owns the accessibility bus name;
 * then a python3-dbusmock process plays it, and the test adds its IsEnabled property and then
 * flips it. The test needs a private session bus and dbusmock under /usr/bin/python3. After an
 * enabled read, the probe is expected to have stored promptedKey as true in the user defaults.
 */
#include "TestMain.h"
#include "kit/core/AccessibilityProbe.h"
#include "platform/core/JsonSettings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>

using namespace QuendrelKit;

namespace {

const QString busName = QStringLiteral("org.a11y.Bus");
const QString busPath = QStringLiteral("/org/a11y/bus");

// The call is synchronous. It counts as success only when a normal reply comes back; an error
// reply gives false.
bool mockCall(const QString& interface, const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(busName, busPath, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

} // namespace

// The real AT-SPI read on a private session bus, against an accessibility bus played by python3-dbusmock.
class AccessibilityProbeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheAccessibilityBusStatus() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run on a private session bus");
        // Nothing on the bus: not enabled, and nothing is started to ask.
        QVERIFY(!AccessibilityProbe::readATSPIStatus());
        QVERIFY(!AccessibilityProbe::isTrusted());

        QProcess mock;
        mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // dbusmock takes the bus name, the object path and the main interface to serve.
        mock.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("dbusmock"), busName,
                                                        busPath, QStringLiteral("org.a11y.Status")});
        QVERIFY(mock.waitForStarted());
        // Waits up to patience for the mock to claim the name before any call is made to it.
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(busName),
                                 Nerlo::Testing::patience);
        // The mock's AddProperty creates IsEnabled, starting at false.
        QVERIFY(mockCall(QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddProperty"),
                         {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
                          QVariant::fromValue(QDBusVariant(false))}));
        QVERIFY(!AccessibilityProbe::readATSPIStatus());
        QVERIFY(!AccessibilityProbe::isTrusted());

        // Flips IsEnabled to true through the standard Properties interface.
        QVERIFY(mockCall(
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
            {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(true))}));
        QVERIFY(AccessibilityProbe::readATSPIStatus());
        QVERIFY(AccessibilityProbe::isTrusted());
        // An enabled read leaves promptedKey set to true in the user defaults.
        QCOMPARE(Nerlo::JsonSettings::openUserDefaults()->value(AccessibilityProbe::promptedKey), QVariant(true));

        // Stops the mock and waits for it to exit.
        mock.terminate();
        QVERIFY(mock.waitForFinished(Nerlo::Testing::patience));
    }
};

NERLO_TEST_MAIN(AccessibilityProbeTest)
#include "tst_accessibilityprobe.moc"
