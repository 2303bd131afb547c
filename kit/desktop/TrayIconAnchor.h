#pragma once

#include "kit/core/StatusItemReveal.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QSystemTrayIcon;

namespace QuendrelKit {

// The tray icon as the popover's anchor. Its geometry is the frame while the tray host reports one; a
// StatusNotifierItem host reports none, and then the anchor falls back to a small square at the last
// click on the icon, then to the last frame it had, then to the primary screen's top-right corner.
class TrayIconAnchor final : public QObject, public RevealAnchor {
    Q_OBJECT

public:
    // The side of the square that stands for the icon at a click or in the corner.
    static constexpr int fallbackSize = 24;

    // Follows the icon's clicks (where the mouse was when it was activated).
    explicit TrayIconAnchor(QSystemTrayIcon* icon);
    // Over any source of the icon's geometry (empty: none).
    explicit TrayIconAnchor(std::function<QRect()> iconGeometry, QObject* parent = nullptr);

    std::optional<QRect> anchorFrame() const override;
    // The icon was clicked with the mouse at `globalPos`.
    void noteClick(const QPoint& globalPos);

private:
    std::function<QRect()> m_iconGeometry;
    std::optional<QPoint> m_lastClick;
    mutable std::optional<QRect> m_lastFrame;
};

} // namespace QuendrelKit
