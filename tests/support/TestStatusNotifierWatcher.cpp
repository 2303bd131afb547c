// A StatusNotifierWatcher for the tray tests, run as its own process on the test's private session bus:
// it owns "org.kde.StatusNotifierWatcher", reports a registered host, and records each item that
// registers by printing "item <service> <path>" on its standard output. "ready" is printed once the name
// is owned. With "--no-host" it starts as a watcher whose panel has no host yet: the host comes when
// someone calls RegisterStatusNotifierHost, as a panel's tray does once it is up, and "host <service>" is
// printed then.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <cstdio>

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit Watcher(bool hostRegistered) : m_hostRegistered(hostRegistered) {}

    bool isHostRegistered() const { return m_hostRegistered; }
    QStringList items() const { return m_items; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        // An item may give its bus name or only its object path.
        QString name = service;
        QString path = QStringLiteral("/StatusNotifierItem");
        if (service.startsWith(QLatin1Char('/'))) {
            name = message.service();
            path = service;
        }
        m_items.append(name + path);
        std::printf("item %s %s\n", qPrintable(name), qPrintable(path));
        std::fflush(stdout);
        Q_EMIT StatusNotifierItemRegistered(name + path);
    }
    void RegisterStatusNotifierHost(const QString& service) {
        m_hostRegistered = true;
        std::printf("host %s\n", qPrintable(service));
        std::fflush(stdout);
        Q_EMIT StatusNotifierHostRegistered();
    }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    bool m_hostRegistered;
    QStringList m_items;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Watcher watcher(!app.arguments().contains(QStringLiteral("--no-host")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "cannot own org.kde.StatusNotifierWatcher\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "TestStatusNotifierWatcher.moc"
