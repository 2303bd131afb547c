/*
 * Tests that ReduceMotionSetting turns the desktop's animation settings, read through
 * DesktopSettingsPortal, into one reduceMotion flag and a changed signal. Each test starts a
 * FakePortalProcess, seeds its values, and only then builds the portal and the setting. Values
 * arrive asynchronously, so checks wait with QTRY macros or on the portal's settingChanged spy.
 */
#include "FakePortalProcess.h"
#include "TestMain.h"
#include "app/interface/widgets/ReduceMotionSetting.h"
#include "platform/core/DesktopSettingsPortal.h"

#include <QSignalSpy>

using namespace Nerlo;

namespace {

const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
const QString kdeNamespace = QStringLiteral("org.kde.kdeglobals.KDE");
const QString durationFactorKey = QStringLiteral("AnimationDurationFactor");

} // namespace

// The desktop's animation settings, GNOME's and KDE's, through a portal on the test's private session bus.
class ReduceMotionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutPortalMotionStaysOn() {
        DesktopSettingsPortal portal;
        ReduceMotionSetting setting(portal);
        // One pass of the event loop lets a failed or absent portal answer before the check. With
        // no fake running, motion stays on.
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
        // GNOME's enable-animations set to false asks for reduced motion. QTRY polls because the
        // first read is answered later.
        QTRY_VERIFY(setting.reduceMotion());

        QVERIFY(fake.set(interfaceNamespace, animationsKey, true));
        QTRY_VERIFY(!setting.reduceMotion());
        // A value of another type is no answer.
        QVERIFY(fake.set(interfaceNamespace, animationsKey, QStringLiteral("no")));
        // A different key in the same namespace must not count either.
        QVERIFY(fake.set(interfaceNamespace, QStringLiteral("other-key"), false));
        QVERIFY(fake.set(interfaceNamespace, animationsKey, false));
        QTRY_VERIFY(setting.reduceMotion());
        // Three flips (on at the first read, off, then on again): the text value and the other key
        // emit nothing, so changed fires only on a real change.
        QCOMPARE(changes.size(), 3);
    }

    // KDE's animation speed: 0 is instant, that is no motion. Its portal gives the entry's text.
    void followsKdesAnimationSpeed_data() {
        // The factor is a QVariant so that text, double and int forms of the same number are all
        // tried. Only zero reduces; text that is not a number and negative values do not.
        QTest::addColumn<QVariant>("factor");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("instant, as text") << QVariant(QStringLiteral("0")) << true;
        QTest::newRow("instant, as a number") << QVariant(0.0) << true;
        QTest::newRow("instant, as a whole number") << QVariant(0) << true;
        QTest::newRow("normal") << QVariant(QStringLiteral("1")) << false;
        QTest::newRow("faster") << QVariant(QStringLiteral("0.25")) << false;
        QTest::newRow("slower, as a number") << QVariant(2.0) << false;
        QTest::newRow("not a number") << QVariant(QStringLiteral("none")) << false;
        QTest::newRow("negative") << QVariant(QStringLiteral("-1")) << false;
    }
    void followsKdesAnimationSpeed() {
        QFETCH(QVariant, factor);
        QFETCH(bool, reduced);
        Testing::FakePortalProcess fake;
        QVERIFY(fake.start());
        QVERIFY(fake.set(kdeNamespace, durationFactorKey, factor));
        DesktopSettingsPortal portal;
        QSignalSpy announced(&portal, &DesktopSettingsPortal::settingChanged);
        ReduceMotionSetting setting(portal);
        // Read at start: a change announced after the read has its answer behind it.
        QVERIFY(fake.set(interfaceNamespace, animationsKey, true));
        QTRY_COMPARE(announced.size(), 1);
        // A plain compare is enough here: once the later change is announced, the earlier read has
        // been answered.
        QCOMPARE(setting.reduceMotion(), reduced);
        // ... and followed: a change to instant, and back.
        QVERIFY(fake.set(kdeNamespace, durationFactorKey, QStringLiteral("0")));
        QTRY_VERIFY(setting.reduceMotion());
        // Text with a decimal point, "1.0", also counts as not instant.
        QVERIFY(fake.set(kdeNamespace, durationFactorKey, QStringLiteral("1.0")));
        QTRY_VERIFY(!setting.reduceMotion());
    }

    // Either desktop's setting asks for reduced motion; both must let go of it.
    void eitherDesktopReducesMotion() {
        Testing::FakePortalProcess fake;
        QVERIFY(fake.start());
        QVERIFY(fake.set(interfaceNamespace, animationsKey, false));
        QVERIFY(fake.set(kdeNamespace, durationFactorKey, QStringLiteral("0")));
        DesktopSettingsPortal portal;
        QSignalSpy announced(&portal, &DesktopSettingsPortal::settingChanged);
        ReduceMotionSetting setting(portal);
        QTRY_VERIFY(setting.reduceMotion());
        QVERIFY(fake.set(interfaceNamespace, animationsKey, true));
        QVERIFY(fake.set(kdeNamespace, QStringLiteral("SingleClick"), QStringLiteral("false")));
        // Waiting for both announcements shows the two writes were seen. Motion stays reduced
        // because KDE's factor is still 0, even though GNOME now allows animations.
        QTRY_COMPARE(announced.size(), 2);
        QVERIFY(setting.reduceMotion());
        // Only when KDE also lets go is motion back on.
        QVERIFY(fake.set(kdeNamespace, durationFactorKey, QStringLiteral("1")));
        QTRY_VERIFY(!setting.reduceMotion());
    }
};

NERLO_TEST_MAIN(ReduceMotionTest)
#include "tst_reducemotion.moc"
