#include "NotificationService.h"

#include "FutureValue.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace Nerlo {

const QString NotificationService::categoryIdentifier = QStringLiteral("NERLO_REMINDER");
const QString NotificationService::amountKey = QStringLiteral("nerlo.logAmountMl");
const QString NotificationService::presetKey = QStringLiteral("nerlo.logPresetId");

namespace {

const QString appName = QStringLiteral("Nerlo");
// The desktop file the server may take the icon and the application's name from.
const QString desktopEntry = QStringLiteral("studio.quendrel.Nerlo");

const QString logGlass = QStringLiteral("LOG_GLASS");
const QString snooze30 = QStringLiteral("SNOOZE_30");
const QString snooze1h = QStringLiteral("SNOOZE_1H");
const QString muteToday = QStringLiteral("MUTE_TODAY");

QString newRequestIdentifier() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QFuture<void> finished() {
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// Far more reminders than a day's cap allows on screen at once; the record names the newest this many.
constexpr qsizetype maxRecordedIds = 256;
// A record of that many ids, whatever their width, with room to spare.
constexpr qint64 maxRecordSize = 8 * 1024;

const QString busField = QStringLiteral("bus");
const QString serverField = QStringLiteral("server");
const QString idsField = QStringLiteral("ids");

} // namespace

std::optional<NotificationService::Record> NotificationService::readRecord(const QString& path) {
    QByteArray data;
    try {
        data = AtomicFile::readRegular(path, maxRecordSize);
    } catch (const FileFailure& failure) {
        if (failure.code() != FileError::notFound)
            qCWarning(Logger::notifications, "Ignored the record of the reminders on screen: %s",
                      qUtf8Printable(failure.text()));
        return std::nullopt;
    }
    // Whatever is there is taken only whole: a bus id as GetId gives it, a unique bus name, ids the server
    // could have given.
    static const QRegularExpression busPattern(QStringLiteral("^[0-9a-f]{32}$"));
    static const QRegularExpression serverPattern(QStringLiteral("^:[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)+$"));
    const QJsonObject object = QJsonDocument::fromJson(data).object();
    Record record{object.value(busField).toString(), object.value(serverField).toString(), {}};
    const QJsonArray ids = object.value(idsField).toArray();
    bool valid = busPattern.match(record.bus).hasMatch() && record.server.size() <= 255 &&
                 serverPattern.match(record.server).hasMatch() && !ids.isEmpty() && ids.size() <= maxRecordedIds;
    for (qsizetype i = 0; valid && i < ids.size(); ++i) {
        const double id = ids.at(i).toDouble(-1);
        valid = id >= 1 && id <= double(std::numeric_limits<quint32>::max()) && id == std::floor(id);
        record.ids << quint32(valid ? id : 0);
    }
    if (!valid) {
        qCWarning(Logger::notifications, "Ignored a malformed record of the reminders on screen in %s",
                  qUtf8Printable(path));
        return std::nullopt;
    }
    return record;
}

QByteArray NotificationService::encodeRecord(const Record& record) {
    QJsonArray ids;
    for (quint32 id : record.ids)
        ids.append(qint64(id));
    return QJsonDocument(QJsonObject{{busField, record.bus}, {serverField, record.server}, {idsField, ids}})
        .toJson(QJsonDocument::Compact);
}

NotificationService::NotificationService(DesktopNotifications& server,
                                         std::unique_ptr<NotificationAuthorizationSource> authorization,
                                         TimerFactory& timers, QObject* parent)
    : QObject(parent), m_server(server), m_timers(timers), m_authorization(std::move(authorization)) {
    if (m_authorization) {
        m_authorizationStatus = m_authorization->status();
        connect(m_authorization.get(), &NotificationAuthorizationSource::statusChanged, this, [this] {
            m_authorizationStatus = m_authorization->status();
            Q_EMIT authorizationStatusChanged();
        });
    }
    connect(&m_server, &DesktopNotifications::serverChanged, this, &NotificationService::onServerChanged);
    connect(&m_server, &DesktopNotifications::actionInvoked, this, &NotificationService::onActionInvoked);
    connect(&m_server, &DesktopNotifications::notificationClosed, this, [this](quint32 id, quint32) {
        m_delivered.remove(id);
        updateRecord();
    });
    if (!m_server.serverOwner().isEmpty())
        onServerChanged(m_server.serverOwner());
}

NotificationService::~NotificationService() {
    removeAllPending();
}

void NotificationService::setActionRouter(NotificationActionRouting* router) {
    m_router = router;
    m_routerObject = dynamic_cast<QObject*>(router);
}

NotificationActionRouting* NotificationService::actionRouter() const {
    return m_routerObject ? m_router : nullptr;
}

void NotificationService::onServerChanged(const QString& owner) {
    // A new server numbers its notifications afresh: the ids held mean nothing to it.
    m_delivered.clear();
    m_serverHasActions.reset();
    settleLeftBehind();
    updateRecord();
    if (owner.isEmpty())
        return;
    m_server.capabilities(this, [this, owner](std::optional<QStringList> capabilities) {
        if (capabilities && owner == m_server.serverOwner())
            m_serverHasActions = capabilities->contains(QStringLiteral("actions"));
    });
}

void NotificationService::registerCategories(const QString& logTitle) {
    if (m_registeredLogTitle == logTitle)
        return;
    // No "default" action: a click on the reminder itself does nothing. The server has no destructive
    // style, so "mute for today" is an action like the others.
    m_categoryActions = {logGlass,  logTitle,
                         snooze30,  localizedString(QStringLiteral("notification.action.snooze_30")),
                         snooze1h,  localizedString(QStringLiteral("notification.action.snooze_1h")),
                         muteToday, localizedString(QStringLiteral("notification.action.mute_today"))};
    m_registeredLogTitle = logTitle;
}

QFuture<void> NotificationService::scheduleReminder(const QString& title, const QString& body,
                                                    const ReminderLogAction& logAction) {
    registerCategories(logAction.title);
    QVariantMap userInfo{{amountKey, logAction.amountMl}};
    if (logAction.presetId)
        userInfo.insert(presetKey, logAction.presetId->toString(QUuid::WithoutBraces).toUpper());
    DesktopNotifications::Request request;
    request.summary = title;
    request.body = body;
    request.actions = m_categoryActions;
    request.hints.insert(QStringLiteral("category"), categoryIdentifier);
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    post(std::move(request), newRequestIdentifier(), userInfo, true, done);
    return done->future();
}

QFuture<void> NotificationService::postNotice(const QString& title, const QString& body) {
    DesktopNotifications::Request request;
    request.summary = title;
    request.body = body;
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    post(std::move(request), newRequestIdentifier(), {}, false, done);
    return done->future();
}

void NotificationService::post(DesktopNotifications::Request request, const QString& requestIdentifier,
                               const QVariantMap& userInfo, bool isReminder, std::shared_ptr<QPromise<void>> done) {
    request.appName = appName;
    request.replacesId = 0;
    request.hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
    auto timer = m_timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse);
    Timer* raw = timer.get();
    m_pending.push_back(Pending{std::move(timer), done});
    connect(raw, &Timer::timeout, this, [=, this] {
        // The pending entry goes now; its timer is deleted once this slot has returned.
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->timer.get() == raw) {
                it->timer.release()->deleteLater();
                m_pending.erase(it);
                break;
            }
        }
        if (m_serverHasActions) {
            send(request, requestIdentifier, userInfo, isReminder, done);
            return;
        }
        // Not known yet (no server seen so far, or its answer is still out): ask first.
        m_server.capabilities(this, [=, this](std::optional<QStringList> capabilities) {
            if (capabilities && !m_server.serverOwner().isEmpty())
                m_serverHasActions = capabilities->contains(QStringLiteral("actions"));
            send(request, requestIdentifier, userInfo, isReminder, done);
        });
    });
    raw->start(triggerDelay);
}

void NotificationService::send(const DesktopNotifications::Request& original, const QString& requestIdentifier,
                               const QVariantMap& userInfo, bool isReminder, std::shared_ptr<QPromise<void>> done) {
    DesktopNotifications::Request request = original;
    if (isReminder && m_serverHasActions == false) {
        // A server that shows no actions gets a plain notice: buttons it would drop could not be answered.
        request.actions.clear();
        request.hints.remove(QStringLiteral("category"));
    }
    const bool hasActions = !request.actions.isEmpty();
    m_server.notify(request, this,
                    [this, requestIdentifier, userInfo, isReminder, hasActions, done](std::optional<quint32> id,
                                                                                      const QString& error) {
                        if (id) {
                            m_delivered.insert(*id, Delivered{requestIdentifier, userInfo, hasActions, false});
                            updateRecord();
                            if (isReminder)
                                qCInfo(Logger::notifications, "Scheduled reminder id=%s",
                                       qUtf8Printable(requestIdentifier));
                        } else if (isReminder) {
                            qCCritical(Logger::notifications, "Failed to schedule reminder: %s", qUtf8Printable(error));
                        } else {
                            qCCritical(Logger::notifications, "Failed to post notice: %s", qUtf8Printable(error));
                        }
                        done->finish();
                    });
}

void NotificationService::removeAllPending() {
    // The callers of the requests taken back are not left waiting.
    for (Pending& pending : m_pending)
        pending.done->finish();
    m_pending.clear();
}

void NotificationService::removeAllDelivered() {
    const QList<quint32> ids = m_delivered.keys();
    m_delivered.clear();
    for (quint32 id : ids)
        m_server.closeNotification(id);
    updateRecord();
}

void NotificationService::withdrawAll(std::chrono::milliseconds limit) {
    removeAllPending();
    // Each answer that comes lands in m_delivered, as it would have in the event loop.
    if (const int unanswered = m_server.awaitAnswers(limit))
        qCWarning(Logger::notifications,
                  "The notification server did not answer in time: %d notifications cannot be taken back", unanswered);
    removeAllDelivered();
}

void NotificationService::keepRecordIn(const QString& path) {
    m_recordPath = path;
    m_leftBehind = readRecord(path);
    m_server.busId(this, [this](std::optional<QString> id) {
        m_busId = id.value_or(QString());
        settleLeftBehind();
        updateRecord();
    });
}

void NotificationService::settleLeftBehind() {
    if (!m_leftBehind || !m_busId)
        return;
    const QString owner = m_server.serverOwner();
    // With no server known yet, the next one to show up decides: a new one has never shown these.
    if (owner.isEmpty() && !m_busId->isEmpty())
        return;
    if (*m_busId == m_leftBehind->bus && owner == m_leftBehind->server) {
        // The same server on the same bus: it numbers its notifications from one run to the next of
        // Nerlo without ever reusing an id, so these are the reminders, or ids it no longer shows.
        for (quint32 id : std::as_const(m_leftBehind->ids))
            m_server.closeNotification(id);
        qCInfo(Logger::notifications, "Took back the reminders an earlier run left on screen: %d",
               int(m_leftBehind->ids.size()));
    }
    m_leftBehind.reset();
    updateRecord();
}

void NotificationService::updateRecord() {
    if (m_recordPath.isEmpty())
        return;
    QList<quint32> ids;
    for (auto it = m_delivered.cbegin(); it != m_delivered.cend(); ++it) {
        if (it->hasActions)
            ids << it.key();
    }
    std::sort(ids.begin(), ids.end());
    if (ids.size() > maxRecordedIds)
        ids.remove(0, ids.size() - maxRecordedIds);
    if (m_recorded == ids)
        return;
    if (ids.isEmpty()) {
        // What an earlier run left stays named there until it is taken back.
        if (m_leftBehind)
            return;
        if (::unlink(QFile::encodeName(m_recordPath).constData()) != 0 && errno != ENOENT)
            qCWarning(Logger::notifications, "Cannot remove %s: %s", qUtf8Printable(m_recordPath),
                      std::strerror(errno));
        m_recorded = ids;
        return;
    }
    const QString server = m_server.serverOwner();
    if (!m_busId || m_busId->isEmpty() || server.isEmpty())
        return; // nothing to name the server by yet
    try {
        // It has only to outlast Nerlo: the server it names ends with the session, and the runtime folder
        // with it. The one durable write of a reminder stays the engine's.
        AtomicFile::write(m_recordPath, encodeRecord(Record{*m_busId, server, ids}),
                          AtomicFile::Durability::processEnd);
        m_recorded = ids;
    } catch (const FileFailure& failure) {
        qCWarning(Logger::notifications, "Cannot record the reminders on screen: %s", qUtf8Printable(failure.text()));
    }
}

void NotificationService::onActionInvoked(quint32 id, const QString& actionKey) {
    const auto it = m_delivered.find(id);
    if (it == m_delivered.end() || it->answered)
        return; // not one of ours, or already answered
    const bool known =
        actionKey == logGlass || actionKey == snooze30 || actionKey == snooze1h || actionKey == muteToday;
    // Routed once: a repeated ActionInvoked for the same id finds it answered. It stays held so the
    // removals can still close it.
    if (known)
        it->answered = true;
    // Copies: routing may clear the map (a snooze removes what was delivered).
    const Delivered delivered = *it;
    handleAction(actionKey, delivered.requestIdentifier, delivered.userInfo);
}

QFuture<void> NotificationService::handleAction(const QString& actionIdentifier, const QString& requestIdentifier,
                                                const QVariantMap& userInfo) {
    if (actionIdentifier != logGlass && actionIdentifier != snooze30 && actionIdentifier != snooze1h &&
        actionIdentifier != muteToday) {
        qCInfo(Logger::notifications, "Ignoring unknown action id=%s", qUtf8Printable(actionIdentifier));
        return finished();
    }
    NotificationActionRouting* router = actionRouter();
    if (!router) {
        qCCritical(Logger::notifications, "Received action but no router is registered");
        return finished();
    }
    qCInfo(Logger::notifications, "Handling action=%s notification=%s", qUtf8Printable(actionIdentifier),
           qUtf8Printable(requestIdentifier));
    if (actionIdentifier == snooze30)
        return router->snooze30();
    if (actionIdentifier == snooze1h)
        return router->snooze1h();
    if (actionIdentifier == muteToday)
        return router->muteToday();
    std::optional<QUuid> presetId;
    const QVariant preset = userInfo.value(presetKey);
    if (preset.typeId() == QMetaType::QString) {
        const QUuid parsed(preset.toString());
        if (!parsed.isNull())
            presetId = parsed;
    }
    std::optional<double> amount;
    const QVariant amountValue = userInfo.value(amountKey);
    if (amountValue.typeId() == QMetaType::Double)
        amount = amountValue.toDouble();
    return router->logFromNotification(presetId, amount);
}

} // namespace Nerlo

#include "moc_NotificationService.cpp"
