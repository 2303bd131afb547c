#include "XEmbedStatusItem.h"

#include "platform/core/Logging.h"

#include <QCursor>
#include <QIcon>
#include <QSystemTrayIcon>

namespace Nerlo {

XEmbedStatusItem::XEmbedStatusItem(QObject* parent) : StatusItem(parent), m_icon(std::make_unique<QSystemTrayIcon>()) {
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Each of the clicks toggles, as a mouse-up on either button does; the middle button does nothing.
        // A second click within the double-click time comes as a double click alone.
        qCDebug(Logger::menuBar, "Tray icon: %s",
                reason == QSystemTrayIcon::Trigger       ? "click"
                : reason == QSystemTrayIcon::Context     ? "context click"
                : reason == QSystemTrayIcon::DoubleClick ? "double click"
                                                         : "another button");
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context ||
            reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT activated(QCursor::pos());
    });
}

XEmbedStatusItem::~XEmbedStatusItem() = default;

void XEmbedStatusItem::setPicture(const TrayPicture& picture) {
    // The tray paints the one size it shows, when it shows it.
    const QIcon icon = picture.icon();
    m_icon->setIcon(icon);
    // Qt refuses to show an icon without a picture: it shows with the first one set.
    if (!icon.isNull() && !m_icon->isVisible())
        m_icon->show();
}

void XEmbedStatusItem::setToolTip(const QString& text) {
    m_icon->setToolTip(text);
}

QRect XEmbedStatusItem::geometry() const {
    return m_icon->geometry();
}

} // namespace Nerlo

#include "moc_XEmbedStatusItem.cpp"
