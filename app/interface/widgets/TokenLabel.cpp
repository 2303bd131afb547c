#include "TokenLabel.h"

#include "ElidedTextTip.h"

#include <QPainter>

namespace Nerlo {

TokenLabel::TokenLabel(const NerloFont& font, ColorToken colour, QWidget* parent) : QLabel(parent), m_colour(colour) {
    setFont(font.font());
    setTextFormat(Qt::PlainText);
    ElidedTextTip::install(this, [this](const QPoint&) -> std::optional<QString> {
        if (wordWrap())
            return std::nullopt;
        return ElidedTextTip::ifCut(text(), this->font(), contentsRect().width());
    });
}

void TokenLabel::setColorToken(ColorToken colour) {
    m_colour = colour;
    update();
}

void TokenLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Theme::color(m_colour));
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect area = contentsRect();
    const QString shown = wordWrap() ? text() : painter.fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, flags, shown);
}

} // namespace Nerlo
