#include "PortalRequest.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <atomic>

namespace Nerlo {

namespace {
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

QString PortalRequest::newToken() {
    // Counted rather than drawn: a token is never used twice in the process, so no path the portal derives
    // from one can meet an object it still holds from before.
    static std::atomic<quint64> issued{0};
    return QStringLiteral("nerlo_%1_%2").arg(QCoreApplication::applicationPid()).arg(++issued);
}

QString PortalRequest::senderElement(const QDBusConnection& bus) {
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    return sender.replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString PortalRequest::requestPath(const QDBusConnection& bus, const QString& token) {
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(senderElement(bus), token);
}

PortalRequest::PortalRequest(const QDBusConnection& bus, const QString& portalOwner, Done done, QObject* context)
    : QObject(context), m_bus(bus), m_owner(portalOwner), m_done(std::move(done)) {}

void PortalRequest::send(const QDBusConnection& bus, const QString& portalOwner, const QDBusMessage& call,
                         const QString& token, QObject* context, Done done) {
    auto* request = new PortalRequest(bus, portalOwner, std::move(done), context);
    // Subscribed before the call leaves: the bus takes the match rule first, so a Response sent before the
    // call's reply still reaches us.
    request->subscribe(requestPath(bus, token));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, noTimeLimit), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [request, watcher] {
        watcher->deleteLater();
        if (request->m_finished)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            const QDBusError error = reply.error();
            request->finish(std::nullopt, error.message().isEmpty() ? error.name() : error.message());
            return;
        }
        // A portal older than the handle_token convention picks its own path: listen there instead.
        const QString handle = reply.value().path();
        if (!handle.isEmpty() && handle != request->m_path) {
            request->unsubscribe();
            request->subscribe(handle);
        }
    });
}

void PortalRequest::subscribe(const QString& path) {
    m_path = path;
    m_bus.connect(m_owner, m_path, requestInterface, QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
}

void PortalRequest::unsubscribe() {
    m_bus.disconnect(m_owner, m_path, requestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(QDBusMessage)));
}

void PortalRequest::onResponse(const QDBusMessage& message) {
    // QtDBus already matched the sender; the check stays here so no one else's Response is ever taken.
    if (m_finished || message.service() != m_owner || message.path() != m_path)
        return;
    const QVariantList arguments = message.arguments();
    if (message.signature() != QLatin1String("ua{sv}") || arguments.size() != 2) {
        finish(std::nullopt, QStringLiteral("a malformed Response"));
        return;
    }
    Response response;
    response.code = arguments.at(0).toUInt();
    response.results = qdbus_cast<QVariantMap>(arguments.at(1));
    finish(response, QString());
}

void PortalRequest::finish(std::optional<Response> response, const QString& error) {
    m_finished = true;
    unsubscribe();
    deleteLater();
    const Done done = std::move(m_done);
    done(std::move(response), error);
}

} // namespace Nerlo

#include "moc_PortalRequest.cpp"
