#pragma once

#include "PopoverStyle.h"

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace Nerlo {

class NerloButton;
class PlainButton;

// The pieces the popover's cards share.
namespace CardControls {

// The plain Cancel button ("confirm.cancel").
NerloButton* cancelButton(QWidget* parent);
// The accent default button with the title of `titleKey`.
NerloButton* primaryButton(const QString& titleKey, QWidget* parent);
// A word-wrapped label in a type and a colour token.
QLabel* label(const QString& text, PopoverStyle::Font font, PopoverStyle::Color color, QWidget* parent);
// A column of one group of a card.
QVBoxLayout* group(int spacing);
// A capsule chip showing an amount.
PlainButton* amountChip(const QString& text, QWidget* parent);

// Paints the card: a rounded surface with an outline; the shadow comes from installCardShadow.
void paintCard(QWidget* card);
void installCardShadow(QWidget* card);

} // namespace CardControls

} // namespace Nerlo
