/*
 * Draws one drink preset as a clickable tile: an icon on top, the formatted volume below it and
 * the localised name under that. The constants fix a layout that sizeHint and paintTile both
 * follow, so the two must change together. The tooltip measures the name against the same inner
 * width that paintTile elides it to.
 */
#include "PresetChip.h"

#include "app/interface/widgets/ElidedTextTip.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/records/store/DrinkChoice.h"

#include <QPainter>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

constexpr qreal tileIconSize = 22;
constexpr qreal padding = 8;
// Used for both the tile's corners and the focus ring, so the ring follows the tile's shape.
constexpr qreal radius = 16;

} // namespace

PresetChip::PresetChip(const DrinkPreset& preset, UnitSystem unit, PresetChipVariant, std::function<void()> action,
                       QWidget* parent)
    : PlainButton(parent), m_preset(preset), m_unit(unit) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusRadius(radius);
    // Assistive technology reads the name as the label and the volume as its value, the same texts
    // the tile draws.
    setAccessibleName(nameText());
    setAccessibleValue(amountText());
    setPainter([this](QPainter& painter, const QRectF& box, const PlainButton&) { paintTile(painter, box); });
    // Offers the full name only when the caption font cuts it within the width left after both
    // paddings, which is the width paintTile elides to.
    ElidedTextTip::install(this, [this](const QPoint&) {
        return ElidedTextTip::ifCut(nameText(), PopoverStyle::font(Font::caption), width() - 2 * padding);
    });
    // The action is moved into the slot; with none, the chip is disabled rather than left
    // clickable with nothing to do.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    else
        setEnabled(false);
}

QString PresetChip::amountText() const {
    return format(m_unit, m_preset.volumeMl);
}

QString PresetChip::nameText() const {
    return localizedDrinkName(m_preset.name);
}

QSize PresetChip::sizeHint() const {
    // Sums the stack paintTile draws: padding, the icon box (22 × 1.2 = 26.4), a 4-pixel gap, one
    // line of each font, then padding. With line heights of 17 and 14 that is 77.4, rounded up to
    // 78.
    const qreal height = padding + tileIconSize * 1.2 + 4 +
                         QFontMetricsF(PopoverStyle::font(Font::bodyStrong)).height() +
                         QFontMetricsF(PopoverStyle::font(Font::caption)).height() + padding;
    return {88, int(std::ceil(height))};
}

QSize PresetChip::minimumSizeHint() const {
    // Narrows to 40 but keeps the full height, so squeezing never clips the text rows.
    return {40, sizeHint().height()};
}

void PresetChip::paintTile(QPainter& painter, const QRectF& box) const {
    // Half a pixel in, so the 1-pixel border lies on pixel centres and stays inside the box.
    const QRectF tile = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(PopoverStyle::color(Color::accent, 0.18), 1));
    painter.setBrush(PopoverStyle::color(Color::accent, 0.12));
    painter.drawRoundedRect(tile, radius, radius);

    const QRectF content = box.adjusted(padding, padding, -padding, -padding);
    const QRectF iconBox(content.left(), content.top(), content.width(), tileIconSize * 1.2);
    // Edged, so a light emoji (the default glass) does not melt into the tile's light tint.
    IconView::paintEdged(painter, m_preset.icon, tileIconSize, iconBox, PopoverStyle::color(Color::textPrimary),
                         PopoverStyle::color(Color::textPrimary, 0.3));

    const QFont amountFont = PopoverStyle::font(Font::bodyStrong);
    const QFont nameFont = PopoverStyle::font(Font::caption);
    // The amount row starts 4 below the icon box, the same gap sizeHint counts.
    const qreal amountTop = iconBox.bottom() + 4;
    const qreal amountHeight = QFontMetricsF(amountFont).height();
    painter.setFont(amountFont);
    painter.setPen(PopoverStyle::color(Color::textPrimary));
    painter.drawText(QRectF(content.left(), amountTop, content.width(), amountHeight), Qt::AlignCenter, amountText());
    painter.setFont(nameFont);
    painter.setPen(PopoverStyle::color(Color::textSecondary));
    const QFontMetricsF nameMetrics(nameFont);
    // Elided to the content width so a long name ends in an ellipsis, while the tooltip carries it
    // whole.
    painter.drawText(QRectF(content.left(), amountTop + amountHeight, content.width(), nameMetrics.height()),
                     Qt::AlignCenter, nameMetrics.elidedText(nameText(), Qt::ElideRight, content.width()));
}

} // namespace Nerlo

#include "moc_PresetChip.cpp"
