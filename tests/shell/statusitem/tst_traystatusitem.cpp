#include "LogCapture.h"
#include "TestMain.h"
#include "platform/TrayStatusItem.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <cstdlib>

using namespace Nerlo;

namespace {
constexpr int patience = 20000;
}

// The tray icon on a private session bus and a private X server: it waits for a tray host, registers with
// the StatusNotifierWatcher that appears after it, and reports the host's Activate as a click.
class TrayStatusItemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void appearsWithALateWatcherAndAnswersActivate() {
        Testing::LogCapture logs;
        TrayStatusItem item;
        QSignalSpy appeared(&item, &StatusItem::buttonAppeared);
        QSignalSpy activated(&item, &StatusItem::activated);
        QImage image(22, 22, QImage::Format_ARGB32);
        image.fill(Qt::darkBlue);
        item.setIcon(QIcon(QPixmap::fromImage(image)));
        item.setToolTip(QStringLiteral("Nerlo"));
        // With no tray at all the user is told once how to reach the popover.
        QTRY_COMPARE_WITH_TIMEOUT(logs.matching(QStringLiteral("No system tray yet")).size(), 1, patience);
        QVERIFY(!item.hasButton());

        QProcess watcher;
        watcher.start(QStringLiteral(NERLO_TEST_WATCHER), {});
        QVERIFY(watcher.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(watcher.canReadLine(), patience);
        QCOMPARE(watcher.readLine().trimmed(), QByteArray("ready"));

        QTRY_COMPARE_WITH_TIMEOUT(appeared.size(), 1, patience);
        QVERIFY(item.hasButton());
        QTRY_VERIFY_WITH_TIMEOUT(watcher.canReadLine(), patience);
        const QList<QByteArray> registered = watcher.readLine().trimmed().split(' ');
        QCOMPARE(registered.value(0), QByteArray("item"));

        QProcess gdbus;
        gdbus.start(QStringLiteral("gdbus"),
                    {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                     QString::fromUtf8(registered.value(1)), QStringLiteral("--object-path"),
                     QString::fromUtf8(registered.value(2)), QStringLiteral("--method"),
                     QStringLiteral("org.kde.StatusNotifierItem.Activate"), QStringLiteral("40"),
                     QStringLiteral("10")});
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, patience);
        QTRY_COMPARE_WITH_TIMEOUT(gdbus.state(), QProcess::NotRunning, patience);
        QCOMPARE(gdbus.exitCode(), 0);

        watcher.kill();
        watcher.waitForFinished();
    }

    // Run in a process of its own (Qt keeps its first answer about the kind of tray).
    void docksWhenTrayerStartsAndTakesAClick() {
        TrayStatusItem item;
        QSignalSpy activated(&item, &StatusItem::activated);
        QImage image(22, 22, QImage::Format_ARGB32);
        image.fill(Qt::darkBlue);
        item.setIcon(QIcon(QPixmap::fromImage(image)));
        QCoreApplication::processEvents();
        QVERIFY(!item.hasButton());

        QProcess trayer;
        trayer.start(QStringLiteral("trayer"),
                     {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                      QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request")});
        QVERIFY(trayer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(item.hasButton(), patience);
        // Docked: the tray gave the icon its place, at the top right of the 1280 × 800 screen.
        QTRY_VERIFY_WITH_TIMEOUT(item.geometry().width() > 0 && item.geometry().x() > 0, patience);
        const QRect place = item.geometry();
        QVERIFY2(
            place.top() < 100 && place.right() <= 1280,
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
        const QPoint centre = place.center();
        QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("mousemove"), QString::number(centre.x()),
                                   QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")}) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, patience);
        QVERIFY((activated.first().first().toPoint() - centre).manhattanLength() <= 2);

        trayer.kill();
        trayer.waitForFinished();
    }
};

int main(int argc, char** argv) {
    Nerlo::Testing::isolateUserFolders();
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    TrayStatusItemTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_traystatusitem.moc"
