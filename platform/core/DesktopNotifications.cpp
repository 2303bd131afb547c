#include "DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <algorithm>
#include <vector>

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
    // The watcher is the context's child, so the answer is dropped once the context is gone.
    m_unanswered.remove_if([](const Unanswered& entry) { return entry.watcher.isNull(); });
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), context);
    m_unanswered.push_back(Unanswered{
        watcher, [done = std::move(done)](const QDBusPendingCall& answered) {
            QDBusPendingReply<quint32> reply = answered;
            if (reply.isError())
                done(std::nullopt, reply.error().message().isEmpty() ? reply.error().name() : reply.error().message());
            else
                done(reply.value(), QString());
        }});
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopNotifications::answer);
}

void DesktopNotifications::answer(QDBusPendingCallWatcher* watcher) {
    // awaitAnswers() may have handed this answer on already; the watcher's own signal then finds nothing.
    const auto it = std::find_if(m_unanswered.begin(), m_unanswered.end(),
                                 [watcher](const Unanswered& entry) { return entry.watcher == watcher; });
    if (it == m_unanswered.end())
        return;
    const std::function<void(const QDBusPendingCall&)> handOn = std::move(it->answer);
    m_unanswered.erase(it);
    watcher->deleteLater();
    handOn(*watcher);
}

int DesktopNotifications::awaitAnswers(std::chrono::milliseconds limit) {
    // Those whose context has gone want no answer.
    m_unanswered.remove_if([](const Unanswered& entry) { return entry.watcher.isNull(); });
    const auto stillOut = [this] {
        return std::count_if(m_unanswered.begin(), m_unanswered.end(),
                             [](const Unanswered& entry) { return !entry.watcher->isFinished(); });
    };
    const QDeadlineTimer deadline(limit);
    while (stillOut() > 0 && !m_owner.isEmpty() && !deadline.hasExpired()) {
        // The bus connection's own thread takes answers in while this one blocks. The server handles its
        // calls in order: once it has answered this, it has answered the Notify calls sent before, unless it
        // answers Notify later, as some do, and then the next round trip gives it the time.
        QDBusMessage probe =
            QDBusMessage::createMethodCall(m_owner, path, interface, QStringLiteral("GetServerInformation"));
        probe.setAutoStartService(false);
        const QDBusMessage reply = m_bus.call(probe, QDBus::Block, int(std::max<qint64>(1, deadline.remainingTime())));
        if (reply.type() != QDBusMessage::ReplyMessage)
            break; // frozen past the limit, or gone
    }
    std::vector<QDBusPendingCallWatcher*> answered;
    for (const Unanswered& entry : m_unanswered) {
        if (entry.watcher->isFinished())
            answered.push_back(entry.watcher);
    }
    for (QDBusPendingCallWatcher* watcher : answered)
        answer(watcher);
    return int(m_unanswered.size());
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

void DesktopNotifications::busId(QObject* context, std::function<void(std::optional<QString>)> done) {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    whenAnswered(m_bus.asyncCall(call), context, [done = std::move(done)](const QDBusPendingCall& answered) {
        QDBusPendingReply<QString> reply = answered;
        done(reply.isError() ? std::nullopt : std::optional<QString>(reply.value()));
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
