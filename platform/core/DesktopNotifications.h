#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <list>
#include <optional>

class QDBusMessage;
class QDBusPendingCall;
class QDBusPendingCallWatcher;

namespace Nerlo {

// The desktop's notification server (org.freedesktop.Notifications on the session bus), called only
// asynchronously. ActionInvoked and NotificationClosed are passed on only when the server's current owner
// sent them; a new owner (a restarted or replaced server, which numbers its notifications afresh) is
// announced by serverChanged(). Main thread only.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    struct Request {
        QString appName;
        quint32 replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        // Pairs of action key and label.
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = -1; // the server's default
    };

    // The session bus of the process, unless a test hands in another.
    explicit DesktopNotifications(QObject* parent = nullptr);
    explicit DesktopNotifications(const QDBusConnection& bus, QObject* parent = nullptr);

    // Sends Notify. `done` gets the server's id, or nothing and the error's text; it runs on the main thread
    // unless `context` is gone by then (or earlier, from awaitAnswers()).
    void notify(const Request& request, QObject* context,
                std::function<void(std::optional<quint32> id, const QString& error)> done);
    // For the end of the process, whose event loop has stopped: waits until the server has answered every
    // Notify sent so far, for at most `limit`, and runs the `done` of each answered one before returning.
    // The wait goes by round trips to the server, never to the bus alone, so a frozen server costs `limit`
    // and no more. Returns how many are still unanswered: their ids will never be known.
    int awaitAnswers(std::chrono::milliseconds limit);
    // Sends CloseNotification; the answer, error or not, is ignored.
    void closeNotification(quint32 id);
    // Returns once the bus holds every call sent so far, so they reach the server even when the process ends
    // right after. Only the bus is waited for, never the server (a hung or vanished one costs nothing), and
    // for at most `limit`.
    void flush(std::chrono::milliseconds limit = std::chrono::seconds(1));
    // Sends GetCapabilities; `done` gets the list, or nothing when the call failed.
    void capabilities(QObject* context, std::function<void(std::optional<QStringList>)> done);
    // Asks the bus daemon for the bus's id, which no other bus shares, a restarted one included: with it, a
    // server's unique name names one server even across sessions. `done` gets nothing when the call failed.
    void busId(QObject* context, std::function<void(std::optional<QString>)> done);

    // The unique bus name of the server's current owner; empty while none is known.
    QString serverOwner() const { return m_owner; }

Q_SIGNALS:
    // The name got a new owner (or lost it: an empty owner).
    void serverChanged(const QString& owner);
    void actionInvoked(quint32 id, const QString& actionKey);
    void notificationClosed(quint32 id, quint32 reason);

private Q_SLOTS:
    void onActionInvoked(quint32 id, const QString& actionKey, const QDBusMessage& message);
    void onNotificationClosed(quint32 id, quint32 reason, const QDBusMessage& message);

private:
    struct Unanswered {
        QPointer<QDBusPendingCallWatcher> watcher;
        std::function<void(const QDBusPendingCall&)> answer;
    };

    bool fromOwner(const QDBusMessage& message) const;
    void setOwner(const QString& owner);
    void answer(QDBusPendingCallWatcher* watcher);

    QDBusConnection m_bus;
    QString m_owner;
    // Notify calls whose answer has not been handed on, oldest first.
    std::list<Unanswered> m_unanswered;
};

} // namespace Nerlo
