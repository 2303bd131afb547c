/*
 * Tests DesktopSettingsPortal against a fake portal process. read unwraps values, and gives
 * nothing when there is no portal or no such key. settingChanged follows the portal's changes from
 * the first use of D-Bus. Signals forged by other bus clients are dropped. portalColorScheme maps
 * raw values to a scheme or to nothing. readNow turns the callback read into a blocking call
 * bounded by the test's patience.
 */
#include "FakePortalProcess.h"
#include "TestMain.h"
#include "platform/core/DesktopSettingsPortal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

using namespace Nerlo;

namespace {

// Reads one value through the layer and waits for its answer.
std::optional<QVariant> readNow(DesktopSettingsPortal& portal, const QString& nameSpace, const QString& key) {
    // answered is kept apart from result because a read may rightly answer with nullopt.
    bool answered = false;
    std::optional<QVariant> result;
    portal.read(nameSpace, key, [&](std::optional<QVariant> value) {
        answered = true;
        result = std::move(value);
    });
    // qWaitFor runs the event loop, through which the answer arrives. qFatal ends the run instead
    // of returning nullopt, which would look like a real "no value".
    if (!QTest::qWaitFor([&] { return answered; }, Testing::patience))
        qFatal("the portal layer never answered");
    return result;
}

// A second namespace besides appearance, showing that reads and changes are not tied to the color
// scheme.
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");

} // namespace

class DesktopSettingsPortalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nerlo's theme makes its portal object before anything else in the process speaks D-Bus, and reads
    // nothing before a change may come. So this stays the first test: a value read (or sent) through D-Bus
    // would ready the process for the change, and the test would no longer show that the object follows
    // changes from the start.
    void followsChangesFromTheFirstUseOfTheBus() {
        Testing::FakePortalProcess fake;
        QVERIFY(fake.start());
        DesktopSettingsPortal portal;
        QSignalSpy changed(&portal, &DesktopSettingsPortal::settingChanged);
        // Nothing has been read through the portal object before this change, yet it must still
        // reach the spy; 2 maps to light.
        QVERIFY(fake.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 2u));
        QVERIFY(changed.wait(Testing::patience));
        QCOMPARE(changed.at(0).at(1).toString(), DesktopSettingsPortal::colorSchemeKey);
        QCOMPARE(portalColorScheme(changed.at(0).at(2)), PortalColorScheme::light);
    }

    void withoutPortalReadGivesNothing() {
        DesktopSettingsPortal portal;
        // No fake portal is started here, so the read answers with nothing instead of failing to
        // answer.
        QVERIFY(!readNow(portal, DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey));
    }

    void readsUnwrappedValuesAndFollowsChanges() {
        Testing::FakePortalProcess fake;
        QVERIFY(fake.start());
        // Both values are set before the portal object exists, so the reads below see them.
        QVERIFY(fake.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 1u));
        QVERIFY(fake.set(interfaceNamespace, QStringLiteral("enable-animations"), false));

        DesktopSettingsPortal portal;
        const auto scheme =
            readNow(portal, DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey);
        QVERIFY(scheme);
        // The value arrives as a plain uint, unwrapped from its D-Bus variant.
        QCOMPARE(scheme->metaType(), QMetaType::fromType<uint>());
        QCOMPARE(portalColorScheme(*scheme), PortalColorScheme::dark);
        const auto animations = readNow(portal, interfaceNamespace, QStringLiteral("enable-animations"));
        QVERIFY(animations);
        QCOMPARE(*animations, QVariant(false));
        // A missing key gives nullopt, just as a missing portal does.
        QVERIFY(!readNow(portal, interfaceNamespace, QStringLiteral("no-such-key")));

        QSignalSpy changed(&portal, &DesktopSettingsPortal::settingChanged);
        QVERIFY(fake.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 2u));
        QVERIFY(changed.wait(Testing::patience));
        QCOMPARE(changed.at(0).at(0).toString(), DesktopSettingsPortal::appearanceNamespace);
        QCOMPARE(changed.at(0).at(1).toString(), DesktopSettingsPortal::colorSchemeKey);
        QCOMPARE(portalColorScheme(changed.at(0).at(2)), PortalColorScheme::light);
    }

    // Only the portal's owner may announce a change; any other client of the bus is ignored.
    void ignoresChangesFromOtherClients() {
        Testing::FakePortalProcess fake;
        QVERIFY(fake.start());
        DesktopSettingsPortal portal;
        QSignalSpy changed(&portal, &DesktopSettingsPortal::settingChanged);

        // A separate named connection with its own unique name, so it is not the portal's owner.
        QDBusConnection intruder =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
        QDBusMessage forged = QDBusMessage::createSignal(
            DesktopSettingsPortal::objectPath, DesktopSettingsPortal::interfaceName, QStringLiteral("SettingChanged"));
        // The forged payload has the real signal's shape: namespace, key and a value wrapped in a
        // D-Bus variant (1, dark).
        forged << DesktopSettingsPortal::appearanceNamespace << DesktopSettingsPortal::colorSchemeKey
               << QVariant::fromValue(QDBusVariant(1u));
        QVERIFY(intruder.send(forged));
        // A round trip on the intruder's connection: the bus has delivered the forged signal before it answers.
        QVERIFY(intruder.interface()->isServiceRegistered(DesktopSettingsPortal::serviceName));

        // A real change made after the forged one. The spy's only entry must be this key, not the
        // color scheme.
        QVERIFY(fake.set(interfaceNamespace, QStringLiteral("enable-animations"), true));
        QVERIFY(changed.wait(Testing::patience));
        // Lets any further queued signal arrive before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("enable-animations"));
        QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
    }

    void colorSchemeValues_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected"); // -1: not a scheme
        QTest::newRow("0") << QVariant(0u) << int(PortalColorScheme::noPreference);
        QTest::newRow("1") << QVariant(1u) << int(PortalColorScheme::dark);
        QTest::newRow("2") << QVariant(2u) << int(PortalColorScheme::light);
        // A signed 1 is accepted like an unsigned one; 3, -1, the text "1", a bool and an empty
        // variant are all refused.
        QTest::newRow("signed 1") << QVariant(1) << int(PortalColorScheme::dark);
        QTest::newRow("3") << QVariant(3u) << -1;
        QTest::newRow("-1") << QVariant(-1) << -1;
        QTest::newRow("text") << QVariant(QStringLiteral("1")) << -1;
        QTest::newRow("bool") << QVariant(true) << -1;
        QTest::newRow("nothing") << QVariant() << -1;
    }

    void colorSchemeValues() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        const auto scheme = portalColorScheme(value);
        // nullopt is mapped to -1 so it can be compared with the column.
        QCOMPARE(scheme ? int(*scheme) : -1, expected);
    }
};

NERLO_TEST_MAIN(DesktopSettingsPortalTest)
#include "tst_desktopsettingsportal.moc"
