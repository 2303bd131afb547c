/*
 * Paints the settings card and the rules between its rows. The card stacks its rows in a column
 * with no margins and no spacing, so the only gap between two rows is the 1 px divider that addRow
 * puts there.
 */
#include "SettingsCard.h"

#include "app/interface/widgets/Painting.h"

#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

SettingsDivider::SettingsDivider(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    if (orientation == Qt::Horizontal) {
        // One pixel thick across, while the expanding policy lets it take the full length of its
        // layout.
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void SettingsDivider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Theme::color(ColorToken::OutlineVariant));
}

SettingsCard::SettingsCard(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void SettingsCard::addRow(QWidget* row) {
    // Counts every item, so the first row gets no divider, but a row added after addContent does.
    if (m_layout->count() > 0)
        m_layout->addWidget(new SettingsDivider(this));
    m_layout->addWidget(row);
}

void SettingsCard::addContent(QWidget* content) {
    m_layout->addWidget(content);
}

void SettingsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1 px edge straddles the outline, as a stroke centred on it would.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Theme::color(ColorToken::OutlineVariant), 1));
    painter.setBrush(Theme::color(ColorToken::Surface));
    // The same 12 px corner radius is used by the choice tile.
    painter.drawPath(Painting::roundedRect(outline, 12));
}

} // namespace Nerlo

#include "moc_SettingsCard.cpp"
