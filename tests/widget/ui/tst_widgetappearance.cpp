/*
 * Checks that WidgetAppearance follows the colour scheme that the desktop settings portal reports:
 * 1 is drawn dark, 2 light, and 0 (no preference) light. Without a portal the view turns light,
 * even when it was set dark before. The portal answers over D-Bus, so each check waits with QTRY
 * until the value arrives or the patience runs out.
 */
#include "FakePortalProcess.h"
#include "GuiTestMain.h"
#include "widget/ui/WidgetAppearance.h"

using namespace Nerlo;
using Scheme = WidgetStyle::ColorScheme;

// On a private session bus with a portal of our own (private-session-bus.sh, $NERLO_FAKE_PORTAL).
class TestWidgetAppearance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsTheDesktopsColourScheme() {
        Testing::FakePortalProcess fakePortal;
        QVERIFY(fakePortal.start());
        // The fake portal's value is set before DesktopSettingsPortal is created, so the first
        // read already finds 1.
        QVERIFY(fakePortal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey,
                               QVariant::fromValue(quint32(1))));
        DesktopSettingsPortal portal;
        NerloWidgetView view;
        WidgetAppearance appearance(portal, view);
        QTRY_COMPARE_WITH_TIMEOUT(view.colorScheme(), Scheme::dark, Testing::patience);

        // Later changes reach the view through the portal's change notifications, with no new
        // WidgetAppearance.
        QVERIFY(fakePortal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey,
                               QVariant::fromValue(quint32(2))));
        QTRY_COMPARE_WITH_TIMEOUT(view.colorScheme(), Scheme::light, Testing::patience);
        QVERIFY(fakePortal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey,
                               QVariant::fromValue(quint32(1))));
        QTRY_COMPARE_WITH_TIMEOUT(view.colorScheme(), Scheme::dark, Testing::patience);
        // "No preference" is drawn light.
        QVERIFY(fakePortal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey,
                               QVariant::fromValue(quint32(0))));
        QTRY_COMPARE_WITH_TIMEOUT(view.colorScheme(), Scheme::light, Testing::patience);
    }

    // No fake portal is started here, so no portal answers.
    void withoutAPortalItIsLight() {
        DesktopSettingsPortal portal;
        NerloWidgetView view;
        // The view starts dark, so the check proves that WidgetAppearance itself set it light.
        view.setColorScheme(Scheme::dark);
        WidgetAppearance appearance(portal, view);
        QTRY_COMPARE_WITH_TIMEOUT(view.colorScheme(), Scheme::light, Testing::patience);
    }
};

NERLO_TEST_GUI_MAIN(TestWidgetAppearance)
#include "tst_widgetappearance.moc"
