#include "WidgetStyle.h"

#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/Icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace Nerlo::WidgetStyle {

QColor adaptiveColor(ColorScheme scheme, QRgb light, QRgb dark) {
    return QColor::fromRgb(scheme == ColorScheme::dark ? dark : light);
}

QColor color(Role role, ColorScheme scheme, qreal opacity) {
    static const QRgb pairs[][2] = {
        {0xFFFFFF, 0x0A0A0B}, // background
        {0x0A0A0A, 0xF5F5F6}, // primary text
        {0x585A5E, 0xA6A8AC}, // secondary text
        // Tertiary text: the weekdays and the streak, 9 and 10 px. Their thinnest strokes cover no whole pixel
        // and render lighter (darker in dark) than the colour: 5.6:1 as a colour still reads 4.9:1 there.
        {0x64686E, 0x878A90},
        {0x2D3142, 0xC7CCDF}, // ink
        {0x2F7D5B, 0x6FA88E}, // success
        {0xE9E9EB, 0x25252A}, // track
        {0xD4D4D8, 0x2A2A2E}, // hairline
        {0xE5E5E7, 0x1F1F23}, // divider and empty day
        {0x1B1F2E, 0xE2E5F2}, // today outline
        {0xD4D4D8, 0x3C3E45}, // the window's edge, drawn in the dark scheme only
    };
    const auto& pair = pairs[int(role)];
    QColor result = adaptiveColor(scheme, pair[0], pair[1]);
    result.setAlphaF(opacity);
    return result;
}

static qreal inkOpacity(double ratio) {
    if (ratio < 0.3)
        return 0.3;
    if (ratio < 0.8)
        return 0.65;
    return 1.0;
}

QColor capsuleFillColor(double fillRatio, bool goalHit, ColorScheme scheme) {
    if (goalHit || fillRatio >= 1)
        return color(Role::success, scheme);
    return color(Role::ink, scheme, inkOpacity(fillRatio));
}

bool showsPaceMarker(std::optional<double> paceFraction) {
    return paceFraction && *paceFraction > 0 && *paceFraction < 1;
}

double barHeight(const WidgetDay& day) {
    if (!day.ratio || *day.ratio <= 0)
        return 2;
    return std::max(std::min(*day.ratio, weekRatioCap) / weekRatioCap * weekBarsHeight, 2.0);
}

QColor barColor(const WidgetDay& day, ColorScheme scheme) {
    if (!day.ratio)
        return color(Role::divider, scheme);
    if (day.goalHit || *day.ratio >= 1)
        return color(Role::success, scheme);
    return color(Role::ink, scheme, inkOpacity(*day.ratio));
}

QString weekdayLabel(const WidgetDay& day, const QLocale& locale) {
    return formatShortWeekday(day.date.toLocalTime().date().dayOfWeek(), locale);
}

QFont textFont(double pixelSize, QFont::Weight weight) {
    QFont result;
    result.setPixelSize(std::max(1, int(std::round(pixelSize))));
    result.setWeight(weight);
    // Below 11 px a stroke laid across two pixel rows renders at half its colour; full hinting puts the
    // horizontal strokes on whole rows (FreeType leaves the vertical ones where they fall).
    if (pixelSize <= 10)
        result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

double drawFittedText(QPainter& painter, const QRectF& rect, const QString& text, QFont font, double minimumScale,
                      Qt::Alignment alignment) {
    const int full = font.pixelSize();
    const int smallest = std::max(1, int(std::ceil(full * minimumScale)));
    for (int size = full; size >= smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= rect.width())
            break;
    }
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter.setFont(font);
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
    return metrics.horizontalAdvance(shown);
}

void paintSymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour) {
    if (Icons::exists(name)) {
        Icons::paint(painter, name, rect, colour);
        return;
    }
    // The icon set has no outlined drop; a symbol it does not know draws nothing, like a missing symbol.
    if (name != QLatin1String("drop") && name != QLatin1String("drop.fill"))
        return;
    // A drop: a point at the top widening into a circle at the bottom.
    const double side = std::min(rect.width(), rect.height());
    const QRectF box(rect.center().x() - side * 0.36, rect.center().y() - side / 2, side * 0.72, side);
    const double radius = box.width() / 2;
    const QPointF centre(box.center().x(), box.bottom() - radius);
    QPainterPath path;
    path.moveTo(box.center().x(), box.top());
    path.cubicTo(box.center().x() + radius * 0.2, box.top() + side * 0.2, box.right(), centre.y() - radius * 0.6,
                 box.right(), centre.y());
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
    path.cubicTo(box.left(), centre.y() - radius * 0.6, box.center().x() - radius * 0.2, box.top() + side * 0.2,
                 box.center().x(), box.top());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("drop.fill")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    } else {
        painter.setPen(QPen(colour, std::max(1.0, side / 12)));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPath(path);
    painter.restore();
}

} // namespace Nerlo::WidgetStyle
