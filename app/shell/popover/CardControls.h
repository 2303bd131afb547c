#pragma once

#include <QString>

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
// A capsule chip showing an amount.
PlainButton* amountChip(const QString& text, QWidget* parent);

// Paints the card: a rounded surface with an outline; the shadow comes from installCardShadow.
void paintCard(QWidget* card);
void installCardShadow(QWidget* card);

} // namespace CardControls

} // namespace Nerlo
