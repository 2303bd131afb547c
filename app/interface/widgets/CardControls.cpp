/*
 * Free functions that build the parts the popover's cards share: word-wrapped labels, a
 * zero-margin column layout, the plain Cancel and accent primary buttons, a capsule amount chip,
 * and the card's rounded background and drop shadow. Each widget factory hands its result to the
 * given parent; `group` returns an unparented layout for the caller to add. `paintCard` draws only
 * the surface and outline, so a card calls it from its paint event and calls `installCardShadow`
 * once for the shadow.
 */
#include "CardControls.h"

#include "NerloButton.h"
#include "PlainButton.h"
#include "PopoverStyle.h"
#include "platform/core/PhraseBreaks.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

namespace CardControls {

using PopoverStyle::Color;
using PopoverStyle::Font;

namespace {

// Width is the one-line advance plus padding on both sides, height the font's line height plus
// padding above and below: an advance of 40 with padX 12 gives 64.
QSize textHint(const QString& text, Font font, int padX, int padY) {
    const QFontMetrics metrics(PopoverStyle::font(font));
    return {metrics.horizontalAdvance(text) + 2 * padX, metrics.height() + 2 * padY};
}

} // namespace

QLabel* label(const QString& text, Font font, Color color, QWidget* parent) {
    // Wrapped, a marked text breaks between its phrases; read, it carries no marks.
    auto* result = new QLabel(keepPhrasesTogether(text), parent);
    // The accessible name is set only when the phrase marking changed the text, so unmarked text
    // keeps the label's default name.
    if (result->text() != text)
        result->setAccessibleName(withoutPhraseMarks(text));
    PopoverStyle::styleLabel(result, font, color);
    result->setWordWrap(true);
    return result;
}

QVBoxLayout* group(int spacing) {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

NerloButton* cancelButton(QWidget* parent) {
    return new NerloButton(NerloButton::Look::plain, QStringLiteral("confirm.cancel"), parent);
}

NerloButton* primaryButton(const QString& titleKey, QWidget* parent) {
    auto* button = new NerloButton(NerloButton::Look::primary, titleKey, parent);
    button->setTint(ColorToken::Accent);
    return button;
}

PlainButton* amountChip(const QString& text, QWidget* parent) {
    auto* chip = new PlainButton(parent);
    chip->setText(text);
    chip->setAccessibleName(text);
    chip->setFocusRadius(10);
    // Measured in bodyStrong, the same font the painter draws with, so the chip is sized to
    // exactly hold its text.
    chip->setFixedHint(textHint(text, Font::bodyStrong, 12, 4));
    chip->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        painter.setPen(QPen(PopoverStyle::color(Color::outlineVariant), 1));
        painter.setBrush(PopoverStyle::color(Color::surfaceElevated));
        // The half-pixel inset puts the 1 px pen on pixel centres inside the box; a radius of half
        // the height rounds the ends into a capsule.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
        painter.setFont(PopoverStyle::font(Font::bodyStrong));
        painter.setPen(PopoverStyle::color(Color::textPrimary));
        painter.drawText(box, Qt::AlignCenter, self.text());
    });
    return chip;
}

void paintCard(QWidget* card) {
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PopoverStyle::color(Color::outline), 1));
    painter.setBrush(PopoverStyle::color(Color::surfaceElevated));
    // Same half-pixel inset as the chip, so the outline stays inside the widget, with a 16 px
    // corner radius.
    painter.drawRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void installCardShadow(QWidget* card) {
    // Parented to the card, and `setGraphicsEffect` replaces whatever effect the card had before.
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 12);
    card->setGraphicsEffect(shadow);
}

} // namespace CardControls

} // namespace Nerlo
