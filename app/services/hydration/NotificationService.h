#pragma once

#include "NotificationAuthorizationSource.h"
#include "app/records/store/ReminderContracts.h"
#include "platform/core/DesktopNotifications.h"
#include "platform/core/Timer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <list>
#include <memory>

namespace Nerlo {

// What the caffeine notice needs of the notification service.
class NoticePosting {
public:
    virtual ~NoticePosting() = default;
    // Posts a plain notification; finishes once the server has answered, whatever the answer.
    virtual QFuture<void> postNotice(const QString& title, const QString& body) = 0;
};

// Nerlo's one gateway to the desktop's notification server: reminders with four actions, plain notices,
// and the reminder actions the user picks, handed to the action router (the reminder engine). Every
// request goes out 0.1 s after it is made, through a timer of our own, so removeAllPending() can still
// take it back. It keeps, per server id, what an action needs (the request's UUID, the drink's amount and
// preset); an id leaves once its action is routed or the server closes it, and all of them when another
// server takes over. Given a record file (keepRecordIn()), it also keeps there the ids of the reminders
// on screen, for the next start to take back. Main thread only.
class NotificationService : public QObject, public ReminderNotificationScheduling, public NoticePosting {
    Q_OBJECT
    Q_PROPERTY(QuendrelKit::UNAuthorizationStatus authorizationStatus READ authorizationStatus NOTIFY
                   authorizationStatusChanged)

public:
    static constexpr std::chrono::milliseconds triggerDelay{100};

    // `authorization` may be null (the status stays not determined); the service owns it.
    NotificationService(DesktopNotifications& server, std::unique_ptr<NotificationAuthorizationSource> authorization,
                        TimerFactory& timers = QtTimerFactory::shared(), QObject* parent = nullptr);
    ~NotificationService() override;

    QuendrelKit::UNAuthorizationStatus authorizationStatus() const { return m_authorizationStatus; }
    NotificationAuthorizationSource* authorization() const { return m_authorization.get(); }

    // The engine; held weakly: it must be a QObject, and the service forgets it when it is destroyed.
    void setActionRouter(NotificationActionRouting* router);
    NotificationActionRouting* actionRouter() const;

    QFuture<void> postNotice(const QString& title, const QString& body) override;
    QFuture<void> scheduleReminder(const QString& title, const QString& body,
                                   const ReminderLogAction& logAction) override;
    void removeAllPending() override;
    void removeAllDelivered() override;

    // Nerlo is ending: takes back what it has on screen or on its way there. Requests not sent yet are
    // dropped; a Notify still unanswered is waited for, at most `limit` and without the event loop, and
    // closed once it has its id; then every notification delivered is closed and the record emptied.
    void withdrawAll(std::chrono::milliseconds limit);

    // The reminders on screen are remembered in the file at `path` (in the runtime folder, the user's
    // alone) whenever they change, so a start after a run that ended without withdrawAll() (killed, or
    // crashed) can take them back: their buttons would otherwise reach no one, or a run that knows
    // nothing of them. Those an earlier run left there are taken back now, once the bus and the server
    // are known, if the server that shows them still runs.
    void keepRecordIn(const QString& path);

    // Routes one action of a reminder; finishes when the router has.
    QFuture<void> handleAction(const QString& actionIdentifier, const QString& requestIdentifier,
                               const QVariantMap& userInfo);

    // The title the reminder actions were last built with; empty before the first reminder.
    std::optional<QString> registeredLogTitle() const { return m_registeredLogTitle; }

    static const QString categoryIdentifier;
    static const QString amountKey;
    static const QString presetKey;

Q_SIGNALS:
    void authorizationStatusChanged();

private:
    struct Delivered {
        QString requestIdentifier;
        QVariantMap userInfo;
        // It shows buttons: left on screen by a run that ended, they would do nothing.
        bool hasActions = false;
        // An action of it was routed: a repeat is ignored, but it is still on screen until closed.
        bool answered = false;
    };
    // The reminders one run had on screen: the bus, the server's unique name on it, the ids it gave.
    struct Record {
        QString bus;
        QString server;
        QList<quint32> ids;
    };
    struct Pending {
        std::unique_ptr<Timer> timer;
        std::shared_ptr<QPromise<void>> done;
    };

    void registerCategories(const QString& logTitle);
    void post(DesktopNotifications::Request request, const QString& requestIdentifier, const QVariantMap& userInfo,
              bool isReminder, std::shared_ptr<QPromise<void>> done);
    void send(const DesktopNotifications::Request& request, const QString& requestIdentifier,
              const QVariantMap& userInfo, bool isReminder, std::shared_ptr<QPromise<void>> done);
    void onServerChanged(const QString& owner);
    void onActionInvoked(quint32 id, const QString& actionKey);
    void updateRecord();
    void settleLeftBehind();
    static std::optional<Record> readRecord(const QString& path);
    static QByteArray encodeRecord(const Record& record);

    DesktopNotifications& m_server;
    TimerFactory& m_timers;
    std::unique_ptr<NotificationAuthorizationSource> m_authorization;
    QuendrelKit::UNAuthorizationStatus m_authorizationStatus = QuendrelKit::UNAuthorizationStatus::notDetermined;
    QPointer<QObject> m_routerObject;
    NotificationActionRouting* m_router = nullptr;
    std::optional<QString> m_registeredLogTitle;
    QStringList m_categoryActions;
    // Whether the current server shows actions; unknown until GetCapabilities has answered.
    std::optional<bool> m_serverHasActions;
    QHash<quint32, Delivered> m_delivered;
    std::list<Pending> m_pending;
    // Empty: nothing is recorded.
    QString m_recordPath;
    // Unknown until the bus has answered; empty when it could not.
    std::optional<QString> m_busId;
    // What the file holds as far as this run knows; unknown until it first writes or removes it.
    std::optional<QList<quint32>> m_recorded;
    // What an earlier run left on screen, until it is taken back or known to be gone.
    std::optional<Record> m_leftBehind;
};

} // namespace Nerlo
