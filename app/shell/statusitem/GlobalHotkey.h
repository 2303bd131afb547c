#pragma once

#include "platform/core/Timer.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace Nerlo {

class GlobalShortcutsPortal;
class X11HotKeys;

// A key combination that works while any program is in front.
struct HotkeyCombination {
    quint32 keysym = 0;
    quint16 modifiers = 0; // X11HotKeys::Modifier
    // For the log: "Ctrl+Alt+W".
    QString name;
    // What the desktop's shortcuts portal knows it by: a stable id, the keys asked for (in the portal's own
    // notation, "CTRL+ALT+w") and the string-table key of what it does.
    QString shortcutId;
    QString preferredTrigger;
    QString descriptionKey;
};

// Nerlo's two system-wide keys, registered once the interface is installed: Ctrl+Alt+W shows or hides the
// popover, Ctrl+Alt+L logs the first pinned drink. Each press runs its handler later on the main thread.
//
// On an X11 session they are X11 grabs. On a Wayland session X11 grabs reach Nerlo (through XWayland) only
// while one of its own windows has the focus, so there the desktop binds them through its global shortcuts
// portal, which may ask the user and lets them choose other keys; a desktop whose portal offers no global
// shortcuts gets the X11 grabs. One of the two holds the keys at a time: should the portal restart without
// global shortcuts, or keep Nerlo waiting for its answer, the grabs take over, and when a portal binds the
// keys (again, late, or for the first time after starting late) the grabs are released; until then only the
// grabs deliver. Everything registered is released with the object.
class GlobalHotkey : public QObject {
    Q_OBJECT

public:
    enum Number : quint32 { togglePopover = 1, logFirstPinned = 2 };
    static HotkeyCombination toggleCombination();
    static HotkeyCombination logCombination();

    enum class Session { x11, wayland };
    // The kind of session Nerlo runs in: XDG_SESSION_TYPE when it names x11 or wayland, else a Wayland
    // display's presence.
    static Session currentSession();

    // The current session; the portal on the session bus; real timers.
    explicit GlobalHotkey(QObject* parent = nullptr);
    GlobalHotkey(Session session, const QDBusConnection& bus, QObject* parent = nullptr);
    GlobalHotkey(Session session, const QDBusConnection& bus, TimerFactory& timers, QObject* parent = nullptr);
    ~GlobalHotkey() override;

    // Stores `handler` under `number` (replacing an earlier one) and registers the combination.
    //
    // X11 grabs happen at once: a combination that cannot be had (another program holds it, or there is no
    // X11) is logged at warning level with its name and answers false; its handler is then never called.
    // On a Wayland session the combinations registered in one turn of the event loop are handed to the
    // desktop together once that turn ends, and this answers true: the desktop decides later (see
    // trigger()). A registration after that is logged and answers false.
    bool registerHotkey(const HotkeyCombination& combination, quint32 number, std::function<void()> handler);

    // Runs the handler stored under `number`, if any.
    void dispatch(quint32 number);

    // What presses the key: the trigger the desktop reports for it (which the user may have changed), the
    // combination's name where it is an X11 grab, or nothing while it is unbound or absent.
    QString trigger(quint32 number) const;

Q_SIGNALS:
    // trigger() answers something new for some key.
    void triggersChanged();

private:
    struct Registration {
        HotkeyCombination combination;
        quint32 number = 0;
    };

    void useGrabs();
    bool grab(const HotkeyCombination& combination, quint32 number);
    void bindThroughPortal();
    void fallBackToGrabs(const QString& reason);
    void standInWithGrabs();
    void releaseGrabs();
    void takeBoundTriggers(bool changed);
    void schedule(quint32 number);

    QDBusConnection m_bus;
    TimerFactory& m_timers;
    std::unique_ptr<X11HotKeys> m_keys;
    std::unique_ptr<GlobalShortcutsPortal> m_portal;
    // Handed to the portal, or waiting for it; the grabs stand in for these while the portal binds nothing.
    QList<Registration> m_portalRegistrations;
    bool m_portalAsked = false;
    bool m_saidKeysOff = false;                // the log said the keys are off, and they have not been on since
    QHash<int, quint32> m_numbers;             // grab id → number
    QHash<QString, quint32> m_shortcutNumbers; // portal shortcut id → number
    QHash<quint32, QString> m_triggers;
    QHash<quint32, std::function<void()>> m_handlers;
};

} // namespace Nerlo
