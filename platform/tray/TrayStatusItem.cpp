#include "TrayStatusItem.h"

#include "StatusNotifierItem.h"
#include "XEmbedStatusItem.h"
#include "platform/core/Logging.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <xcb/xcb.h>

namespace Nerlo {

namespace {

// The XEmbed manager selection of Qt's default screen has an owner.
bool xembedManagerExists() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* c = x11->connection();
    // Qt's screens map to the X screens in order; the primary is the default one.
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(0);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool exists = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return exists;
}

} // namespace

TrayStatusItem::TrayStatusItem(QObject* parent) : StatusItem(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        m_watcher = new QDBusServiceWatcher(StatusNotifierItem::watcherService, bus,
                                            QDBusServiceWatcher::WatchForRegistration, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayStatusItem::askWatcher);
        bus.connect(StatusNotifierItem::watcherService, StatusNotifierItem::watcherPath,
                    StatusNotifierItem::watcherService, QStringLiteral("StatusNotifierHostRegistered"), this,
                    SLOT(askWatcher()));
        askWatcher();
    } else {
        m_watcherHasNoHost = true;
        warnNoHostOnce();
    }
    // The XEmbed manager announces itself only to clients watching the root window's structure; asking for
    // the selection's owner now and then is simpler and costs one round trip.
    m_xembedPoll = new QTimer(this);
    m_xembedPoll->setInterval(1000);
    connect(m_xembedPoll, &QTimer::timeout, this, &TrayStatusItem::checkXEmbedManager);
    m_xembedPoll->start();
    checkXEmbedManager();
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::askWatcher() {
    if (m_button)
        return;
    QDBusMessage get =
        QDBusMessage::createMethodCall(StatusNotifierItem::watcherService, StatusNotifierItem::watcherPath,
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << StatusNotifierItem::watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (m_button)
            return;
        if (!reply.isError() && reply.value().variant().toBool()) {
            adopt(std::make_unique<StatusNotifierItem>(QStringLiteral("Nerlo")));
            return;
        }
        m_watcherHasNoHost = true;
        checkXEmbedManager();
        warnNoHostOnce();
    });
}

void TrayStatusItem::warnNoHostOnce() {
    if (m_button || m_warnedNoHost || xembedManagerExists())
        return;
    m_warnedNoHost = true;
    qCWarning(Logger::menuBar, "No system tray yet: the status item waits for one; the hot key and nerlo://open "
                               "still open the popover");
}

void TrayStatusItem::checkXEmbedManager() {
    if (!m_button && m_watcherHasNoHost && xembedManagerExists())
        adopt(std::make_unique<XEmbedStatusItem>());
}

void TrayStatusItem::adopt(std::unique_ptr<StatusItem> button) {
    m_button = std::move(button);
    m_xembedPoll->stop();
    connect(m_button.get(), &StatusItem::activated, this, &StatusItem::activated);
    m_button->setToolTip(m_toolTip);
    m_button->setText(m_text, m_widest);
    m_button->setImages(m_images);
    qCInfo(Logger::menuBar, "Tray host found (%s); status item shown",
           m_button->showsText() ? "StatusNotifierItem" : "XEmbed");
    Q_EMIT buttonAppeared();
}

void TrayStatusItem::setImages(const QList<QImage>& images) {
    m_images = images;
    if (m_button)
        m_button->setImages(images);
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
