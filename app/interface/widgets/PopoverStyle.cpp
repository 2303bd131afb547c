/*
 * Translates the popover's own Color and Font tokens into the theme's colour tokens and fonts, so
 * popover code names colours and fonts in its own terms. styleLabel records a label's two tokens
 * as dynamic properties and reapplies them on every theme change, so the label's font and text
 * colour follow the theme. The rest are drawing helpers: a one-pixel rule, symbols through Icons,
 * and a focus ring set further inside its box.
 */
#include "PopoverStyle.h"

#include "Icons.h"
#include "Painting.h"
#include "Theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

namespace Nerlo::PopoverStyle {

namespace {

// Each token maps to the theme token of the same name.
ColorToken kitToken(Color token) {
    switch (token) {
    case Color::background:
        return ColorToken::Background;
    case Color::surface:
        return ColorToken::Surface;
    case Color::surfaceElevated:
        return ColorToken::SurfaceElevated;
    case Color::surfaceMuted:
        return ColorToken::SurfaceMuted;
    case Color::outline:
        return ColorToken::Outline;
    case Color::outlineVariant:
        return ColorToken::OutlineVariant;
    case Color::textPrimary:
        return ColorToken::TextPrimary;
    case Color::textSecondary:
        return ColorToken::TextSecondary;
    case Color::textTertiary:
        return ColorToken::TextTertiary;
    case Color::textInverse:
        return ColorToken::TextInverse;
    case Color::accent:
        return ColorToken::Accent;
    case Color::accentStrong:
        return ColorToken::AccentStrong;
    case Color::success:
        return ColorToken::Success;
    case Color::warning:
        return ColorToken::Warning;
    case Color::danger:
        return ColorToken::Danger;
    }
    // Reached only for a value that names no enumerator, such as an arbitrary int cast to Color.
    return ColorToken::TextPrimary;
}

// Painted, not filled as a background: its colour is read at paint time, so it follows a theme switch, and
// a child's own background would stay sharp under the page's blur.
class Rule final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color(Color::outlineVariant)); }
};

// Reads back the tokens styleLabel stored, so it runs both at styling time and on each theme
// change.
void applyLabelStyle(QLabel* label) {
    label->setFont(font(Font(label->property("nerloFont").toInt())));
    // A copy of the label's own palette, so only the text colour changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color(Color(label->property("nerloColor").toInt())));
    label->setPalette(palette);
}

} // namespace

// A horizontal rule gets only its 1 px height and takes its width from the layout; `length` sizes
// only a vertical rule.
QWidget* makeRule(Qt::Orientation orientation, int length) {
    auto* rule = new Rule;
    if (orientation == Qt::Horizontal) {
        rule->setFixedHeight(1);
    } else {
        rule->setFixedWidth(1);
        rule->setFixedHeight(length);
    }
    return rule;
}

QColor color(Color token) {
    return Theme::color(kitToken(token));
}

QColor color(Color token, qreal opacity) {
    return Theme::color(kitToken(token), opacity);
}

QFont font(Font token) {
    switch (token) {
    case Font::hero:
        return NerloFont::hero.font();
    case Font::heroCompact:
        return NerloFont::heroCompact.font();
    case Font::sectionTitle:
        return NerloFont::sectionTitle.font();
    case Font::bodyStrong:
        return NerloFont::bodyStrong.font();
    case Font::body:
        return NerloFont::body.font();
    case Font::caption:
        return NerloFont::caption.font();
    case Font::micro:
        return NerloFont::micro.font();
    }
    // Fallback for a value that names no enumerator.
    return NerloFont::body.font();
}

void styleLabel(QLabel* label, Font fontToken, Color colorToken) {
    label->setProperty("nerloFont", int(fontToken));
    label->setProperty("nerloColor", int(colorToken));
    applyLabelStyle(label);
    // The label is the connection's context, so the connection ends when the label is destroyed.
    QObject::connect(&Theme::shared(), &Theme::themeChanged, label, [label] { applyLabelStyle(label); });
}

void keepLineHeight(QLabel* label) {
    label->setFixedHeight(int(std::ceil(QFontMetricsF(label->font()).height())));
}

void paintSymbol(QPainter& painter, const QString& name, const QRectF& box, const QColor& tint) {
    Icons::paint(painter, name, box, tint);
}

void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius) {
    // The 2 px inset stacks on Painting's own 1 px. For a box from 0 to 40, the path runs at 3 and
    // 37, and its 2 px pen covers 2 to 4 px inside each edge.
    Painting::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), radius);
}

} // namespace Nerlo::PopoverStyle
