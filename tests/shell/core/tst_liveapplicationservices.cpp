#include "DBusMock.h"
#include "FutureTesting.h"
#include "GuiTestMain.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/NotificationService.h"
#include "app/shell/core/LiveApplicationServices.h"
#include "platform/core/JsonSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Nerlo;
using Nerlo::Testing::DBusMock;

namespace {

std::unique_ptr<DBusMock> notificationServer() {
    return std::make_unique<DBusMock>(QStringLiteral("notification_daemon"), DBusMock::Bus::session,
                                      QStringLiteral(R"({"capabilities": "actions body"})"));
}

} // namespace

// The running application's services over a store in memory and a notification server on a private session
// bus (python3-dbusmock's), as Nerlo ends.
class LiveApplicationServicesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Posts a reminder and waits until the server has answered with its id.
    static void showReminder(NotificationService& notifications) {
        Testing::await(
            notifications.scheduleReminder(QStringLiteral("Time to drink"), QStringLiteral("Behind"),
                                           ReminderLogAction{QStringLiteral("Log a glass"), std::nullopt, 250}));
    }

private Q_SLOTS:
    // The reminders on screen when Nerlo ends are taken back, each once, from the server that shows them:
    // left there, their buttons would reach no one. A server that restarted meanwhile has dropped the
    // earlier ones and numbers its own afresh.
    void endingTakesBackTheRemindersOnScreen() {
        std::unique_ptr<DBusMock> server = notificationServer();
        QVERIFY(server->isRunning());
        PersistenceController store(true);
        std::unique_ptr<QSettings> defaults = JsonSettings::openFile(m_folder.filePath(QStringLiteral("d.json")));
        SettingsStore settings(*defaults);
        auto services = std::make_unique<LiveApplicationServices>(store, settings, m_folder.path());
        auto* notifications = qobject_cast<NotificationService*>(services->refs().notificationService);
        QVERIFY(notifications);

        showReminder(*notifications);
        for (int restart = 1; restart <= 2; ++restart) {
            server.reset();
            server = notificationServer();
            QVERIFY(server->isRunning());
            showReminder(*notifications);
            showReminder(*notifications);
        }
        QCOMPARE(server->calls(QStringLiteral("Notify")).size(), 2);
        const QString record = m_folder.filePath(QStringLiteral("reminders-on-screen.json"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 60000);
        services.reset();
        // Handed to the bus before the services were gone: no waiting here.
        server->settle();
        const QList<QVariantList> closed = server->calls(QStringLiteral("CloseNotification"));
        QCOMPARE(closed.size(), 2);
        QCOMPARE((QSet<uint>{closed[0].value(0).toUInt(), closed[1].value(0).toUInt()}), (QSet<uint>{1, 2}));
        // Nothing is left for a later start to take back.
        QVERIFY(!QFile::exists(record));
    }
};

NERLO_TEST_GUI_MAIN(LiveApplicationServicesTest)
#include "tst_liveapplicationservices.moc"
