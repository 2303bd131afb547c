#pragma once

#include "platform/core/MonotonicClock.h"
#include "platform/core/PortalRequest.h"
#include "platform/core/Timer.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class QDBusMessage;

namespace Nerlo {

// System-wide shortcuts on a Wayland session, through the desktop portal's GlobalShortcuts interface
// (org.freedesktop.portal.Desktop on the session bus). The application names each shortcut by a stable id,
// says what it does and which keys it would like; the desktop binds them (it may ask the user, who may also
// choose other keys or refuse) and then reports each press, whatever window has the focus.
//
// start() runs once: it reads the interface's version, creates a session (offering the shortcuts with it,
// which some back ends bind there), lists what the desktop holds for this application (bound with the
// session or on an earlier start) and asks it to bind the shortcuts only when some are missing. Signals are
// taken only from the connection that owns the portal's name, and only for our own session. The portal's
// name is watched from start() on: a portal that restarts has forgotten the session, and one that was not
// there at the start may come later, so the layer does all of it again with each new owner of the name. A
// portal is never hurried: however late it answers, its answer counts, and slow() says when it keeps the
// caller waiting. The session is closed with the object. Main thread only.
class GlobalShortcutsPortal : public QObject {
    Q_OBJECT

public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString interfaceName = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

    struct Shortcut {
        QString id;
        QString description;
        // In the portal's own notation, e.g. "CTRL+ALT+w".
        QString preferredTrigger;
    };

    // A shortcut as the desktop reports it.
    struct Bound {
        QString id;
        QString description;
        // How the desktop describes the keys that trigger it, for showing; empty when it has none.
        QString triggerDescription;
        bool operator==(const Bound&) const = default;
    };

    enum class Refusal { declined, ended };
    Q_ENUM(Refusal)

    // How long a portal may take, from the first question to its answer about the binding, before slow().
    // Portals answer in well under a second once running; the bus may take some seconds to start one.
    static constexpr std::chrono::seconds patience{10};

    // The session bus of the process, the system's monotonic clock and real timers, unless a test hands in
    // others.
    explicit GlobalShortcutsPortal(QObject* parent = nullptr);
    explicit GlobalShortcutsPortal(const QDBusConnection& bus, QObject* parent = nullptr);
    GlobalShortcutsPortal(const QDBusConnection& bus, const MonotonicClock& clock, QObject* parent = nullptr);
    GlobalShortcutsPortal(const QDBusConnection& bus, const MonotonicClock& clock, TimerFactory& timers,
                          QObject* parent = nullptr);
    ~GlobalShortcutsPortal() override;

    // Asks the desktop for `shortcuts`; a second call does nothing. Exactly one of unavailable(), bound()
    // and refused() follows, unless the object goes first, and again each time a portal starts.
    void start(const QList<Shortcut>& shortcuts);

    // What the desktop reported last (the answer to binding or listing, then each change), in its order.
    QList<Bound> boundShortcuts() const { return m_bound; }

    // Our session's object path once the portal made it.
    QString sessionHandle() const { return m_session; }

Q_SIGNALS:
    // No portal answered, it does not offer global shortcuts, or it could not make a session: nothing is
    // bound, and `reason` says why.
    void unavailable(const QString& reason);
    // The desktop holds the shortcuts; boundShortcuts() says which and on what keys.
    void bound();
    // The desktop did not bind them: the user declined, or the desktop ended the request.
    void refused(GlobalShortcutsPortal::Refusal refusal);
    // The desktop changed what triggers them (the user chose other keys in its settings).
    void shortcutsChanged();
    // The portal has been asked for longer than `patience` and has not yet said whether it binds the
    // shortcuts (it may be starting, or be waiting for the user). Nothing is given up: one of unavailable(),
    // bound() and refused() still follows when it answers, or gone() when it leaves. Once per portal.
    void slow();
    // The portal left the bus: nothing it bound is delivered until a portal comes back, and then one of
    // unavailable(), bound() and refused() follows.
    void gone();
    // One press of a bound shortcut. A key held down reports one press: the desktop's repeats before the
    // key's release are dropped, and so is an activation that follows the one before within a second while
    // no release came between (a desktop that never reports releases still gets a press after a pause).
    void activated(const QString& id);

private Q_SLOTS:
    void onActivated(const QDBusMessage& message);
    void onDeactivated(const QDBusMessage& message);
    void onShortcutsChanged(const QDBusMessage& message);

private:
    void readVersion();
    void versionRead(const QDBusMessage& reply);
    void createSession();
    void sessionCreated(std::optional<PortalRequest::Response> response, const QString& error);
    void listShortcuts();
    void listed(std::optional<PortalRequest::Response> response);
    void bindShortcuts();
    void bindAnswered(std::optional<PortalRequest::Response> response);
    void becomeUnavailable(const QString& reason);
    bool fromOurSession(const QDBusMessage& message) const;
    // Hears the portal's signals from m_owner, or no longer.
    void subscribeToSignals(bool subscribe = true);
    void ownerChanged(const QString& newOwner);
    // Runs `step` unless the portal restarted since `round` began: its answers are for a session that is gone.
    template <typename Step> auto inRound(Step step);

    QDBusConnection m_bus;
    bool m_started = false;
    QList<Shortcut> m_shortcuts;
    QString m_owner;          // the unique name that answered for the portal
    int m_round = 0;          // one more each time the portal's connection changes
    QString m_session;        // our session, once made
    QString m_pendingSession; // the session a CreateSession in flight will make
    int m_sessionRetries = 0; // further sessions this portal may be asked for after one fails
    QList<Bound> m_bound;
    const MonotonicClock& m_clock;
    std::unique_ptr<Timer> m_patience;               // runs while a portal is asked and has not answered
    QHash<QString, std::chrono::nanoseconds> m_held; // ids activated and not yet deactivated, and when last
};

} // namespace Nerlo
