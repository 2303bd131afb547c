// The Permissions page over the desktop's own permission stand-in, on a private session bus with
// python3-dbusmock's notification server coming and going.
#include "DBusMock.h"
#include "FakeTime.h"
#include "GuiTestMain.h"
#include "app/services/hydration/NotificationAuthorizationSource.h"
#include "app/services/hydration/NotificationService.h"
#include "app/settings/controls/PermissionCard.h"
#include "app/settings/window/PermissionsSection.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "platform/core/DesktopNotifications.h"

using namespace Nerlo;
using namespace std::chrono_literals;

namespace {

// The application's notification service and permission centre (the desktop's probe) on fake timers.
struct Services {
    Testing::FakeMonotonicClock monotonic;
    Testing::FakeTimerFactory timers{monotonic};
    DesktopNotifications server{QDBusConnection::sessionBus()};
    QuendrelKit::NotificationAuthorizationCenter* centre = nullptr;
    std::unique_ptr<NotificationService> notifications;

    Services() {
        auto owned = std::make_unique<QuendrelKit::NotificationAuthorizationCenter>(
            nullptr, QuendrelKit::NotificationAuthorizationCenter::Options(), nullptr, timers);
        centre = owned.get();
        notifications = std::make_unique<NotificationService>(
            server, std::make_unique<CentreAuthorizationSource<QuendrelKit::NotificationAuthorizationCenter>>(
                        std::move(owned)));
    }
};

bool visible(QWidget* widget) {
    return widget->isVisibleTo(widget->window());
}

} // namespace

class TestSettingsPermissionsDBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noServerIsDeniedWithTheWayToTheSettings() {
        Services s;
        PermissionsSection page(*s.notifications, *s.centre);
        page.show();
        QTRY_COMPARE(page.card()->status(), PermissionStatus::denied);
        QVERIFY(visible(page.card()->openSettingsButton()));
        QVERIFY(!visible(page.card()->allowButton()));
    }

    void allowWithAServerGrantsAndItsLeavingDenies() {
        Testing::DBusMock daemon(QStringLiteral("notification_daemon"), Testing::DBusMock::Bus::session);
        QVERIFY(daemon.isRunning());
        Services s;
        PermissionsSection page(*s.notifications, *s.centre);
        page.show();
        QTRY_VERIFY(visible(page.card()->allowButton()));
        QCOMPARE(page.card()->status(), PermissionStatus::notRequested);

        // No prompt exists: the click is the user's answer.
        QTest::mouseClick(page.card()->allowButton(), Qt::LeftButton);
        QTRY_COMPARE(page.card()->status(), PermissionStatus::granted);
        QTRY_VERIFY(!page.isRequesting());
        QVERIFY(!visible(page.card()->allowButton()));
        QVERIFY(visible(page.card()->statusChip()));

        // The server goes while the page is shown: the next poll, 2 s on, shows it refused.
        daemon.stop();
        s.timers.advance(2s);
        QTRY_COMPARE(page.card()->status(), PermissionStatus::denied);
        QVERIFY(visible(page.card()->openSettingsButton()));
    }
};

NERLO_TEST_GUI_MAIN(TestSettingsPermissionsDBus)
#include "tst_settingspermissions_dbus.moc"
