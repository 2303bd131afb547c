/*
 * A QLabel that paints its own text in a theme colour token, read at each paint, so a change of
 * appearance takes effect on the next repaint. Wrapped text is painted through
 * keepPhrasesTogether, and heightForWidth measures that same string, so the layout reserves the
 * lines the painting uses. Unwrapped text is elided on the right, and ElidedTextTip offers the
 * full text when it is cut.
 */
#include "TokenLabel.h"

#include "ElidedTextTip.h"
#include "KitAccessibility.h"
#include "app/interface/formatting/PhraseBreaks.h"

#include <QPainter>

namespace Nerlo {

TokenLabel::TokenLabel(const NerloFont& font, ColorToken colour, QWidget* parent) : QLabel(parent), m_colour(colour) {
    setFont(font.font());
    setTextFormat(Qt::PlainText);
    KitAccessibility::install();
    // The tooltip applies only to single-line text. It measures the text without phrase marks
    // against the contents width.
    ElidedTextTip::install(this, [this](const QPoint&) -> std::optional<QString> {
        if (wordWrap())
            return std::nullopt;
        return ElidedTextTip::ifCut(withoutPhraseMarks(text()), this->font(), contentsRect().width());
    });
}

void TokenLabel::setColorToken(ColorToken colour) {
    m_colour = colour;
    update();
}

int TokenLabel::heightForWidth(int width) const {
    const QString phrased = keepPhrasesTogether(text());
    // QLabel's own measure is kept when the text does not wrap or the phrasing leaves it
    // unchanged.
    if (!wordWrap() || phrased == text())
        return QLabel::heightForWidth(width);
    // The lines as the painting breaks them, at phrases: QLabel's own measure would break anywhere and give a
    // line too few.
    const int frame = 2 * margin();
    const QMargins margins = contentsMargins();
    // The width is kept at 1 or more, so a very narrow label still measures a positive wrap width.
    const int inner = std::max(1, width - margins.left() - margins.right() - frame);
    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, inner, QWIDGETSIZE_MAX), int(alignment()) | Qt::TextWordWrap, phrased);
    return needed.height() + margins.top() + margins.bottom() + frame;
}

void TokenLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Theme::color(m_colour));
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect area = contentsRect();
    const QString shown = wordWrap() ? keepPhrasesTogether(text())
                                     : painter.fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, flags, shown);
}

} // namespace Nerlo

#include "moc_TokenLabel.cpp"
