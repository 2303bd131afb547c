#include "GlobalShortcutsPortal.h"

#include "platform/core/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <algorithm>
#include <array>
#include <optional>

namespace Nerlo {

namespace {

const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// One element of the portal's shortcut lists, a(sa{sv}): an id and its properties.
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

// A shortcut list as the portal sends it; nothing when the value is not one.
std::optional<QList<GlobalShortcutsPortal::Bound>> boundList(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(sa{sv})"))
        return std::nullopt;
    QList<GlobalShortcutsPortal::Bound> list;
    for (const ShortcutEntry& entry : qdbus_cast<ShortcutEntries>(argument))
        list.append({entry.id, entry.properties.value(QStringLiteral("description")).toString(),
                     entry.properties.value(QStringLiteral("trigger_description")).toString()});
    return list;
}

// The shortcuts as BindShortcuts takes them.
ShortcutEntries entries(const QList<GlobalShortcutsPortal::Shortcut>& shortcuts) {
    ShortcutEntries list;
    for (const GlobalShortcutsPortal::Shortcut& shortcut : shortcuts)
        list.append({shortcut.id,
                     {{QStringLiteral("description"), shortcut.description},
                      {QStringLiteral("preferred_trigger"), shortcut.preferredTrigger}}});
    return list;
}

bool holdsAll(const QList<GlobalShortcutsPortal::Bound>& listed, const QList<GlobalShortcutsPortal::Shortcut>& wanted) {
    return std::all_of(wanted.cbegin(), wanted.cend(), [&](const GlobalShortcutsPortal::Shortcut& shortcut) {
        return std::any_of(listed.cbegin(), listed.cend(),
                           [&](const GlobalShortcutsPortal::Bound& bound) { return bound.id == shortcut.id; });
    });
}

QVariantMap withToken(const QString& token, QVariantMap options = {}) {
    options.insert(QStringLiteral("handle_token"), token);
    return options;
}

} // namespace

GlobalShortcutsPortal::GlobalShortcutsPortal(QObject* parent)
    : GlobalShortcutsPortal(QDBusConnection::sessionBus(), parent) {}

GlobalShortcutsPortal::GlobalShortcutsPortal(const QDBusConnection& bus, QObject* parent)
    : GlobalShortcutsPortal(bus, SystemMonotonicClock::shared(), parent) {}

GlobalShortcutsPortal::GlobalShortcutsPortal(const QDBusConnection& bus, const MonotonicClock& clock, QObject* parent)
    : GlobalShortcutsPortal(bus, clock, QtTimerFactory::shared(), parent) {}

GlobalShortcutsPortal::GlobalShortcutsPortal(const QDBusConnection& bus, const MonotonicClock& clock,
                                             TimerFactory& timers, QObject* parent)
    : QObject(parent), m_bus(bus), m_clock(clock),
      m_patience(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::coarse)) {
    qDBusRegisterMetaType<ShortcutEntry>();
    qDBusRegisterMetaType<ShortcutEntries>();
    connect(m_patience.get(), &Timer::timeout, this, &GlobalShortcutsPortal::slow);
}

GlobalShortcutsPortal::~GlobalShortcutsPortal() {
    // The portal also ends a session whose client leaves the bus; closing it says we are done now, and
    // frees the keys at once.
    const QString session = m_session.isEmpty() ? m_pendingSession : m_session;
    if (session.isEmpty())
        return;
    m_bus.send(QDBusMessage::createMethodCall(m_owner, session, sessionInterface, QStringLiteral("Close")));
}

template <typename Step> auto GlobalShortcutsPortal::inRound(Step step) {
    return [this, round = m_round, step = std::move(step)](auto&&... arguments) {
        if (round == m_round)
            step(std::forward<decltype(arguments)>(arguments)...);
    };
}

void GlobalShortcutsPortal::start(const QList<Shortcut>& shortcuts) {
    if (m_started)
        return;
    m_started = true;
    m_shortcuts = shortcuts;
    if (!m_bus.isConnected()) {
        becomeUnavailable(QStringLiteral("no session bus"));
        return;
    }
    // Watched before the first question and for the whole run: a portal that does not answer now may start
    // later (the desktop's session may still be starting), and a restarted one knows neither our session nor
    // the keys it held for it.
    auto* owners = new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { ownerChanged(newOwner); });
    readVersion();
}

void GlobalShortcutsPortal::readVersion() {
    // The first question goes to the name, which lets the bus start the portal; after that, to the owner the
    // watch reported.
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_owner.isEmpty() ? serviceName : m_owner, objectPath,
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << interfaceName << QStringLiteral("version");
    // No time limit: just after login the portal may take long to answer, and a question given up on is
    // never asked again while the same portal runs. slow() tells the caller to manage without it meanwhile.
    m_patience->start(patience);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, PortalRequest::noTimeLimit), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, step = inRound([this](const QDBusMessage& reply) { versionRead(reply); })] {
                watcher->deleteLater();
                step(watcher->reply());
            });
}

void GlobalShortcutsPortal::versionRead(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage) {
        becomeUnavailable(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
        return;
    }
    const QVariant version = reply.arguments().value(0).value<QDBusVariant>().variant();
    if (version.metaType() != QMetaType::fromType<uint>() || version.toUInt() < 1) {
        becomeUnavailable(QStringLiteral("the portal offers no global shortcuts"));
        return;
    }
    // From here on only this connection speaks for the portal, until the name has another owner.
    if (m_owner.isEmpty()) {
        m_owner = reply.service();
        subscribeToSignals();
    }
    createSession();
}

void GlobalShortcutsPortal::ownerChanged(const QString& newOwner) {
    if (newOwner == m_owner)
        return;
    const bool wasHere = !m_owner.isEmpty();
    if (wasHere)
        subscribeToSignals(false);
    ++m_round;
    m_session.clear();
    m_pendingSession.clear();
    m_held.clear();
    m_owner = newOwner;
    // Gone: the keys are off until a portal comes back, which the bus may start on the next call of anyone.
    if (m_owner.isEmpty()) {
        m_patience->stop();
        if (wasHere)
            Q_EMIT gone();
        return;
    }
    // A portal that has just started may fail the first session: its back end may still hold ours from
    // before the restart (see sessionCreated), or be starting too. A failed one is asked for once more.
    m_sessionRetries = 1;
    subscribeToSignals();
    readVersion();
}

void GlobalShortcutsPortal::subscribeToSignals(bool subscribe) {
    static const std::array<std::pair<QString, const char*>, 3> handlers{
        {{QStringLiteral("Activated"), SLOT(onActivated(QDBusMessage))},
         {QStringLiteral("Deactivated"), SLOT(onDeactivated(QDBusMessage))},
         {QStringLiteral("ShortcutsChanged"), SLOT(onShortcutsChanged(QDBusMessage))}}};
    for (const auto& [name, slot] : handlers) {
        if (subscribe)
            m_bus.connect(m_owner, objectPath, interfaceName, name, this, slot);
        else
            m_bus.disconnect(m_owner, objectPath, interfaceName, name, this, slot);
    }
}

void GlobalShortcutsPortal::createSession() {
    // The same on every start and every session: a back end that knows no id for an application outside a
    // sandbox keeps what the user bound under the session's token (KDE Plasma 5.27 names its shortcut group
    // after it, and the group keeps its keys after the session ends), so a later session finds the keys
    // again; under any other token its new group would get no keys, the old one holding them.
    const QString sessionToken = QStringLiteral("nerlo");
    m_pendingSession = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                           .arg(PortalRequest::senderElement(m_bus), sessionToken);
    const QString token = PortalRequest::newToken();
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_owner, objectPath, interfaceName, QStringLiteral("CreateSession"));
    // KDE Plasma 5.27 (Debian 12's) takes the shortcuts with the session, as a draft of the interface did,
    // and binds them there on the keys asked for; its BindShortcuts only opens its settings for the user to
    // bind them by hand. Other back ends ignore the option, and ListShortcuts tells which kind answered.
    call << withToken(token, {{QStringLiteral("session_handle_token"), sessionToken},
                              {QStringLiteral("shortcuts"), QVariant::fromValue(entries(m_shortcuts))}});
    PortalRequest::send(m_bus, m_owner, call, token, this,
                        inRound([this](std::optional<PortalRequest::Response> response, const QString& error) {
                            sessionCreated(std::move(response), error);
                        }));
}

void GlobalShortcutsPortal::sessionCreated(std::optional<PortalRequest::Response> response, const QString& error) {
    m_pendingSession.clear();
    // The portal sends the handle as text, though it is an object path.
    const QVariant handle = response ? response->results.value(QStringLiteral("session_handle")) : QVariant();
    const QString session = handle.metaType() == QMetaType::fromType<QDBusObjectPath>()
                                ? handle.value<QDBusObjectPath>().path()
                                : handle.toString();
    if (!response || response->code != PortalRequest::success || session.isEmpty()) {
        if (m_sessionRetries > 0) {
            --m_sessionRetries;
            // A front end that restarted alone leaves its back end holding our earlier session, and the back
            // end refuses another at that path; the front end then closes the back end's session there, so
            // the same path is free the second time.
            createSession();
            return;
        }
        becomeUnavailable(response ? QStringLiteral("the portal made no session") : error);
        return;
    }
    m_session = session;
    listShortcuts();
}

void GlobalShortcutsPortal::listShortcuts() {
    const QString token = PortalRequest::newToken();
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_owner, objectPath, interfaceName, QStringLiteral("ListShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << withToken(token);
    PortalRequest::send(m_bus, m_owner, call, token, this,
                        inRound([this](std::optional<PortalRequest::Response> response, const QString&) {
                            listed(std::move(response));
                        }));
}

void GlobalShortcutsPortal::listed(std::optional<PortalRequest::Response> response) {
    const auto list = response && response->code == PortalRequest::success
                          ? boundList(response->results.value(QStringLiteral("shortcuts")))
                          : std::nullopt;
    // Bound on an earlier start: binding again would only ask the user again.
    if (!list || !holdsAll(*list, m_shortcuts)) {
        bindShortcuts();
        return;
    }
    m_bound = *list;
    m_patience->stop();
    Q_EMIT bound();
}

void GlobalShortcutsPortal::bindShortcuts() {
    const QString token = PortalRequest::newToken();
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_owner, objectPath, interfaceName, QStringLiteral("BindShortcuts"));
    // No parent window: the keys belong to Nerlo as a whole, not to one of its windows.
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(entries(m_shortcuts)) << QString()
         << withToken(token);
    PortalRequest::send(m_bus, m_owner, call, token, this,
                        inRound([this](std::optional<PortalRequest::Response> response, const QString&) {
                            bindAnswered(std::move(response));
                        }));
}

void GlobalShortcutsPortal::bindAnswered(std::optional<PortalRequest::Response> response) {
    m_patience->stop();
    if (!response || response->code != PortalRequest::success) {
        Q_EMIT refused(response && response->code == PortalRequest::cancelled ? Refusal::declined : Refusal::ended);
        return;
    }
    m_bound = boundList(response->results.value(QStringLiteral("shortcuts"))).value_or(QList<Bound>());
    Q_EMIT bound();
}

void GlobalShortcutsPortal::becomeUnavailable(const QString& reason) {
    m_patience->stop();
    Q_EMIT unavailable(reason);
}

bool GlobalShortcutsPortal::fromOurSession(const QDBusMessage& message) const {
    // QtDBus matched the sender already; checked again so a forged signal can never act.
    if (m_session.isEmpty() || message.service() != m_owner || message.arguments().isEmpty())
        return false;
    return message.arguments().constFirst().value<QDBusObjectPath>().path() == m_session;
}

void GlobalShortcutsPortal::onActivated(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("osta{sv}") || !fromOurSession(message))
        return;
    const QString id = message.arguments().at(1).toString();
    // Desktops that repeat a held key report each repeat as another activation before the release. Repeats
    // follow each other well within a second (the first after the keyboard's repeat delay); a longer silence
    // means the key was let go, should the desktop never say so.
    const std::chrono::nanoseconds now = m_clock.now();
    const auto held = m_held.constFind(id);
    const bool repeat = held != m_held.cend() && now - *held < std::chrono::seconds(1);
    m_held.insert(id, now);
    if (!repeat)
        Q_EMIT activated(id);
}

void GlobalShortcutsPortal::onDeactivated(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("osta{sv}") || !fromOurSession(message))
        return;
    m_held.remove(message.arguments().at(1).toString());
}

void GlobalShortcutsPortal::onShortcutsChanged(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("oa(sa{sv})") || !fromOurSession(message))
        return;
    const auto changed = boundList(message.arguments().at(1));
    if (!changed)
        return;
    // Desktops send the whole list or only what changed: either way each id takes its newest entry.
    for (const Bound& entry : *changed) {
        const auto known =
            std::find_if(m_bound.begin(), m_bound.end(), [&](const Bound& bound) { return bound.id == entry.id; });
        if (known != m_bound.end())
            *known = entry;
        else
            m_bound.append(entry);
    }
    Q_EMIT shortcutsChanged();
}

} // namespace Nerlo

#include "moc_GlobalShortcutsPortal.cpp"
