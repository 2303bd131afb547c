/*
 * Checks the two sources that make WidgetReloadTriggers emit reloadRequested: a timeline reload
 * that the application sends over the session bus for the kind "NerloWidget", and file changes in
 * the container folder. start(std::nullopt) gives it no folder to watch. A connection by a name
 * that was never opened leaves only the folders.
 */
#include "TestMain.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/WidgetTimelines.h"
#include "widget/ui/WidgetReloadTriggers.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Nerlo;

// On a private session bus (private-session-bus.sh); the folders are real.
class TestWidgetReloadTriggers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theApplicationsRequestReloadsOnlyThisKind() {
        WidgetReloadTriggers triggers;
        // With no folder, only bus requests can trigger.
        triggers.start(std::nullopt);
        QSignalSpy reloads(&triggers, &WidgetReloadTriggers::reloadRequested);
        SessionBusWidgetTimelines application;
        application.reloadTimelines(QStringLiteral("NerloWidget"));
        QVERIFY(reloads.wait(Testing::patience));
        // The request for another kind must add nothing, so after the next "NerloWidget" request
        // the count is exactly 2.
        application.reloadTimelines(QStringLiteral("SomeOtherWidget"));
        application.reloadTimelines(QStringLiteral("NerloWidget"));
        QVERIFY(reloads.wait(Testing::patience));
        QCOMPARE(reloads.size(), 2);
    }

    void changesInEitherFolderReload() {
        QTemporaryDir container;
        // The connection named "none" has never been connected, so any signal here comes from the
        // folder watch.
        WidgetReloadTriggers triggers(QDBusConnection(QStringLiteral("none")));
        triggers.start(container.path());
        QSignalSpy reloads(&triggers, &WidgetReloadTriggers::reloadRequested);

        // The snapshot replaced by a rename.
        AtomicFile::write(container.filePath(QStringLiteral("widget-snapshot.json")), "{}");
        QVERIFY(reloads.wait(Testing::patience));

        // The parked-drink folder appears with the first quick add and is watched from then on.
        QVERIFY(QDir(container.path()).mkdir(QStringLiteral("pending-logs")));
        // pending-logs did not exist at start. Once it is created, the triggers must add it to
        // their watch list.
        QTRY_VERIFY_WITH_TIMEOUT(triggers.watchedFolders().contains(container.filePath(QStringLiteral("pending-logs"))),
                                 Testing::patience);
        // Clears the signals from creating the folder, so only the write inside it counts.
        reloads.clear();
        AtomicFile::write(container.filePath(QStringLiteral("pending-logs/A.json")), "{}");
        QVERIFY(reloads.wait(Testing::patience));
    }
};

NERLO_TEST_MAIN(TestWidgetReloadTriggers)
#include "tst_widgetreloadtriggers.moc"
