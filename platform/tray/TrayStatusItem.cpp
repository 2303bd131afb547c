/*
 * Picks the one status item a tray shows and forwards the picture, tooltip and text it stores to
 * whichever item it adopts, replaying them on adoption. At construction it asks the session bus
 * StatusNotifierWatcher, asynchronously, whether a host is registered, and asks again whenever a
 * watcher appears or a host registers. A positive answer adopts our own StatusNotifierItem,
 * replacing an XEmbed item if one is shown. An XEmbed item is adopted only once the watcher has
 * answered no, or there is no bus, and only while no item exists.
 */
#include "TrayStatusItem.h"

#include "StatusNotifierItem.h"
#include "XEmbedStatusItem.h"
#include "XEmbedTrayManager.h"
#include "platform/core/Logging.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace Nerlo {

// The XEmbed manager is made in the initializer so that checkXEmbedManager can query it, and its
// appeared signal re-checks when a tray starts later.
TrayStatusItem::TrayStatusItem(QObject* parent) : StatusItem(parent), m_xembedTray(new XEmbedTrayManager(this)) {
    connect(m_xembedTray, &XEmbedTrayManager::appeared, this, &TrayStatusItem::checkXEmbedManager);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no watcher can ever answer, so the item counts as having no host at
    // once, which lets an XEmbed tray take the icon.
    if (bus.isConnected()) {
        m_watcher = new QDBusServiceWatcher(StatusNotifierItem::watcherService, bus,
                                            QDBusServiceWatcher::WatchForRegistration, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayStatusItem::askWatcher);
        // Also heard from a watcher that comes later: the connection follows the name's owner.
        if (!bus.connect(StatusNotifierItem::watcherService, StatusNotifierItem::watcherPath,
                         StatusNotifierItem::watcherService, QStringLiteral("StatusNotifierHostRegistered"), this,
                         SLOT(askWatcher())))
            qCWarning(Logger::menuBar, "A tray host that registers later will not be heard: %s",
                      qPrintable(bus.lastError().message()));
        // Asks a watcher that is already running; the answer arrives later, from the event loop.
        askWatcher();
    } else {
        m_watcherHasNoHost = true;
        warnNoHostOnce();
    }
    // While a bus is connected the flag is still false here, so this acts only in the no-bus
    // branch; otherwise the reply handler calls it.
    checkXEmbedManager();
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::askWatcher() {
    // Our own item stays once made, so later registrations need no question.
    if (m_statusNotifier)
        return;
    QDBusMessage get =
        QDBusMessage::createMethodCall(StatusNotifierItem::watcherService, StatusNotifierItem::watcherPath,
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // The watcher's interface name is the same string as its service name.
    get << StatusNotifierItem::watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // Checked again because several asks can be in flight: the first positive reply adopts,
        // and later replies stop here.
        if (m_statusNotifier)
            return;
        // An error reply, such as no watcher owning the name, counts the same as a host that is
        // not registered.
        if (!reply.isError() && reply.value().variant().toBool()) {
            adopt(std::make_unique<StatusNotifierItem>(QStringLiteral("Nerlo")), true);
            return;
        }
        // The flag is set before checkXEmbedManager, which needs it, and the warning comes last,
        // so an XEmbed item adopted just now silences it.
        m_watcherHasNoHost = true;
        checkXEmbedManager();
        warnNoHostOnce();
    });
}

void TrayStatusItem::warnNoHostOnce() {
    if (m_button || m_warnedNoHost || m_xembedTray->exists())
        return;
    m_warnedNoHost = true;
    qCWarning(Logger::menuBar, "No system tray yet: the status item waits for one; the hot key and nerlo://open "
                               "still open the popover");
}

void TrayStatusItem::checkXEmbedManager() {
    // Requires no item at all, so an XEmbed item never replaces our own item and is never made
    // twice.
    if (!m_button && m_watcherHasNoHost && m_xembedTray->exists())
        adopt(std::make_unique<XEmbedStatusItem>(), false);
}

void TrayStatusItem::adopt(std::unique_ptr<StatusItem> button, bool statusNotifier) {
    // An XEmbed icon that gives way to our own item leaves the tray as it is destroyed here.
    const bool moved = m_button != nullptr;
    // Assigning destroys the previous item, if any.
    m_button = std::move(button);
    m_statusNotifier = statusNotifier;
    connect(m_button.get(), &StatusItem::activated, this, &StatusItem::activated);
    // Replays what was set before any item existed, so the new item starts with the current state.
    m_button->setToolTip(m_toolTip);
    m_button->setText(m_text, m_widest);
    m_button->setPicture(m_picture);
    qCInfo(Logger::menuBar, "Tray host found (%s); status item %s", statusNotifier ? "StatusNotifierItem" : "XEmbed",
           moved ? "moved there from the XEmbed tray" : "shown");
    Q_EMIT buttonAppeared();
}

void TrayStatusItem::setPicture(const TrayPicture& picture) {
    // Kept even with no item, for an item adopted later.
    m_picture = picture;
    if (m_button)
        m_button->setPicture(picture);
}

void TrayStatusItem::setToolTip(const QString& text) {
    m_toolTip = text;
    if (m_button)
        m_button->setToolTip(text);
}

void TrayStatusItem::setText(const QString& text, const QString& widest) {
    m_text = text;
    m_widest = widest;
    if (m_button)
        m_button->setText(text, widest);
}

QRect TrayStatusItem::geometry() const {
    return m_button ? m_button->geometry() : QRect();
}

} // namespace Nerlo

#include "moc_TrayStatusItem.cpp"
