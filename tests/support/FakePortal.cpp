// A stand-in for the desktop portal's settings interface on a private session bus. It owns
// "org.freedesktop.portal.Desktop", answers Read the way the real portal does (the value inside a variant
// inside a variant), and takes "studio.quendrel.NerloTest.FakePortal.Set(s namespace, s key, v value)",
// which stores the value and emits SettingChanged as the real portal would.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QTextStream>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString controlInterface = QStringLiteral("studio.quendrel.NerloTest.FakePortal");

class FakeSettings : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QVariantList args = message.arguments();
        if (message.interface() == settingsInterface && message.member() == QLatin1String("Read") && args.size() == 2) {
            const QString id = args[0].toString() + QLatin1Char('\n') + args[1].toString();
            if (!m_values.contains(id)) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                         QStringLiteral("Requested setting not found")));
                return true;
            }
            const QVariant inner = QVariant::fromValue(QDBusVariant(m_values.value(id)));
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
            return true;
        }
        if (message.interface() == controlInterface && message.member() == QLatin1String("Set") && args.size() == 3) {
            const QVariant value = args[2].value<QDBusVariant>().variant();
            m_values.insert(args[0].toString() + QLatin1Char('\n') + args[1].toString(), value);
            QDBusMessage changed =
                QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
            changed << args[0] << args[1] << QVariant::fromValue(QDBusVariant(value));
            connection.send(changed);
            connection.send(message.createReply());
            return true;
        }
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        return true;
    }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeSettings settings;
    if (!bus.registerVirtualObject(portalPath, &settings) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        QTextStream(stderr) << "fake portal: cannot register on the session bus\n";
        return 1;
    }
    return app.exec();
}
