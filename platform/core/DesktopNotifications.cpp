#include "DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace Nerlo {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage methodCall(const QString& method) {
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// Runs `done` with the finished call, unless `context` is gone by then: the watcher is its child.
template <typename Done> void whenAnswered(const QDBusPendingCall& call, QObject* context, Done done) {
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         done(*w);
                     });
}

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent)
    : DesktopNotifications(QDBusConnection::sessionBus(), parent) {}

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {
    if (!m_bus.isConnected())
        return;
    auto* watcher = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { setOwner(newOwner); });
    // With the service name, QtDBus already filters on the owner; fromOwner() checks again against the
    // owner this object knows, so an id is never taken from a server it has not seen.
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(quint32, QString, QDBusMessage)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(quint32, quint32, QDBusMessage)));

    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    call << service;
    whenAnswered(m_bus.asyncCall(call), this, [this](const QDBusPendingCall& answered) {
        QDBusPendingReply<QString> reply = answered;
        // An owner change seen meanwhile is newer than this answer.
        if (!reply.isError() && m_owner.isEmpty())
            setOwner(reply.value());
    });
}

void DesktopNotifications::setOwner(const QString& owner) {
    if (owner == m_owner)
        return;
    m_owner = owner;
    Q_EMIT serverChanged(owner);
}

void DesktopNotifications::notify(const Request& request, QObject* context,
                                  std::function<void(std::optional<quint32>, const QString&)> done) {
    QDBusMessage call = methodCall(QStringLiteral("Notify"));
    call << request.appName << request.replacesId << request.appIcon << request.summary << request.body
         << request.actions << request.hints << request.expireTimeout;
    whenAnswered(m_bus.asyncCall(call), context, [done = std::move(done)](const QDBusPendingCall& answered) {
        QDBusPendingReply<quint32> reply = answered;
        if (reply.isError())
            done(std::nullopt, reply.error().message().isEmpty() ? reply.error().name() : reply.error().message());
        else
            done(reply.value(), QString());
    });
}

void DesktopNotifications::closeNotification(quint32 id) {
    QDBusMessage call = methodCall(QStringLiteral("CloseNotification"));
    call << id;
    call.setAutoStartService(false);
    m_bus.asyncCall(call);
}

void DesktopNotifications::flush(std::chrono::milliseconds limit) {
    if (!m_bus.isConnected())
        return;
    // The bus daemon handles a connection's messages in order: once it answers, it has passed on everything
    // sent before, and it delivers that to the server whether or not this process is still there.
    const QDBusMessage ping =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    m_bus.call(ping, QDBus::Block, int(limit.count()));
}

void DesktopNotifications::capabilities(QObject* context, std::function<void(std::optional<QStringList>)> done) {
    whenAnswered(m_bus.asyncCall(methodCall(QStringLiteral("GetCapabilities"))), context,
                 [done = std::move(done)](const QDBusPendingCall& answered) {
                     QDBusPendingReply<QStringList> reply = answered;
                     done(reply.isError() ? std::nullopt : std::optional<QStringList>(reply.value()));
                 });
}

bool DesktopNotifications::fromOwner(const QDBusMessage& message) const {
    return !m_owner.isEmpty() && message.service() == m_owner;
}

void DesktopNotifications::onActionInvoked(quint32 id, const QString& actionKey, const QDBusMessage& message) {
    if (fromOwner(message))
        Q_EMIT actionInvoked(id, actionKey);
}

void DesktopNotifications::onNotificationClosed(quint32 id, quint32 reason, const QDBusMessage& message) {
    if (fromOwner(message))
        Q_EMIT notificationClosed(id, reason);
}

} // namespace Nerlo

#include "moc_DesktopNotifications.cpp"
