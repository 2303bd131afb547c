#include "LogCapture.h"
#include "TestMain.h"
#include "platform/tray/StatusNotifierItem.h"
#include "platform/tray/TrayStatusItem.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QProcess>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

using namespace Nerlo;

namespace {

using Nerlo::Testing::patience;
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

// The test watcher in a process of its own; it prints "ready", then "item <service> <path>" for each item
// that registers with it, and "host <service>" for each host.
class TestWatcher {
public:
    explicit TestWatcher(const QStringList& arguments = {}) {
        m_process.start(QStringLiteral(NERLO_TEST_WATCHER), arguments);
        m_ready = m_process.waitForStarted() && nextLine() == QByteArray("ready");
    }
    ~TestWatcher() { stop(); }
    bool isReady() const { return m_ready; }
    void stop() {
        m_process.kill();
        m_process.waitForFinished();
    }
    // The next line it prints; empty when none comes in time.
    QByteArray nextLine() {
        (void)QTest::qWaitFor([this] { return m_process.canReadLine(); }, patience);
        return m_process.readLine().trimmed();
    }

    // A panel's tray that has come up registers its host, as a tray does.
    bool registerHost() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            StatusNotifierItem::watcherService, StatusNotifierItem::watcherPath, StatusNotifierItem::watcherService,
            QStringLiteral("RegisterStatusNotifierHost"));
        call << QStringLiteral("org.kde.StatusNotifierHost-test");
        return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

// An XEmbed tray at the top right of the screen.
std::unique_ptr<QProcess> startTrayer() {
    auto trayer = std::make_unique<QProcess>();
    trayer->start(QStringLiteral("trayer"),
                  {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                   QStringLiteral("--widthtype"), QStringLiteral("request")});
    if (!trayer->waitForStarted())
        return nullptr;
    return trayer;
}

void stopTrayer(QProcess& trayer) {
    trayer.kill();
    trayer.waitForFinished();
}

// Whether one of this process's windows is mapped in the X server, its parents too. The tray places the
// icon before it maps it, and a click on a window not yet shown reaches the tray instead.
bool anIconIsViewable() {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](QWindow* window) {
        if (!window->handle())
            return false;
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
        return xwininfo.waitForFinished() && xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
    });
}

QString describe(const QRect& place) {
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// The icon's place once the tray has laid it out at the top right of the screen, or a null rectangle before.
// The tray maps the icon as soon as it has embedded it, and only then moves its own window from the screen's
// origin to the top right and grows it to fit: a place read sooner is 0,0 or lies partly off the screen
// (1277,-1 22x22), and a click aimed there misses. Laid out is mapped, wholly on the screen, in its top right
// corner, and where it was before the server answered the question about the mapping.
QRect laidOutPlace(const StatusItem& item) {
    const QRect before = item.geometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect topRight(screen.center().x(), screen.top(), screen.width() / 2, 100);
    if (before.isEmpty() || !topRight.contains(before) || !anIconIsViewable())
        return QRect();
    return item.geometry() == before ? before : QRect();
}

// The timers that the object and its children have running.
int runningTimers(QObject& object) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int count = int(dispatcher->registeredTimers(&object).size());
    for (QObject* child : object.findChildren<QObject*>())
        count += int(dispatcher->registeredTimers(child).size());
    return count;
}

// The process's windows on the screen (an XEmbed icon is one).
int visibleWindows() {
    int count = 0;
    for (const QWindow* window : QGuiApplication::allWindows())
        count += window->isVisible() ? 1 : 0;
    return count;
}

// A tray host on a connection of its own, as a panel talks to the item: it reads the item's properties and
// counts the label signals. Every call is asynchronous, because the item answers on this same thread.
class TestHost : public QObject {
    Q_OBJECT

public:
    explicit TestHost(const QString& service)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test-host"))),
          m_service(service) {
        StatusNotifierItemAdaptor::registerTypes();
        m_bus.connect(m_service, StatusNotifierItem::objectPath, itemInterface, QStringLiteral("XAyatanaNewLabel"),
                      this, SLOT(labelChanged(QString, QString)));
    }
    ~TestHost() override { QDBusConnection::disconnectFromBus(QStringLiteral("test-host")); }

    QList<QStringList> labelSignals;

    QVariant property(const QString& name) {
        QDBusMessage get =
            QDBusMessage::createMethodCall(m_service, StatusNotifierItem::objectPath,
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << itemInterface << name;
        const QDBusMessage reply = answer(get);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QDBusMessage call(const QString& method, const QVariantList& arguments) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(m_service, StatusNotifierItem::objectPath, itemInterface, method);
        message.setArguments(arguments);
        return answer(message);
    }

private Q_SLOTS:
    void labelChanged(const QString& label, const QString& guide) { labelSignals.append({label, guide}); }

private:
    QDBusMessage answer(const QDBusMessage& message) {
        QDBusPendingCall pending = m_bus.asyncCall(message);
        (void)QTest::qWaitFor([&pending] { return pending.isFinished(); }, patience);
        return pending.reply();
    }

    QDBusConnection m_bus;
    QString m_service;
};

// A picture of one colour at every size.
TrayPicture solidPicture(const QColor& colour = QColor(0x12, 0x34, 0x56, 0x78)) {
    return TrayPicture(
        [colour](int side, qreal) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(colour);
            return image;
        },
        1.0);
}

} // namespace

// The tray icon on a private session bus and a private X server: it waits for a tray host, registers with
// the StatusNotifierWatcher that appears after it, and reports the host's Activate as a click.
class TrayStatusItemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusNotifierItemForALateWatcherCarriesTheLabel() {
        Testing::LogCapture logs;
        TrayStatusItem item;
        QSignalSpy appeared(&item, &StatusItem::buttonAppeared);
        QSignalSpy activated(&item, &StatusItem::activated);
        const TrayPicture picture = solidPicture();
        item.setPicture(picture);
        item.setToolTip(QStringLiteral("Nerlo\n1.5 L"));
        item.setText(QStringLiteral("1.5 L"), QStringLiteral("888 ml"));
        // With no tray at all the user is told once how to reach the popover.
        QTRY_COMPARE_WITH_TIMEOUT(logs.matching(QStringLiteral("No system tray yet")).size(), 1, patience);
        QVERIFY(!item.hasButton());
        QVERIFY(!item.showsText());

        auto watcher = std::make_unique<TestWatcher>();
        QVERIFY(watcher->isReady());
        QTRY_COMPARE_WITH_TIMEOUT(appeared.size(), 1, patience);
        QVERIFY(item.hasButton());
        QVERIFY(item.showsText());
        const QList<QByteArray> registered = watcher->nextLine().split(' ');
        QCOMPARE(registered.value(0), QByteArray("item"));
        QCOMPARE(registered.value(2), StatusNotifierItem::objectPath.toUtf8());
        const QString service = QString::fromUtf8(registered.value(1));
        QVERIFY2(service.startsWith(QStringLiteral("org.kde.StatusNotifierItem-")), qPrintable(service));

        // What was set before the host came shows once it reads; nothing is painted before.
        QCOMPARE(picture.paintedSides(), QList<int>());
        TestHost host(service);
        QCOMPARE(host.property(QStringLiteral("XAyatanaLabel")).toString(), QStringLiteral("1.5 L"));
        QCOMPARE(host.property(QStringLiteral("XAyatanaLabelGuide")).toString(), QStringLiteral("888 ml"));
        QCOMPARE(host.property(QStringLiteral("ItemIsMenu")).toBool(), false);
        QCOMPARE(host.property(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        QCOMPARE(host.property(QStringLiteral("Title")).toString(), QStringLiteral("Nerlo"));
        const auto toolTip = qdbus_cast<SniToolTip>(host.property(QStringLiteral("ToolTip")).value<QDBusArgument>());
        QCOMPARE(toolTip.title, QStringLiteral("Nerlo"));
        QCOMPARE(toolTip.description, QStringLiteral("1.5 L"));
        const auto pixmaps = qdbus_cast<SniPixmaps>(host.property(QStringLiteral("IconPixmap")).value<QDBusArgument>());
        QList<int> sides;
        for (const SniPixmap& pixmap : pixmaps) {
            QCOMPARE(pixmap.height, pixmap.width);
            QCOMPARE(pixmap.bytes.size(), pixmap.width * pixmap.height * 4);
            sides.append(pixmap.width);
        }
        QCOMPARE(sides, (QList<int>{16, 22, 24, 32, 48}));
        QCOMPARE(picture.paintedSides(), sides);
        // ARGB, most significant byte first, whatever the machine's own order.
        QCOMPARE(pixmaps.first().bytes.left(4), QByteArray("\x78\x12\x34\x56", 4));

        // One signal per change of the text; an unchanged text sends none; no text empties the label.
        item.setText(QStringLiteral("1.8 L"), QStringLiteral("888 ml"));
        item.setText(QStringLiteral("1.8 L"), QStringLiteral("888 ml"));
        item.setText(QString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(host.labelSignals.size(), 2, patience);
        QCOMPARE(host.labelSignals[0], (QStringList{QStringLiteral("1.8 L"), QStringLiteral("888 ml")}));
        QCOMPARE(host.labelSignals[1], (QStringList{QString(), QString()}));
        QCOMPARE(host.property(QStringLiteral("XAyatanaLabel")).toString(), QString());

        // The host's clicks, wherever they come from, are clicks at the place it gives.
        for (const QString& method :
             {QStringLiteral("Activate"), QStringLiteral("SecondaryActivate"), QStringLiteral("ContextMenu")}) {
            const QDBusMessage reply = host.call(method, {40, 10});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        }
        QCOMPARE(host.call(QStringLiteral("Scroll"), {120, QStringLiteral("vertical")}).type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(activated.size(), 3);
        QCOMPARE(activated.last().first().toPoint(), QPoint(40, 10));

        // A panel restarted after Nerlo brings a new watcher, which learns of the item again.
        watcher->stop();
        watcher = std::make_unique<TestWatcher>();
        QVERIFY(watcher->isReady());
        QCOMPARE(watcher->nextLine(),
                 QByteArray("item ") + service.toUtf8() + ' ' + StatusNotifierItem::objectPath.toUtf8());
        QCOMPARE(appeared.size(), 1);
        QVERIFY(logs.matching(QStringLiteral("refused")).isEmpty());
    }

    // Run in a process of its own at the scale its row names (QT_SCALE_FACTOR). A host tells where it was
    // clicked in the X server's pixels, here on one screen of 1280 × 800 of them; the item reports the click
    // in Qt's, which the popover is placed in and the pointer is read in.
    void aHostsClickComesInQtsPixels_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QList<QPoint>>("host");
        QTest::addColumn<QList<QPoint>>("click");
        const QList<QPoint> host{{1269, 14}, {600, 400}, {1279, 799}};
        QTest::newRow("scale 1.5") << 1.5 << host << QList<QPoint>{{846, 9}, {400, 267}, {853, 533}};
        QTest::newRow("scale 2") << 2.0 << host << QList<QPoint>{{635, 7}, {300, 200}, {640, 400}};
    }

    void aHostsClickComesInQtsPixels() {
        QFETCH(qreal, scale);
        QFETCH(QList<QPoint>, host);
        QFETCH(QList<QPoint>, click);
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), scale);
        Testing::LogCapture logs;
        TestWatcher watcher;
        QVERIFY(watcher.isReady());
        StatusNotifierItem item(QStringLiteral("nerlo-test"));
        QSignalSpy activated(&item, &StatusItem::activated);
        QCOMPARE(watcher.nextLine(),
                 "item " + item.serviceName().toUtf8() + ' ' + StatusNotifierItem::objectPath.toUtf8());
        TestHost panel(item.serviceName());
        QList<QPoint> clicks;
        for (const QPoint& point : host) {
            QCOMPARE(panel.call(QStringLiteral("Activate"), {point.x(), point.y()}).type(), QDBusMessage::ReplyMessage);
            clicks.append(activated.takeFirst().first().toPoint());
        }
        QCOMPARE(clicks, click);
        QVERIFY(logs.matching(QStringLiteral("refused")).isEmpty());
    }

    // Run in a process of its own (Qt keeps its first answer about the kind of tray).
    // With no tray at all nothing asks the X server again and again: the tray's own announcement docks it.
    void docksWhenTrayerStartsAndTakesAClick() {
        Testing::LogCapture logs;
        TrayStatusItem item;
        QSignalSpy activated(&item, &StatusItem::activated);
        const TrayPicture picture = solidPicture(Qt::darkBlue);
        item.setPicture(picture);
        QTRY_COMPARE_WITH_TIMEOUT(logs.matching(QStringLiteral("No system tray yet")).size(), 1, patience);
        QVERIFY(!item.hasButton());
        QCOMPARE(runningTimers(item), 0);

        std::unique_ptr<QProcess> trayer = startTrayer();
        QVERIFY(trayer);
        QTRY_VERIFY_WITH_TIMEOUT(item.hasButton(), patience);
        // No room beside an XEmbed icon: the text stays in the tooltip.
        QVERIFY(!item.showsText());
        // Docked: the tray gave the icon its place, at the top right of the 1280 × 800 screen.
        QRect place;
        QTRY_VERIFY2_WITH_TIMEOUT(!(place = laidOutPlace(item)).isNull(), qPrintable(describe(item.geometry())),
                                  patience);
        const QPoint centre = place.center();
        // The tray paints the one size it shows, as wide as the icon's window.
        QTRY_COMPARE_WITH_TIMEOUT(picture.paintedSides().size(), 1, patience);
        QCOMPARE(picture.paintedSides(), QList<int>{place.width()});
        QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("mousemove"), QString::number(centre.x()),
                                   QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")}) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, patience);
        QVERIFY((activated.first().first().toPoint() - centre).manhattanLength() <= 2);
        QCOMPARE(runningTimers(item), 0);
        stopTrayer(*trayer);
    }

    // A panel still starting: its watcher runs but has no host yet. The host that registers later gets our
    // own item, with the label set before, also when an XEmbed tray has shown the icon meanwhile.
    void aHostThatRegistersLateGetsOurOwnItem_data() {
        QTest::addColumn<bool>("xembedTray");
        QTest::newRow("no tray meanwhile") << false;
        QTest::newRow("an XEmbed tray meanwhile") << true;
    }

    // Run in a process of its own (Qt keeps its first answer about the kind of tray).
    void aHostThatRegistersLateGetsOurOwnItem() {
        QFETCH(bool, xembedTray);
        Testing::LogCapture logs;
        TestWatcher watcher({QStringLiteral("--no-host")});
        QVERIFY(watcher.isReady());
        std::unique_ptr<QProcess> trayer;
        if (xembedTray) {
            trayer = startTrayer();
            QVERIFY(trayer);
        }
        TrayStatusItem item;
        QSignalSpy appeared(&item, &StatusItem::buttonAppeared);
        item.setPicture(solidPicture());
        item.setText(QStringLiteral("61%"), QStringLiteral("888%"));
        if (xembedTray) {
            QTRY_VERIFY_WITH_TIMEOUT(item.geometry().width() > 0 && item.geometry().x() > 0, patience);
            QVERIFY(!item.showsText());
            QCOMPARE(visibleWindows(), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(logs.matching(QStringLiteral("No system tray yet")).size(), 1, patience);
            QVERIFY(!item.hasButton());
            QCOMPARE(runningTimers(item), 0);
        }
        QCOMPARE(appeared.size(), xembedTray ? 1 : 0);

        QVERIFY(watcher.registerHost());
        QCOMPARE(watcher.nextLine(), QByteArray("host org.kde.StatusNotifierHost-test"));
        const QList<QByteArray> registered = watcher.nextLine().split(' ');
        QCOMPARE(registered.value(0), QByteArray("item"));
        QCOMPARE(registered.value(2), StatusNotifierItem::objectPath.toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(appeared.size(), xembedTray ? 2 : 1, patience);
        QVERIFY(item.showsText());
        QCOMPARE(item.geometry(), QRect());
        // The XEmbed icon has left the tray.
        QCOMPARE(visibleWindows(), 0);
        TestHost host(QString::fromUtf8(registered.value(1)));
        QCOMPARE(host.property(QStringLiteral("XAyatanaLabel")).toString(), QStringLiteral("61%"));
        QCOMPARE(host.property(QStringLiteral("XAyatanaLabelGuide")).toString(), QStringLiteral("888%"));
        QCOMPARE(logs.matching(QStringLiteral("Tray host found (StatusNotifierItem)")).size(), 1);
        QVERIFY(logs.matching(QStringLiteral("will not be heard")).isEmpty());
        if (trayer)
            stopTrayer(*trayer);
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
