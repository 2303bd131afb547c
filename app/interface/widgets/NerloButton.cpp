/*
 * Paints a QAbstractButton in one of four looks, each choosing its own font, padding, hit shape
 * and theme colours. The label comes from a string-table key set through setTitleKey, and
 * retranslate looks it up again on every language change. The size hint is the label's advance
 * plus the look's padding, so changing the key, the link font or the full-width flag asks the
 * layout to measure again. Return and Enter press the button with a visible click, and Space is
 * handled by the base class.
 */
#include "NerloButton.h"

#include "Painting.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace Nerlo {

NerloButton::NerloButton(Look look, QWidget* parent) : QAbstractButton(parent), m_look(look) {
    // Tab focus only: a click does not take the keyboard focus.
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

NerloButton::NerloButton(Look look, const QString& titleKey, QWidget* parent) : NerloButton(look, parent) {
    setTitleKey(titleKey);
}

void NerloButton::setTitleKey(const QString& key) {
    m_titleKey = key;
    retranslate();
}

void NerloButton::retranslate() {
    // Without a key, any text set directly through setText stays, and nothing is looked up.
    if (m_titleKey.isEmpty())
        return;
    setText(localizedString(m_titleKey));
    updateGeometry();
}

void NerloButton::setTint(ColorToken tint) {
    m_tint = tint;
    update();
}

void NerloButton::setFullWidth(bool fullWidth) {
    m_fullWidth = fullWidth;
    // Expanding horizontally lets a layout stretch it across the row, while the height stays
    // fixed.
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void NerloButton::setLinkFont(const NerloFont& font) {
    m_linkFont = font;
    updateGeometry();
    update();
}

QFont NerloButton::labelFont() const {
    if (m_look == Look::link)
        return NerloFont::initGlobal(m_linkFont.pixelSize, QFont::Normal).font();
    return NerloFont::bodyStrong.font();
}

QMargins NerloButton::padding() const {
    switch (m_look) {
    case Look::primary:
    case Look::secondary:
        return {16, 8, 16, 8};
    case Look::plain:
        return {12, 4, 12, 4};
    case Look::link:
        break;
    }
    return {2, 2, 2, 2}; // room for the focus ring only
}

QSize NerloButton::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    const QMargins margins = padding();
    // The extra pixel covers rounding of the advance. For example, a 60 px label on a primary
    // button hints 60 + 16 + 16 + 1 = 93 px wide.
    return {metrics.horizontalAdvance(text()) + margins.left() + margins.right() + 1,
            metrics.height() + margins.top() + margins.bottom()};
}

int NerloButton::tightWidth() const {
    // This is the total room at the sides: a link keeps its 2 + 2, plain drops from 24 to 8, and
    // primary and secondary drop from 32 to 16. The min keeps it from ever exceeding the size
    // hint; the 60 px primary label gives 77 instead of 93.
    const int sides = m_look == Look::link ? 4 : m_look == Look::plain ? 8 : 16;
    return std::min(sizeHint().width(), QFontMetrics(labelFont()).horizontalAdvance(text()) + sides + 1);
}

bool NerloButton::hitButton(const QPoint& position) const {
    if (m_look == Look::link)
        return rect().contains(position);
    // The radius-10 rounded rectangle is the hit shape, so clicks in the corners miss. The
    // half-pixel offset tests each pixel's centre rather than its top-left corner.
    return Painting::roundedRect(QRectF(rect()), 10).contains(QPointF(position) + QPointF(0.5, 0.5));
}

void NerloButton::keyPressEvent(QKeyEvent* event) {
    // Auto-repeats are ignored, so holding Return fires one click, and animateClick shows the
    // pressed state briefly before emitting clicked.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void NerloButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void NerloButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    const bool enabled = isEnabled();
    const bool pressed = isDown();
    QColor label;
    switch (m_look) {
    case Look::primary: {
        // Disabled is neutral whatever the tint: a faded red would still read as "go".
        const QColor fill = !enabled  ? Theme::color(ColorToken::TextPrimary, 0.08)
                            : pressed ? Theme::color(m_tint, 0.85)
                                      : Theme::color(m_tint);
        Painting::fillAndStrokeInside(painter, area, 10, fill, Qt::transparent, 0);
        label = Theme::color(enabled ? ColorToken::TextInverse : ColorToken::TextSecondary);
        break;
    }
    case Look::secondary:
        painter.setOpacity(enabled ? 1.0 : 0.5);
        Painting::fillAndStrokeInside(painter, area, 10,
                                      pressed ? Theme::color(ColorToken::TextPrimary, 0.08)
                                              : Theme::color(ColorToken::SurfaceMuted),
                                      Theme::color(ColorToken::Outline), 1);
        label = Theme::color(ColorToken::TextPrimary);
        break;
    case Look::link:
        painter.setOpacity(enabled ? 1.0 : 0.5);
        label = Theme::color(pressed ? ColorToken::AccentStrong : ColorToken::Accent);
        break;
    case Look::plain:
        painter.setOpacity(enabled ? 1.0 : 0.5);
        if (pressed)
            Painting::fillAndStrokeInside(painter, area, 10, Theme::color(ColorToken::TextPrimary, 0.08),
                                          Qt::transparent, 0);
        label = Theme::color(ColorToken::TextPrimary);
        break;
    }
    painter.setFont(labelFont());
    painter.setPen(label);
    // Centred across the whole width: a button laid out narrower than its size hint keeps its label whole.
    const QMargins margins = padding();
    painter.drawText(area.adjusted(0, margins.top(), 0, -margins.bottom()), Qt::AlignCenter, text());
    // Back to full opacity, so the focus ring is drawn at full strength even on a disabled button.
    painter.setOpacity(1.0);
    if (!Painting::showsFocusRing(this))
        return;
    // Only an enabled primary button has a tinted fill under its ring; a disabled primary is
    // neutral and takes the ordinary ring. A link's ring gets tighter 4 px corners.
    if (m_look == Look::primary && enabled)
        Painting::paintFocusRingOnFill(painter, area, 10);
    else
        Painting::paintFocusRing(painter, area, m_look == Look::link ? 4 : 10);
}

} // namespace Nerlo

#include "moc_NerloButton.cpp"
