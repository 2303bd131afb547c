/*
 * Builds the pieces the popover's cards share: buttons, the card's surface and shadow, and
 * AmountField. Each button is a PlainButton with a fixed size taken from its text and a painter
 * lambda that draws it at paint time from its own text and its enabled and hover state.
 * AmountField keeps the amount in millilitres in m_amountMl and shows it in a QSpinBox in the
 * chosen unit. setUnit and setAmountMl write the box with its signals blocked, so only a user's
 * edit sends amountEdited.
 */
#include "CardControls.h"

#include "PlainButton.h"
#include "PopoverStyle.h"
#include "platform/LocalizedBundle.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace Nerlo {

namespace CardControls {

using PopoverStyle::Color;
using PopoverStyle::Font;

namespace {

// The text's advance and line height in `font`, plus padding on each side: a label 40 pixels wide
// and 16 high, with padX 8 and padY 4, asks for 56 by 24.
QSize textHint(const QString& text, Font font, int padX, int padY) {
    const QFontMetrics metrics(PopoverStyle::font(font));
    return {metrics.horizontalAdvance(text) + 2 * padX, metrics.height() + 2 * padY};
}

} // namespace

PlainButton* cancelButton(QWidget* parent) {
    auto* button = new PlainButton(parent);
    const QString text = localizedString(QStringLiteral("confirm.cancel"));
    button->setText(text);
    button->setAccessibleName(text);
    button->setFixedHint(textHint(text, Font::bodyStrong, 8, 4));
    button->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        painter.setFont(PopoverStyle::font(Font::bodyStrong));
        painter.setPen(PopoverStyle::color(Color::textPrimary));
        painter.drawText(box, Qt::AlignCenter, self.text());
    });
    return button;
}

PlainButton* primaryButton(const QString& text, QWidget* parent) {
    auto* button = new PlainButton(parent);
    button->setText(text);
    button->setAccessibleName(text);
    button->setFixedHint(textHint(text, Font::bodyStrong, 14, 6));
    button->setFocusRadius(8);
    button->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        // A disabled button is drawn at 45% opacity instead of in other colours. The hover colour
        // is read at each paint, so hovering needs no state of its own here.
        painter.setOpacity(self.isEnabled() ? 1.0 : 0.45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PopoverStyle::color(self.isHovering() ? Color::accentStrong : Color::accent));
        painter.drawRoundedRect(box, 8, 8);
        painter.setFont(PopoverStyle::font(Font::bodyStrong));
        painter.setPen(PopoverStyle::color(Color::textInverse));
        painter.drawText(box, Qt::AlignCenter, self.text());
    });
    return button;
}

PlainButton* amountChip(const QString& text, QWidget* parent) {
    auto* chip = new PlainButton(parent);
    chip->setText(text);
    chip->setAccessibleName(text);
    chip->setFocusRadius(10);
    chip->setFixedHint(textHint(text, Font::bodyStrong, 12, 4));
    chip->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        painter.setPen(QPen(PopoverStyle::color(Color::outlineVariant), 1));
        painter.setBrush(PopoverStyle::color(Color::surfaceElevated));
        // Moving half a pixel in from each edge puts the 1-pixel outline on pixel centres. A
        // corner radius of half the height rounds both ends fully: 12 for a 24-pixel chip.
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
    // The same half-pixel inset as the chips, with a fixed 16-pixel radius; the card's children
    // are painted over this.
    painter.drawRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void installCardShadow(QWidget* card) {
    // The effect is parented to the card and set as its graphics effect, so it lives and goes with
    // the card.
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 12);
    card->setGraphicsEffect(shadow);
}

} // namespace CardControls

AmountField::AmountField(QWidget* parent) : QWidget(parent), m_spin(new QSpinBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spin);
    setFocusProxy(m_spin);
    setUnit(UnitSystem::ml);
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int value) {
        // In oz the box holds whole fluid ounces, divided by fluidOuncesPerMl to give millilitres;
        // in ml the box's number is taken as it is.
        m_amountMl = m_unit == UnitSystem::oz ? value / fluidOuncesPerMl : double(value);
        Q_EMIT amountEdited(m_amountMl);
    });
}

void AmountField::setLabel(const QString& label) {
    setAccessibleName(label);
    m_spin->setAccessibleName(label);
}

void AmountField::setUnit(UnitSystem unit) {
    m_unit = unit;
    // Blocked because a new range can clamp the current value, and that change must not be sent as
    // a user's edit.
    const QSignalBlocker blocker(m_spin);
    // Each unit has its own range: 1 to 68 in oz, 25 to 2000 in ml.
    if (unit == UnitSystem::oz) {
        m_spin->setRange(1, 68);
        m_spin->setSuffix(QStringLiteral(" fl oz"));
    } else {
        m_spin->setRange(25, 2000);
        m_spin->setSuffix(QStringLiteral(" ml"));
    }
    // Writes the stored millilitres again in the new unit, so a switch keeps the amount rather
    // than the number shown.
    setAmountMl(m_amountMl);
}

void AmountField::setAmountMl(double amountMl) {
    m_amountMl = amountMl;
    const QSignalBlocker blocker(m_spin);
    // Rounded to the nearest whole unit, so 249.6 ml shows as 250. A value outside the range is
    // clamped by the box, while m_amountMl keeps the value it was given.
    m_spin->setValue(int(std::lround(m_unit == UnitSystem::oz ? amountMl * fluidOuncesPerMl : amountMl)));
}

} // namespace Nerlo
