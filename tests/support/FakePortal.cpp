// A stand-in for the desktop portal on a private session bus. It owns "org.freedesktop.portal.Desktop" and
// speaks two of its interfaces the way the real portal does:
//
// - Settings: Read answers the value inside a variant inside a variant.
// - GlobalShortcuts (version 1; left out with --no-global-shortcuts): CreateSession, ListShortcuts and
//   BindShortcuts answer a Request path at once and their outcome through that Request's Response signal,
//   sent to the caller alone; sessions and requests live at the paths the real portal derives from the
//   caller's unique name and the handle tokens; Activated, Deactivated and ShortcutsChanged are sent to a
//   session's owner; a session's Close ends it. What BindShortcuts binds is remembered for the application
//   across sessions, as a desktop does, so a later session lists it. With --binds-with-session it also binds
//   the shortcuts a CreateSession offers in its options, as KDE Plasma 5.27's back end does.
//
// The real portal is a front end that hands each call to a back end of the desktop's, and the front end can
// restart alone. With --backend-state FILE the back end's part lives in FILE: the sessions it holds and what
// it binds for the application outlive the process, so the next one started with the same FILE is that front
// end restarted (its own sessions are gone, the back end's are not). A CreateSession at a path the back end
// still holds fails, as the real back end refuses it, and frees the path, as the real front end then closes
// the back end's session there. More switches:
//   --fail-sessions N                      the first N CreateSession calls of this run fail
//   --hold-listings                        ListShortcuts answers nothing until HoldListings(false)
//   --answer-after MS                      a portal slow to start: HoldAnswers(true) for its first MS ms
//
// The tests steer it through "studio.quendrel.NerloTest.FakePortal":
//   Set(s namespace, s key, v value)       stores a setting and emits SettingChanged
//   Activate(s session, s id)              Activated for that session ("": every session)
//   Deactivate(s session, s id)            Deactivated likewise
//   ChangeTrigger(s id, s trigger)         the user chose other keys: ShortcutsChanged to every session
//   SetBindResponse(u code)                what BindShortcuts answers from now on (0 bound, 1 the user said no)
//   SetResponseFirst(b first)              send each Response before the call's reply rather than after
//   HoldReads(b hold)                      keep each Read's answer (the value as it was asked) until false
//   HoldListings(b hold)                   keep each ListShortcuts' answer until false
//   HoldAnswers(b hold)                    keep every GlobalShortcuts answer (the version's, each call's reply
//                                          and Response) until false
//   HoldResponses(b hold)                  reply to each Request-style call at once, keep its Response until false
//   Calls() -> as                          "CreateSession", "ListShortcuts", "BindShortcuts", "Close <session>"
//   BoundShortcuts() -> as                 the last BindShortcuts' shortcuts: "id|description|preferred_trigger"
//   Sessions() -> as                       the open sessions
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString controlInterface = QStringLiteral("studio.quendrel.NerloTest.FakePortal");

struct ShortcutEntry {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ShortcutEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ShortcutEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

using ShortcutEntries = QList<ShortcutEntry>;

// "CTRL+ALT+w" as a desktop shows it: "Ctrl+Alt+W".
QString describeTrigger(const QString& trigger) {
    static const QHash<QString, QString> modifiers{{QStringLiteral("CTRL"), QStringLiteral("Ctrl")},
                                                   {QStringLiteral("ALT"), QStringLiteral("Alt")},
                                                   {QStringLiteral("SHIFT"), QStringLiteral("Shift")},
                                                   {QStringLiteral("LOGO"), QStringLiteral("Meta")}};
    QStringList parts = trigger.split(QLatin1Char('+'));
    for (QString& part : parts)
        part = modifiers.value(part, part.toUpper());
    return parts.join(QLatin1Char('+'));
}

// The caller's unique name as the portal puts it into paths: ":1.42" becomes "1_42".
QString senderElement(const QString& sender) {
    return sender.mid(sender.startsWith(QLatin1Char(':')) ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char('_'));
}

struct Options {
    bool globalShortcuts = true;
    bool bindsWithSession = false;
    QString backEndState;
    int failSessions = 0;
    bool holdListings = false;
    int answerAfterMs = 0;
};

class FakeDesktop : public QDBusVirtualObject {
public:
    explicit FakeDesktop(const Options& options)
        : m_globalShortcuts(options.globalShortcuts), m_bindsWithSession(options.bindsWithSession),
          m_backEndState(options.backEndState), m_failSessions(options.failSessions),
          m_holdListings(options.holdListings) {
        loadBackEnd();
        if (options.answerAfterMs > 0) {
            m_holdAnswers = true;
            QTimer::singleShot(options.answerAfterMs, [this] { holdAnswers(false); });
        }
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        m_connection = connection;
        const QString interface = message.interface();
        if (interface == settingsInterface)
            return handleSettings(message);
        if (interface == propertiesInterface && message.member() == QLatin1String("Get"))
            return handleGet(message);
        if (interface == shortcutsInterface && m_globalShortcuts)
            return handleShortcuts(message);
        if (interface == sessionInterface && message.member() == QLatin1String("Close") &&
            m_sessions.contains(message.path())) {
            m_sessions.remove(message.path());
            m_backEndSessions.remove(message.path());
            saveBackEnd();
            m_calls << QStringLiteral("Close ") + message.path();
            return reply(message, {});
        }
        if (interface == controlInterface)
            return handleControl(message);
        return fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), message.member());
    }

private:
    bool reply(const QDBusMessage& message, const QVariantList& arguments) {
        QDBusMessage answer = message.createReply(arguments);
        m_connection.send(answer);
        return true;
    }

    bool fail(const QDBusMessage& message, const QString& name, const QString& text) {
        m_connection.send(message.createErrorReply(name, text));
        return true;
    }

    bool handleSettings(const QDBusMessage& message) {
        const QVariantList args = message.arguments();
        if (message.member() != QLatin1String("Read") || args.size() != 2)
            return fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), message.member());
        const QString id = args[0].toString() + QLatin1Char('\n') + args[1].toString();
        if (!m_values.contains(id))
            return fail(message, QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                        QStringLiteral("Requested setting not found"));
        const QVariant inner = QVariant::fromValue(QDBusVariant(m_values.value(id)));
        if (m_holdReads) {
            m_heldReads.append(message.createReply({QVariant::fromValue(QDBusVariant(inner))}));
            return true;
        }
        return reply(message, {QVariant::fromValue(QDBusVariant(inner))});
    }

    bool handleGet(const QDBusMessage& message) {
        const QVariantList args = message.arguments();
        if (m_globalShortcuts && args.value(0).toString() == shortcutsInterface &&
            args.value(1).toString() == QLatin1String("version")) {
            if (m_holdAnswers) {
                m_heldAnswers.append([this, message] { handleGet(message); });
                return true;
            }
            return reply(message, {QVariant::fromValue(QDBusVariant(1u))});
        }
        return fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                    QStringLiteral("No such property"));
    }

    // Answers a Request-style call: the request's path as the reply, the outcome as its Response, in the
    // order the test chose.
    bool respond(const QDBusMessage& message, const QVariantMap& options, uint code, const QVariantMap& results) {
        if (m_holdListings && message.member() == QLatin1String("ListShortcuts")) {
            m_heldListings.append(
                [this, message, options, code, results] { respond(message, options, code, results); });
            return true;
        }
        if (m_holdAnswers) {
            m_heldAnswers.append([this, message, options, code, results] { respond(message, options, code, results); });
            return true;
        }
        const QString sender = message.service();
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        const QString request = QStringLiteral("%1/request/%2/%3").arg(portalPath, senderElement(sender), token);
        QDBusMessage response =
            QDBusMessage::createTargetedSignal(sender, request, requestInterface, QStringLiteral("Response"));
        response << code << results;
        if (m_holdResponses) {
            m_heldResponses.append(response);
            return reply(message, {QVariant::fromValue(QDBusObjectPath(request))});
        }
        if (m_responseFirst) {
            m_connection.send(response);
            return reply(message, {QVariant::fromValue(QDBusObjectPath(request))});
        }
        reply(message, {QVariant::fromValue(QDBusObjectPath(request))});
        QTimer::singleShot(0, [connection = m_connection, response]() mutable { connection.send(response); });
        return true;
    }

    QVariant entriesValue(const ShortcutEntries& entries) const { return QVariant::fromValue(entries); }

    ShortcutEntries described(const ShortcutEntries& entries) const {
        ShortcutEntries out;
        for (const ShortcutEntry& entry : entries)
            out.append({entry.id,
                        {{QStringLiteral("description"), entry.properties.value(QStringLiteral("description"))},
                         {QStringLiteral("trigger_description"),
                          entry.properties.value(QStringLiteral("trigger_description"))}}});
        return out;
    }

    bool handleShortcuts(const QDBusMessage& message) {
        const QVariantList args = message.arguments();
        const QString member = message.member();
        if (member == QLatin1String("CreateSession") && message.signature() == QLatin1String("a{sv}")) {
            m_calls << member;
            const QVariantMap options = qdbus_cast<QVariantMap>(args[0]);
            const QString session = QStringLiteral("%1/session/%2/%3")
                                        .arg(portalPath, senderElement(message.service()),
                                             options.value(QStringLiteral("session_handle_token")).toString());
            if (m_failSessions > 0) {
                --m_failSessions;
                return fail(message, QStringLiteral("org.freedesktop.portal.Error.Failed"),
                            QStringLiteral("The back end made no session"));
            }
            // The back end refuses a session at a path it holds; the real front end then closes the back
            // end's session at the handle of the session it could not make, which frees that path.
            if (m_backEndSessions.remove(session)) {
                saveBackEnd();
                return fail(message, QStringLiteral("org.freedesktop.portal.Error.Failed"),
                            QStringLiteral("The back end holds a session at ") + session);
            }
            m_sessions.insert(session, message.service());
            m_backEndSessions.insert(session);
            const QVariant offered = options.value(QStringLiteral("shortcuts"));
            if (m_bindsWithSession && offered.metaType() == QMetaType::fromType<QDBusArgument>())
                bind(qdbus_cast<ShortcutEntries>(offered.value<QDBusArgument>()));
            saveBackEnd();
            // As the real portal does, the handle comes back as text.
            return respond(message, options, 0, {{QStringLiteral("session_handle"), session}});
        }
        if (member == QLatin1String("ListShortcuts") && message.signature() == QLatin1String("oa{sv}")) {
            if (!ownsSession(message))
                return fail(message, QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                            QStringLiteral("No session"));
            m_calls << member;
            return respond(message, qdbus_cast<QVariantMap>(args[1]), 0,
                           {{QStringLiteral("shortcuts"), entriesValue(described(m_remembered))}});
        }
        if (member == QLatin1String("BindShortcuts") && message.signature() == QLatin1String("oa(sa{sv})sa{sv}")) {
            if (!ownsSession(message))
                return fail(message, QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                            QStringLiteral("No session"));
            m_calls << member;
            const auto shortcuts = qdbus_cast<ShortcutEntries>(args[1]);
            m_bound.clear();
            for (const ShortcutEntry& entry : shortcuts)
                m_bound << QStringLiteral("%1|%2|%3")
                               .arg(entry.id, entry.properties.value(QStringLiteral("description")).toString(),
                                    entry.properties.value(QStringLiteral("preferred_trigger")).toString());
            const QVariantMap options = qdbus_cast<QVariantMap>(args[3]);
            if (m_bindResponse != 0)
                return respond(message, options, m_bindResponse, {});
            bind(shortcuts);
            return respond(message, options, 0, {{QStringLiteral("shortcuts"), entriesValue(described(m_remembered))}});
        }
        return fail(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), member);
    }

    bool ownsSession(const QDBusMessage& message) const {
        const QString session = message.arguments().value(0).value<QDBusObjectPath>().path();
        return m_sessions.value(session) == message.service() && !message.service().isEmpty();
    }

    // Binds each shortcut on the keys it asks for.
    void bind(const ShortcutEntries& shortcuts) {
        for (const ShortcutEntry& entry : shortcuts)
            remember({entry.id,
                      {{QStringLiteral("description"), entry.properties.value(QStringLiteral("description"))},
                       {QStringLiteral("trigger_description"),
                        describeTrigger(entry.properties.value(QStringLiteral("preferred_trigger")).toString())}}});
    }

    void remember(const ShortcutEntry& entry) {
        for (ShortcutEntry& known : m_remembered)
            if (known.id == entry.id) {
                known = entry;
                saveBackEnd();
                return;
            }
        m_remembered.append(entry);
        saveBackEnd();
    }

    // The back end's sessions and what it binds, as a front end that restarts alone finds them again.
    void loadBackEnd() {
        QFile file(m_backEndState);
        if (m_backEndState.isEmpty() || !file.open(QIODevice::ReadOnly))
            return;
        const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& session : state.value(QStringLiteral("sessions")).toArray())
            m_backEndSessions.insert(session.toString());
        for (const QJsonValue& value : state.value(QStringLiteral("bound")).toArray()) {
            const QJsonObject entry = value.toObject();
            m_remembered.append(
                {entry.value(QStringLiteral("id")).toString(),
                 {{QStringLiteral("description"), entry.value(QStringLiteral("description")).toString()},
                  {QStringLiteral("trigger_description"),
                   entry.value(QStringLiteral("trigger_description")).toString()}}});
        }
    }

    void saveBackEnd() const {
        if (m_backEndState.isEmpty())
            return;
        QJsonArray sessions;
        for (const QString& session : m_backEndSessions)
            sessions.append(session);
        QJsonArray bound;
        for (const ShortcutEntry& entry : m_remembered)
            bound.append(QJsonObject{
                {QStringLiteral("id"), entry.id},
                {QStringLiteral("description"), entry.properties.value(QStringLiteral("description")).toString()},
                {QStringLiteral("trigger_description"),
                 entry.properties.value(QStringLiteral("trigger_description")).toString()}});
        QSaveFile file(m_backEndState);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(
                QJsonDocument(QJsonObject{{QStringLiteral("sessions"), sessions}, {QStringLiteral("bound"), bound}})
                    .toJson()) < 0 ||
            !file.commit())
            QTextStream(stderr) << "fake portal: cannot keep the back end's state in " << m_backEndState << "\n";
    }

    // Sends a GlobalShortcuts signal about `session` ("" for every open one) to its owner.
    void emitForSessions(const QString& session, const QString& name, const QVariantList& arguments) {
        const QStringList sessions = session.isEmpty() ? m_sessions.keys() : QStringList{session};
        for (const QString& path : sessions) {
            const QString owner = m_sessions.value(path);
            QDBusMessage signal = owner.isEmpty()
                                      ? QDBusMessage::createSignal(portalPath, shortcutsInterface, name)
                                      : QDBusMessage::createTargetedSignal(owner, portalPath, shortcutsInterface, name);
            signal << QVariant::fromValue(QDBusObjectPath(path));
            for (const QVariant& argument : arguments)
                signal << argument;
            m_connection.send(signal);
        }
    }

    bool handleControl(const QDBusMessage& message) {
        const QVariantList args = message.arguments();
        const QString member = message.member();
        if (member == QLatin1String("Set") && args.size() == 3) {
            const QVariant value = args[2].value<QDBusVariant>().variant();
            m_values.insert(args[0].toString() + QLatin1Char('\n') + args[1].toString(), value);
            QDBusMessage changed =
                QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
            changed << args[0] << args[1] << QVariant::fromValue(QDBusVariant(value));
            m_connection.send(changed);
            return reply(message, {});
        }
        if ((member == QLatin1String("Activate") || member == QLatin1String("Deactivate")) && args.size() == 2) {
            const qulonglong now = qulonglong(QDateTime::currentMSecsSinceEpoch()) * 1000;
            emitForSessions(args[0].toString(),
                            member == QLatin1String("Activate") ? QStringLiteral("Activated")
                                                                : QStringLiteral("Deactivated"),
                            {args[1].toString(), QVariant::fromValue(now), QVariantMap()});
            return reply(message, {});
        }
        if (member == QLatin1String("ChangeTrigger") && args.size() == 2) {
            for (ShortcutEntry& known : m_remembered)
                if (known.id == args[0].toString()) {
                    known.properties.insert(QStringLiteral("trigger_description"), args[1].toString());
                    saveBackEnd();
                    emitForSessions({}, QStringLiteral("ShortcutsChanged"), {entriesValue(described({known}))});
                }
            return reply(message, {});
        }
        if (member == QLatin1String("SetBindResponse") && args.size() == 1) {
            m_bindResponse = args[0].toUInt();
            return reply(message, {});
        }
        if (member == QLatin1String("SetResponseFirst") && args.size() == 1) {
            m_responseFirst = args[0].toBool();
            return reply(message, {});
        }
        if (member == QLatin1String("HoldReads") && args.size() == 1) {
            m_holdReads = args[0].toBool();
            if (!m_holdReads)
                for (const QDBusMessage& held : std::exchange(m_heldReads, {}))
                    m_connection.send(held);
            return reply(message, {});
        }
        if (member == QLatin1String("HoldListings") && args.size() == 1) {
            m_holdListings = args[0].toBool();
            if (!m_holdListings)
                for (const std::function<void()>& answer : std::exchange(m_heldListings, {}))
                    answer();
            return reply(message, {});
        }
        if (member == QLatin1String("HoldAnswers") && args.size() == 1) {
            holdAnswers(args[0].toBool());
            return reply(message, {});
        }
        if (member == QLatin1String("HoldResponses") && args.size() == 1) {
            m_holdResponses = args[0].toBool();
            if (!m_holdResponses)
                for (const QDBusMessage& held : std::exchange(m_heldResponses, {}))
                    m_connection.send(held);
            return reply(message, {});
        }
        if (member == QLatin1String("Calls"))
            return reply(message, {m_calls});
        if (member == QLatin1String("BoundShortcuts"))
            return reply(message, {m_bound});
        if (member == QLatin1String("Sessions"))
            return reply(message, {QStringList(m_sessions.keys())});
        return fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
    }

    void holdAnswers(bool hold) {
        m_holdAnswers = hold;
        if (!hold)
            for (const std::function<void()>& answer : std::exchange(m_heldAnswers, {}))
                answer();
    }

    bool m_globalShortcuts;
    bool m_bindsWithSession;
    QString m_backEndState;
    int m_failSessions;
    bool m_holdListings;
    QList<std::function<void()>> m_heldListings;
    QSet<QString> m_backEndSessions; // every session the back end holds, this front end's and earlier ones'
    QDBusConnection m_connection{QString()};
    QHash<QString, QVariant> m_values;
    QHash<QString, QString> m_sessions; // path → owner's unique name
    ShortcutEntries m_remembered;
    QStringList m_calls;
    QStringList m_bound;
    uint m_bindResponse = 0;
    bool m_responseFirst = false;
    bool m_holdReads = false;
    QList<QDBusMessage> m_heldReads;
    bool m_holdAnswers = false;
    QList<std::function<void()>> m_heldAnswers;
    bool m_holdResponses = false;
    QList<QDBusMessage> m_heldResponses;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<ShortcutEntry>();
    qDBusRegisterMetaType<ShortcutEntries>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QStringList arguments = app.arguments();
    const auto valueOf = [&](const QString& name) {
        const qsizetype at = arguments.indexOf(name);
        return at >= 0 ? arguments.value(at + 1) : QString();
    };
    Options options;
    options.globalShortcuts = !arguments.contains(QStringLiteral("--no-global-shortcuts"));
    options.bindsWithSession = arguments.contains(QStringLiteral("--binds-with-session"));
    options.backEndState = valueOf(QStringLiteral("--backend-state"));
    options.failSessions = valueOf(QStringLiteral("--fail-sessions")).toInt();
    options.holdListings = arguments.contains(QStringLiteral("--hold-listings"));
    options.answerAfterMs = valueOf(QStringLiteral("--answer-after")).toInt();
    FakeDesktop desktop(options);
    if (!bus.registerVirtualObject(portalPath, &desktop, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        QTextStream(stderr) << "fake portal: cannot register on the session bus\n";
        return 1;
    }
    return app.exec();
}
