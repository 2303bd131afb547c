#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <limits>
#include <optional>

class QDBusMessage;

namespace Nerlo {

// One call of an XDG desktop portal method that answers twice: the call returns the path of a Request
// object at once, and the outcome comes later as that object's Response signal. The portal may send the
// Response before the call's own reply reaches us, so the signal is subscribed first, at the path the portal
// will use ("/org/freedesktop/portal/desktop/request/<our unique name>/<token>"), and the call's options
// must carry the same token as "handle_token". Only the portal connection named by `portalOwner` is heard.
// Neither the call nor its Response has a time limit: a portal may answer late (just after login, or once
// the user has made up their mind in its dialog), and its late answer still counts. A caller that cannot go
// without the outcome for long sets its own deadline and manages meanwhile.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    // The portal's response codes.
    enum Code : uint { success = 0, cancelled = 1, ended = 2 };

    struct Response {
        uint code = ended;
        QVariantMap results;
    };

    // The timeout of a D-Bus call that waits as long as it takes (libdbus's DBUS_TIMEOUT_INFINITE).
    static constexpr int noTimeLimit = std::numeric_limits<int>::max();

    // Runs once: with the Response, or with nothing and the error's text when the call itself failed.
    using Done = std::function<void(std::optional<Response> response, const QString& error)>;

    // A fresh token, a valid last element of an object path.
    static QString newToken();
    // The path of the Request object the portal makes for `token` on `bus`.
    static QString requestPath(const QDBusConnection& bus, const QString& token);
    // The same escaping of our unique name for any handle the portal derives from a token (sessions too).
    static QString senderElement(const QDBusConnection& bus);

    // Sends `call` to the portal and runs `done` on the main thread, unless `context` is gone by then.
    static void send(const QDBusConnection& bus, const QString& portalOwner, const QDBusMessage& call,
                     const QString& token, QObject* context, Done done);

private Q_SLOTS:
    void onResponse(const QDBusMessage& message);

private:
    PortalRequest(const QDBusConnection& bus, const QString& portalOwner, Done done, QObject* context);
    void subscribe(const QString& path);
    void unsubscribe();
    void finish(std::optional<Response> response, const QString& error);

    QDBusConnection m_bus;
    QString m_owner;
    QString m_path;
    Done m_done;
    bool m_finished = false;
};

} // namespace Nerlo
