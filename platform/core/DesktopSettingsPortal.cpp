#include "DesktopSettingsPortal.h"

#include "Logging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

namespace Nerlo {

namespace {

// The portal's Read answers the value wrapped twice (a variant inside a variant); some versions wrap it
// once. Unwrap however many layers there are, and demarshal what is left into plain Qt types.
QVariant unwrap(QVariant value) {
    for (int depth = 0; depth < 8; ++depth) {
        if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
            value = value.value<QDBusVariant>().variant();
            continue;
        }
        if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
            const auto argument = value.value<QDBusArgument>();
            if (argument.currentType() == QDBusArgument::VariantType) {
                value = qdbus_cast<QDBusVariant>(argument).variant();
                continue;
            }
        }
        break;
    }
    return value;
}

} // namespace

DesktopSettingsPortal::DesktopSettingsPortal(QObject* parent)
    : DesktopSettingsPortal(QDBusConnection::sessionBus(), parent) {}

DesktopSettingsPortal::DesktopSettingsPortal(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    // QtDBus finds the slot's parameter types by their names, and Qt knows QDBusVariant by name only once it
    // has been registered: until a variant had passed through the process (the first read's answer), the
    // connection failed without a word, and no change ever reached this object.
    qRegisterMetaType<QDBusVariant>();
    // Naming the service makes QtDBus match the signal against that name's current owner only, so
    // another client of the bus cannot fake a change.
    if (m_bus.isConnected() && !m_bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("SettingChanged"),
                                              this, SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qCWarning(Logger::lifecycle, "Changes of the desktop's settings will not be followed");
}

void DesktopSettingsPortal::read(const QString& nameSpace, const QString& key, ReadHandler done) {
    if (!m_bus.isConnected()) {
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Read"));
    call << nameSpace << key;
    // A portal that hangs must not keep the caller waiting for the bus's default 25 s.
    const QDBusPendingCall pending = m_bus.asyncCall(call, 3000);
    auto* watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
            done(std::nullopt);
            return;
        }
        const QVariant value = unwrap(reply.arguments().constFirst());
        if (!value.isValid()) {
            done(std::nullopt);
            return;
        }
        done(value);
    });
}

void DesktopSettingsPortal::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    Q_EMIT settingChanged(nameSpace, key, unwrap(value.variant()));
}

std::optional<PortalColorScheme> portalColorScheme(const QVariant& value) {
    const int id = value.metaType().id();
    if (id != QMetaType::UInt && id != QMetaType::Int)
        return std::nullopt;
    switch (value.toUInt()) {
    case 0:
        return PortalColorScheme::noPreference;
    case 1:
        return PortalColorScheme::dark;
    case 2:
        return PortalColorScheme::light;
    default:
        return std::nullopt;
    }
}

} // namespace Nerlo

#include "moc_DesktopSettingsPortal.cpp"
