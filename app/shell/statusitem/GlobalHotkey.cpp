#include "GlobalHotkey.h"

#include "app/interface/widgets/Painting.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"
#include "platform/core/MonotonicClock.h"
#include "platform/hotkeys/GlobalShortcutsPortal.h"
#include "platform/hotkeys/X11HotKeys.h"

#include <algorithm>
#include <utility>

namespace Nerlo {

namespace {
constexpr quint32 keysymW = 0x0077; // XK_w
constexpr quint32 keysymL = 0x006c; // XK_l
} // namespace

HotkeyCombination GlobalHotkey::toggleCombination() {
    return {keysymW,
            X11HotKeys::Control | X11HotKeys::Alt,
            QStringLiteral("Ctrl+Alt+W"),
            QStringLiteral("toggle-popover"),
            QStringLiteral("CTRL+ALT+w"),
            QStringLiteral("hotkey.togglePopover")};
}

HotkeyCombination GlobalHotkey::logCombination() {
    return {keysymL,
            X11HotKeys::Control | X11HotKeys::Alt,
            QStringLiteral("Ctrl+Alt+L"),
            QStringLiteral("log-first-pinned-drink"),
            QStringLiteral("CTRL+ALT+l"),
            QStringLiteral("hotkey.logFirstPinned")};
}

GlobalHotkey::Session GlobalHotkey::currentSession() {
    const QByteArray type = qgetenv("XDG_SESSION_TYPE");
    if (type == "x11")
        return Session::x11;
    if (type == "wayland")
        return Session::wayland;
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? Session::x11 : Session::wayland;
}

GlobalHotkey::GlobalHotkey(QObject* parent) : GlobalHotkey(currentSession(), QDBusConnection::sessionBus(), parent) {}

GlobalHotkey::GlobalHotkey(Session session, const QDBusConnection& bus, QObject* parent)
    : GlobalHotkey(session, bus, QtTimerFactory::shared(), parent) {}

GlobalHotkey::GlobalHotkey(Session session, const QDBusConnection& bus, TimerFactory& timers, QObject* parent)
    : QObject(parent), m_bus(bus), m_timers(timers) {
    if (session == Session::x11)
        useGrabs();
}

void GlobalHotkey::useGrabs() {
    m_keys = std::make_unique<X11HotKeys>();
    connect(m_keys.get(), &X11HotKeys::activated, this, [this](int id) {
        const auto number = m_numbers.constFind(id);
        if (number != m_numbers.constEnd())
            schedule(*number);
    });
}

GlobalHotkey::~GlobalHotkey() = default;

bool GlobalHotkey::registerHotkey(const HotkeyCombination& combination, quint32 number, std::function<void()> handler) {
    m_handlers.insert(number, std::move(handler));
    // Before the grabs: where the grabs stand in for the portal, a key the portal was never asked for would be
    // lost once it binds the others.
    if (m_portalAsked) {
        qCWarning(Logger::lifecycle, "The hot key %s came after the desktop was asked for the others: it stays off",
                  qPrintable(combination.name));
        return false;
    }
    if (m_keys)
        return grab(combination, number);
    m_portalRegistrations.removeIf([number](const Registration& waiting) { return waiting.number == number; });
    m_portalRegistrations.append({combination, number});
    if (m_portalRegistrations.size() == 1)
        QMetaObject::invokeMethod(this, &GlobalHotkey::bindThroughPortal, Qt::QueuedConnection);
    return true;
}

bool GlobalHotkey::grab(const HotkeyCombination& combination, quint32 number) {
    QString error;
    const int id = m_keys->grab(combination.keysym, combination.modifiers, &error);
    if (id < 0) {
        qCWarning(Logger::lifecycle, "The hot key %s could not be registered: %s", qPrintable(combination.name),
                  qPrintable(error));
        return false;
    }
    m_numbers.insert(id, number);
    m_triggers.insert(number, combination.name);
    Q_EMIT triggersChanged();
    return true;
}

void GlobalHotkey::bindThroughPortal() {
    if (m_portalAsked || m_keys)
        return;
    m_portalAsked = true;
    m_portal = std::make_unique<GlobalShortcutsPortal>(m_bus, SystemMonotonicClock::shared(), m_timers);
    connect(m_portal.get(), &GlobalShortcutsPortal::unavailable, this, &GlobalHotkey::fallBackToGrabs);
    connect(m_portal.get(), &GlobalShortcutsPortal::bound, this, [this] {
        m_saidKeysOff = false;
        releaseGrabs();
        takeBoundTriggers(false);
    });
    connect(m_portal.get(), &GlobalShortcutsPortal::shortcutsChanged, this, [this] {
        // While the grabs hold the keys, the grabs' keys are the ones that work.
        if (!m_keys)
            takeBoundTriggers(true);
    });
    connect(m_portal.get(), &GlobalShortcutsPortal::refused, this, [this](GlobalShortcutsPortal::Refusal refusal) {
        const char* why =
            refusal == GlobalShortcutsPortal::Refusal::declined ? "the user declined" : "it ended the request";
        if (m_keys) {
            qCInfo(Logger::lifecycle, "The desktop did not bind the hot keys (%s): they stay X11 grabs", why);
            return;
        }
        // Said once: asking again would only ask the user again.
        qCInfo(Logger::lifecycle, "The desktop did not bind the hot keys (%s): Nerlo runs without them", why);
    });
    connect(m_portal.get(), &GlobalShortcutsPortal::slow, this, [this] {
        // Most often just after login, when the desktop is still starting: the grabs stand in while it makes
        // up its mind, and its answer, however late, is taken all the same.
        if (m_keys)
            return;
        qCInfo(Logger::lifecycle,
               "The desktop's portal has not answered in %lld s: the hot keys are X11 grabs until it does, which "
               "reach Nerlo only while one of its windows has the focus",
               static_cast<long long>(GlobalShortcutsPortal::patience.count()));
        standInWithGrabs();
    });
    connect(m_portal.get(), &GlobalShortcutsPortal::gone, this, [this] {
        // The grabs that stand in keep working; otherwise nothing does until a portal comes back. Said once
        // for as long as that lasts, however often a portal comes and goes without binding them.
        if (m_keys || m_saidKeysOff)
            return;
        m_saidKeysOff = true;
        qCInfo(Logger::lifecycle, "No desktop portal is on the bus: the hot keys are off until one comes back");
    });
    connect(m_portal.get(), &GlobalShortcutsPortal::activated, this, [this](const QString& id) {
        // One path at a time, or a press would run its handler twice: a portal that came back delivers for its
        // new session before it has said what it binds, and until then the grabs hold the keys.
        if (m_keys)
            return;
        const auto number = m_shortcutNumbers.constFind(id);
        if (number != m_shortcutNumbers.constEnd())
            schedule(*number);
    });

    QList<GlobalShortcutsPortal::Shortcut> shortcuts;
    for (const Registration& waiting : std::as_const(m_portalRegistrations)) {
        const HotkeyCombination& combination = waiting.combination;
        m_shortcutNumbers.insert(combination.shortcutId, waiting.number);
        // In the interface language of the moment: the desktop keeps the text it was given.
        shortcuts.append(
            {combination.shortcutId, localizedString(combination.descriptionKey), combination.preferredTrigger});
    }
    m_portal->start(shortcuts);
}

void GlobalHotkey::fallBackToGrabs(const QString& reason) {
    // The portal says so again each time it restarts without global shortcuts; grabbing anew would release
    // the grabs that work and gain nothing.
    if (m_keys) {
        qCInfo(Logger::lifecycle, "The desktop still binds no global shortcuts (%s): the hot keys stay X11 grabs",
               qUtf8Printable(reason));
        return;
    }
    qCInfo(Logger::lifecycle,
           "The desktop binds no global shortcuts (%s): the hot keys are X11 grabs, which reach Nerlo only while "
           "one of its windows has the focus",
           qUtf8Printable(reason));
    standInWithGrabs();
}

void GlobalHotkey::standInWithGrabs() {
    m_saidKeysOff = false;
    useGrabs();
    // Kept: a portal that comes back with global shortcuts, or answers at last, binds these same keys.
    for (const Registration& registration : std::as_const(m_portalRegistrations))
        grab(registration.combination, registration.number);
}

void GlobalHotkey::releaseGrabs() {
    if (!m_keys)
        return;
    // One path at a time, or a press would run its handler twice. The portal's binding is the one that works
    // whatever window is in front; the grabs reach Nerlo only while one of its own windows has the focus.
    qCInfo(Logger::lifecycle, "The desktop's portal binds the hot keys: they are no longer X11 grabs");
    m_keys.reset();
    m_numbers.clear();
}

void GlobalHotkey::takeBoundTriggers(bool changed) {
    const QList<GlobalShortcutsPortal::Bound> bound = m_portal->boundShortcuts();
    for (const Registration& waiting : std::as_const(m_portalRegistrations)) {
        const QString& id = waiting.combination.shortcutId;
        const auto entry = std::find_if(bound.cbegin(), bound.cend(),
                                        [&](const GlobalShortcutsPortal::Bound& b) { return b.id == id; });
        const QString trigger = entry == bound.cend() ? QString() : entry->triggerDescription;
        if (changed && trigger == m_triggers.value(waiting.number))
            continue;
        m_triggers.insert(waiting.number, trigger);
        if (entry == bound.cend())
            qCInfo(Logger::lifecycle, "The desktop did not bind the hot key %s", qUtf8Printable(id));
        else if (trigger.isEmpty())
            qCInfo(Logger::lifecycle, "The desktop holds the hot key %s on no keys yet", qUtf8Printable(id));
        else
            qCInfo(Logger::lifecycle, "The desktop bound the hot key %s to %s", qUtf8Printable(id),
                   qUtf8Printable(trigger));
    }
    Q_EMIT triggersChanged();
}

QString GlobalHotkey::trigger(quint32 number) const {
    return m_triggers.value(number);
}

void GlobalHotkey::schedule(quint32 number) {
    // The press only schedules: the handler may open windows or start a write.
    QMetaObject::invokeMethod(
        this, [this, number] { dispatch(number); }, Qt::QueuedConnection);
}

void GlobalHotkey::dispatch(quint32 number) {
    const auto handler = m_handlers.constFind(number);
    if (handler == m_handlers.constEnd() || !*handler)
        return;
    // A key of the desktop's, not one of our windows': what it opens is the keyboard's, rings and all.
    Painting::setKeyboardActedLast(true);
    (*handler)();
}

} // namespace Nerlo

#include "moc_GlobalHotkey.cpp"
