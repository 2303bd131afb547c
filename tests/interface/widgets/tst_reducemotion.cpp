#include "FakePortalProcess.h"
#include "TestMain.h"
#include "app/interface/widgets/ReduceMotionSetting.h"
#include "platform/core/DesktopSettingsPortal.h"

#include <QSignalSpy>

using namespace Nerlo;

namespace {

const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

} // namespace

// The desktop's enable-animations setting, through a portal on the test's private session bus.
class ReduceMotionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutPortalMotionStaysOn() {
        DesktopSettingsPortal portal;
        ReduceMotionSetting setting(portal);
        QTest::qWait(0);
        QVERIFY(!setting.reduceMotion());
    }

    void followsTheDesktop() {
        Testing::FakePortalProcess fake;
        QVERIFY(fake.start());
        QVERIFY(fake.set(interfaceNamespace, animationsKey, false));
        DesktopSettingsPortal portal;
        ReduceMotionSetting setting(portal);
        QSignalSpy changes(&setting, &ReduceMotionSetting::changed);
        QTRY_VERIFY(setting.reduceMotion());

        QVERIFY(fake.set(interfaceNamespace, animationsKey, true));
        QTRY_VERIFY(!setting.reduceMotion());
        // A value of another type is no answer.
        QVERIFY(fake.set(interfaceNamespace, animationsKey, QStringLiteral("no")));
        QVERIFY(fake.set(interfaceNamespace, QStringLiteral("other-key"), false));
        QVERIFY(fake.set(interfaceNamespace, animationsKey, false));
        QTRY_VERIFY(setting.reduceMotion());
        QCOMPARE(changes.size(), 3);
    }
};

NERLO_TEST_MAIN(ReduceMotionTest)
#include "tst_reducemotion.moc"
