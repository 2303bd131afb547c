#include "NerloStyle.h"

#include "Painting.h"
#include "Theme.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>

namespace Nerlo {

namespace {

constexpr int minimumThumbLength = 32;
// The groove and the thumb are capsules this far inside the bar's thickness.
constexpr int capsuleInset = 2;

QRect thumbRect(const QStyleOptionSlider& bar) {
    const QRect area = bar.rect;
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? area.width() : area.height();
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    int thumb = length;
    if (range > 0) {
        const qint64 page = std::max(bar.pageStep, 1);
        thumb = int(std::max<qint64>(minimumThumbLength, page * length / (range + page)));
    }
    thumb = std::min(thumb, length);
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - thumb, bar.upsideDown);
    return horizontal ? QRect(area.x() + start, area.y(), thumb, area.height())
                      : QRect(area.x(), area.y() + start, area.width(), thumb);
}

void paintCapsule(QPainter& painter, const QRect& rect, bool horizontal, const QColor& colour) {
    const QRectF capsule = horizontal ? QRectF(rect).adjusted(0, capsuleInset, 0, -capsuleInset)
                                      : QRectF(rect).adjusted(capsuleInset, 0, -capsuleInset, 0);
    const qreal radius = std::min(capsule.width(), capsule.height()) / 2;
    painter.setBrush(colour);
    painter.drawRoundedRect(capsule, radius, radius);
}

} // namespace

NerloStyle::NerloStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int NerloStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_ScrollBarSliderMin:
        return minimumThumbLength;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect NerloStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                 const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect area = bar->rect;
    const QRect thumb = thumbRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    QRect result;
    switch (subControl) {
    case SC_ScrollBarGroove:
        result = area;
        break;
    case SC_ScrollBarSlider:
        result = thumb;
        break;
    case SC_ScrollBarSubPage:
        result = horizontal ? QRect(area.topLeft(), QPoint(thumb.left() - 1, area.bottom()))
                            : QRect(area.topLeft(), QPoint(area.right(), thumb.top() - 1));
        break;
    case SC_ScrollBarAddPage:
        result = horizontal ? QRect(QPoint(thumb.right() + 1, area.top()), area.bottomRight())
                            : QRect(QPoint(area.left(), thumb.bottom() + 1), area.bottomRight());
        break;
    default:
        // No arrow buttons and no first/last buttons: the whole length is the groove.
        return {};
    }
    return visualRect(bar->direction, area, result);
}

void NerloStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const bool onThumb = bar->activeSubControls & SC_ScrollBarSlider;
    const bool active = onThumb && (bar->state & (State_MouseOver | State_Sunken));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    paintCapsule(*painter, bar->rect, horizontal, Theme::color(ColorToken::OutlineVariant));
    if (bar->maximum > bar->minimum)
        paintCapsule(*painter, subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget), horizontal,
                     Theme::color(active ? ColorToken::TextSecondary : ColorToken::TextTertiary));
    painter->restore();
}

QSize NerloStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || item->text.isEmpty())
        return result;
    // Fusion sizes the row from the menu font's own line; the text may need more. A shortcut after a tab
    // is drawn apart from it, in the same font.
    const QString text = item->text.section(u'\t', 0, 0);
    const int more = Painting::lineHeight(item->font, text) - QFontMetrics(item->font).height();
    if (more > 0)
        result.rheight() += more;
    return result;
}

} // namespace Nerlo
