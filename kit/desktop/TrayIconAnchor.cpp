/*
 * Picks the rectangle a popover anchors to: the icon's geometry when it is non-empty and touches a
 * screen, otherwise the fallbacks in order, remembering each usable frame for later.
 */
#include "TrayIconAnchor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>

namespace QuendrelKit {

namespace {

bool isOnAScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(frame))
            return true;
    }
    return false;
}

} // namespace

TrayIconAnchor::TrayIconAnchor(QSystemTrayIcon* icon)
    : TrayIconAnchor([icon = QPointer<QSystemTrayIcon>(icon)] { return icon ? icon->geometry() : QRect(); }, icon) {
    connect(icon, &QSystemTrayIcon::activated, this, [this] { noteClick(QCursor::pos()); });
}

TrayIconAnchor::TrayIconAnchor(std::function<QRect()> iconGeometry, QObject* parent)
    : QObject(parent), m_iconGeometry(std::move(iconGeometry)) {}

void TrayIconAnchor::noteClick(const QPoint& globalPos) {
    m_lastClick = globalPos;
}

std::optional<QRect> TrayIconAnchor::anchorFrame() const {
    const QRect frame = m_iconGeometry();
    if (frame.height() > 0 && frame.width() > 0 && isOnAScreen(frame)) {
        m_lastFrame = frame;
        return frame;
    }
    const QSize square(fallbackSize, fallbackSize);
    if (m_lastClick)
        return QRect(*m_lastClick - QPoint(fallbackSize / 2, fallbackSize / 2), square);
    if (m_lastFrame)
        return m_lastFrame;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        // right() is inclusive, so adding 1 puts the square flush with the edge: right 1919 gives
        // x 1896.
        return QRect(QPoint(area.right() + 1 - fallbackSize, area.top()), square);
    }
    return std::nullopt;
}

} // namespace QuendrelKit

#include "moc_TrayIconAnchor.cpp"
