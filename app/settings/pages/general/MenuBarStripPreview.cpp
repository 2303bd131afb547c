/*
 * Draws a fixed-height strip with the shared sample glyph and, when there is one, the text beside
 * it, the pair centred in the widget. The width it asks for grows with the text, so setText
 * refreshes both geometry and painting.
 */
#include "MenuBarStripPreview.h"

#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/StatusItemContentView.h"
#include "app/interface/widgets/Theme.h"

#include <QGuiApplication>
#include <QPainter>

namespace Nerlo {

namespace {

constexpr int stripHeight = 38;
constexpr int padding = 8;
constexpr int spacing = 8;
constexpr int glyphSide = StatusItemContentView::side;

// Qt 6.4 cannot ask a face for tabular figures; the theme's faces draw their digits at one width already.
QFont sampleFont() {
    return NerloFont{14, QFont::Normal}.font();
}

} // namespace

MenuBarStripPreview::MenuBarStripPreview(std::optional<QString> text, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // Never focused and transparent to the mouse, so presses go to the tile under the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MenuBarStripPreview::setText(std::optional<QString> text) {
    // An unchanged text returns early, skipping a relayout.
    if (text == m_text)
        return;
    m_text = std::move(text);
    updateGeometry();
    update();
}

const QImage& MenuBarStripPreview::sampleGlyph() {
    static const QImage glyph = [] {
        StatusItemContentView view;
        view.fillRatio = 0.58;
        // Made once, so at the sharpest ratio a screen here is likely to ask for; smaller ones scale down.
        const qreal ratio = std::max<qreal>(2.0, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
        return view.renderImage(glyphSide, ratio);
    }();
    return glyph;
}

QSize MenuBarStripPreview::sizeHint() const {
    // The width is padding, glyph and padding, plus spacing and the text's advance when there is
    // text. The height stays 38 however long the text is.
    int width = padding + glyphSide + padding;
    if (m_text)
        width += spacing + QFontMetrics(sampleFont()).horizontalAdvance(*m_text);
    return {width, stripHeight};
}

QSize MenuBarStripPreview::minimumSizeHint() const {
    // Equal to sizeHint, so a layout never squeezes the strip and clips its text.
    return sizeHint();
}

void MenuBarStripPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillPath(Painting::roundedRect(QRectF(rect()), 6), Theme::color(ColorToken::SurfaceMuted));

    const QFont font = sampleFont();
    const QFontMetrics metrics(font);
    const int textWidth = m_text ? metrics.horizontalAdvance(*m_text) : 0;
    const int contentWidth = glyphSide + (m_text ? spacing + textWidth : 0);
    // Glyph and text are centred as one block but never start closer to the left edge than the
    // padding. When the block is wider than the widget, it starts at x 8 and the text runs past
    // the right edge.
    const int left = std::max(padding, (width() - contentWidth) / 2);
    const QRectF glyphRect(left, (height() - glyphSide) / 2.0, glyphSide, glyphSide);
    painter.drawImage(glyphRect, sampleGlyph());
    if (!m_text)
        return;
    painter.setFont(font);
    painter.setPen(Theme::color(ColorToken::TextPrimary));
    const QRect textRect(int(glyphRect.right()) + spacing, 0, width() - int(glyphRect.right()) - spacing, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, *m_text);
}

} // namespace Nerlo

#include "moc_MenuBarStripPreview.cpp"
