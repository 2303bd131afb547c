/*
 * Implements the choice tile: padding and size come from its content layout, and selection changes
 * both its painted edge and the checked state reported to assistive technology.
 */
#include "SettingsChoiceTile.h"

#include "SettingsAccessibility.h"
#include "app/interface/widgets/Painting.h"

#include <QAccessible>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

SettingsChoiceTile::SettingsChoiceTile(QWidget* parent) : QAbstractButton(parent), m_content(new QVBoxLayout(this)) {
    // Registers the accessibility factory before this tile's interface can be requested; install()
    // does the registration only once.
    SettingsAccessibility::install();
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    m_content->setContentsMargins(14, 14, 14, 14);
    m_content->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SettingsChoiceTile::setSelected(bool selected) {
    // A repeated value returns early: no repaint and no state-change event.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
    if (QAccessible::isActive()) {
        // The event says only that the checked flag changed, not its new value; assistive
        // technology reads the new value back through the interface's state().
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QSize SettingsChoiceTile::sizeHint() const {
    // The layout's hints include its 14 px margins, so the tile is exactly as large as its padded
    // content.
    return m_content->sizeHint();
}

QSize SettingsChoiceTile::minimumSizeHint() const {
    return m_content->minimumSize();
}

void SettingsChoiceTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area(rect());
    // The edge is 2 px of `Accent` when selected and 1 px of `OutlineVariant` otherwise, drawn
    // inside the widget with 12 px corners.
    Painting::fillAndStrokeInside(painter, area, 12, Theme::color(ColorToken::Surface),
                                  Theme::color(m_selected ? ColorToken::Accent : ColorToken::OutlineVariant),
                                  m_selected ? 2 : 1);
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, area, 12);
}

} // namespace Nerlo

#include "moc_SettingsChoiceTile.cpp"
