/*
 * A proxy over the Fusion style that redraws scroll bars, menus and tooltips in the app's theme
 * and passes everything else through. Scroll bars have no buttons. thumbRect alone derives the
 * thumb from the range, page step and position, and both subControlRect (for hit testing) and
 * drawComplexControl (for painting) use it, so the drawn thumb and the grabbable one agree. Menu
 * rows are sized in sizeFromContents and drawn in drawControl from the same padding, check column,
 * icon column and shortcut gap, so a change to one must go into both. Menus and tooltips share one
 * rounded panel, and styleHint gives their windows a matching mask.
 */
#include "NerloStyle.h"

#include "Icons.h"
#include "Painting.h"
#include "Theme.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>
#include <cmath>

namespace Nerlo {

namespace {

// The shortest thumb in pixels, so a huge range still leaves something to grab; it is also
// reported as PM_ScrollBarSliderMin.
constexpr int minimumThumbLength = 32;
// The groove and the thumb are capsules this far inside the bar's thickness.
constexpr int capsuleInset = 2;

QRect thumbRect(const QStyleOptionSlider& bar) {
    const QRect area = bar.rect;
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? area.width() : area.height();
    // Computed in 64 bits because maximum minus minimum can overflow int, as from INT_MIN to
    // INT_MAX.
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    int thumb = length;
    // The thumb takes the page's share of the length: page 10 over range 90 on a 200 px bar gives
    // 10 × 200 / 100 = 20, raised to 32. With no range, the thumb fills the bar.
    if (range > 0) {
        // A page step of zero or less counts as 1, so the share stays positive.
        const qint64 page = std::max(bar.pageStep, 1);
        thumb = int(std::max<qint64>(minimumThumbLength, page * length / (range + page)));
    }
    // The 32 px floor can exceed a short bar, so the thumb is capped at the bar's length.
    thumb = std::min(thumb, length);
    // The thumb travels over length minus thumb: in the example, 168 px, with position 0 at the
    // start and 90 at the end.
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - thumb, bar.upsideDown);
    return horizontal ? QRect(area.x() + start, area.y(), thumb, area.height())
                      : QRect(area.x(), area.y() + start, area.width(), thumb);
}

constexpr int menuCheckColumn = 16;
constexpr int menuColumnGap = 8;
constexpr int menuRowVerticalPadding = 4;
constexpr int menuMargin = 4;
constexpr int tooltipRadius = 6;
constexpr int tooltipPadding = 5;

int menuRadius(const QWidget* widget) {
    // A null widget, or one without the property, gets 8; the dropdown sets 8 or 10 on its menus.
    const QVariant radius = widget ? widget->property(NerloStyle::menuRadiusProperty) : QVariant();
    return radius.isValid() ? radius.toInt() : 8;
}

QRegion roundedRegion(const QRect& rect, int radius) {
    // The mask follows the same rounded path the panel is filled with, flattened to a polygon of
    // whole-pixel points.
    return QRegion(Painting::roundedRect(QRectF(rect), radius).toFillPolygon().toPolygon());
}

void paintPopupPanel(QPainter& painter, const QRect& rect, int radius) {
    Painting::fillAndStrokeInside(painter, QRectF(rect), radius, Theme::color(ColorToken::SurfaceElevated),
                                  NerloStyle::popupEdge(), 1);
}

void paintCapsule(QPainter& painter, const QRect& rect, bool horizontal, const QColor& colour) {
    const QRectF capsule = horizontal ? QRectF(rect).adjusted(0, capsuleInset, 0, -capsuleInset)
                                      : QRectF(rect).adjusted(capsuleInset, 0, -capsuleInset, 0);
    // Half the shorter side as the radius gives round ends: a bar 10 px thick, inset 2 on each
    // side, becomes a 6 px capsule with radius 3.
    const qreal radius = std::min(capsule.width(), capsule.height()) / 2;
    painter.setBrush(colour);
    painter.drawRoundedRect(capsule, radius, radius);
}

} // namespace

// Fusion gives the same base look on every platform, and the proxy takes ownership of the style it
// is given.
NerloStyle::NerloStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QColor NerloStyle::popupEdge() {
    // Outline alone melts into the dark surfaces around a menu; a share of TextTertiary keeps the edge in sight
    // over any of them.
    return Painting::mix(Theme::color(ColorToken::Outline), Theme::color(ColorToken::TextTertiary), 0.4);
}

int NerloStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_ScrollBarSliderMin:
        return minimumThumbLength;
    case PM_MenuPanelWidth:
        // A one-pixel panel frame matches the 1 px edge that paintPopupPanel strokes.
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return menuMargin;
    case PM_ToolTipLabelFrameWidth:
        return tooltipPadding;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect NerloStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                 const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Anything other than a scroll bar with slider options goes to Fusion unchanged.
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
        // The page areas are whatever lies before and after the thumb, and clicking them pages the
        // bar.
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
    // visualRect mirrors the rectangle within the bar for right-to-left layouts.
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
    // The thumb darkens only while the pointer is on it or it is pressed, not for hover elsewhere
    // on the bar.
    const bool onThumb = bar->activeSubControls & SC_ScrollBarSlider;
    const bool active = onThumb && (bar->state & (State_MouseOver | State_Sunken));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    paintCapsule(*painter, bar->rect, horizontal, Theme::color(ColorToken::OutlineVariant));
    // With no range nothing can scroll, so only the groove is drawn.
    if (bar->maximum > bar->minimum)
        paintCapsule(*painter, subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget), horizontal,
                     Theme::color(active ? ColorToken::TextSecondary : ColorToken::TextTertiary));
    painter->restore();
}

QSize NerloStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // Whole pixels from the text's exact advance, rounded up: rounded to the nearest, a text wider by a
    // fraction of a pixel than its row is drawn cut short ("Remove Wid…").
    const QFontMetricsF metrics(item->font);
    const auto advance = [&metrics](const QString& text) { return int(std::ceil(metrics.horizontalAdvance(text))); };
    // A separator without text is a thin line row 9 px high; one with text is a section heading
    // sized like a row of its own text.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        if (item->text.isEmpty())
            return {2 * menuRowPadding, 9};
        return {2 * menuRowPadding + advance(item->text),
                Painting::lineHeight(item->font, item->text) + 2 * menuRowVerticalPadding};
    }
    // The row is as high as the faces its text is drawn from need, not the menu font's own line. A shortcut
    // after a tab is drawn apart from it, in the same font.
    const QString text = item->text.section(u'\t', 0, 0);
    const QString shortcut = item->text.section(u'\t', 1);
    // For example, a checkable row with a 100 px title and a 40 px shortcut is 2 × menuRowPadding
    // + 100 + 24 + 56 wide.
    int width = 2 * menuRowPadding + advance(text);
    if (item->checkType != QStyleOptionMenuItem::NotCheckable)
        width += menuCheckColumn + menuColumnGap;
    if (!item->icon.isNull())
        width += menuIconColumn + menuColumnGap;
    if (!shortcut.isEmpty())
        width += 2 * menuColumnGap + advance(shortcut);
    // An icon raises the row to at least the height of the icon column.
    const int line = std::max(Painting::lineHeight(item->font, text), item->icon.isNull() ? 0 : menuIconColumn);
    return {width, line + 2 * menuRowVerticalPadding};
}

void NerloStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    switch (element) {
    case PE_PanelMenu:
        paintPopupPanel(*painter, option->rect, menuRadius(widget));
        return;
    case PE_FrameMenu:
        // The panel draws the edge with the fill.
        return;
    case PE_PanelTipLabel:
        paintPopupPanel(*painter, option->rect, tooltipRadius);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void NerloStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    // The empty area below the rows is left unpainted, so the rounded panel shows through.
    if (element == CE_MenuEmptyArea)
        return;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = item->rect;
    const bool enabled = item->state & State_Enabled;
    QRect content = row.adjusted(menuRowPadding, 0, -menuRowPadding, 0);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        if (item->text.isEmpty()) {
            // A textless separator is a 1 px line across the padded row at its vertical centre.
            painter->fillRect(QRectF(content.left(), row.center().y(), content.width(), 1),
                              Theme::color(ColorToken::OutlineVariant));
        } else {
            // A heading: quieter than the rows, from where their content starts.
            painter->setFont(item->font);
            painter->setPen(Theme::color(ColorToken::TextSecondary));
            painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->text);
        }
        painter->restore();
        return;
    }
    // Only enabled rows show the hover highlight, a faint accent fill with 6 px corners.
    if (enabled && (item->state & State_Selected))
        Painting::fillAndStrokeInside(*painter, QRectF(row), 6, Theme::color(ColorToken::Accent, 0.14), Qt::transparent,
                                      0);
    const QColor text =
        enabled ? item->palette.color(QPalette::Active, QPalette::Text) : Theme::color(ColorToken::TextTertiary);
    if (item->checkType != QStyleOptionMenuItem::NotCheckable) {
        if (item->checked)
            Icons::paint(*painter, QStringLiteral("checkmark"),
                         QRectF(content.left() + 1, row.center().y() - 6.5, 14, 14), text);
        // The check column is reserved on every checkable row, checked or not, so the titles line
        // up.
        content.setLeft(content.left() + menuCheckColumn + menuColumnGap);
    }
    if (!item->icon.isNull()) {
        const QRect icon(content.left(), row.top() + (row.height() - menuIconColumn) / 2, menuIconColumn,
                         menuIconColumn);
        item->icon.paint(painter, icon, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        content.setLeft(content.left() + menuIconColumn + menuColumnGap);
    }
    painter->setFont(item->font);
    painter->setPen(text);
    const QString label = item->text.section(u'\t', 0, 0);
    const QString shortcut = item->text.section(u'\t', 1);
    const QFontMetrics metrics(item->font);
    // The shortcut is drawn right-aligned first, then the title's room ends two gaps before it, so
    // the two never overlap.
    if (!shortcut.isEmpty()) {
        painter->drawText(content, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
        content.setRight(content.right() - metrics.horizontalAdvance(shortcut) - 2 * menuColumnGap);
    }
    // The title is elided only when the row is narrower than sizeFromContents asked for.
    painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrics.elidedText(label, Qt::ElideRight, content.width()));
    painter->restore();
}

int NerloStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_Menu_Mask:
    case SH_ToolTip_Mask:
        // Rounded without a compositor too: what lies outside the corners is not part of the window.
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData); mask && option) {
            // The mask is filled only when the caller asks for one and passes an option; returning
            // 0 leaves the window unmasked.
            mask->region = roundedRegion(option->rect, hint == SH_Menu_Mask ? menuRadius(widget) : tooltipRadius);
            return 1;
        }
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace Nerlo

#include "moc_NerloStyle.cpp"
