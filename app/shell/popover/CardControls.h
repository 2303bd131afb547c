#pragma once

#include "app/records/UnitSystem.h"

#include <QWidget>

class QSpinBox;

namespace Nerlo {

class PlainButton;

// The pieces the popover's cards share: the card's own background, their two action buttons and the
// amount field.
namespace CardControls {

// The plain Cancel button ("confirm.cancel").
PlainButton* cancelButton(QWidget* parent);
// The accent-filled default button.
PlainButton* primaryButton(const QString& text, QWidget* parent);
// A capsule chip showing an amount.
PlainButton* amountChip(const QString& text, QWidget* parent);

// Paints the card: a rounded surface with an outline; the shadow comes from installCardShadow.
void paintCard(QWidget* card);
void installCardShadow(QWidget* card);

} // namespace CardControls

// The amount of a card in the display unit (25 to 2000 ml, 1 to 68 fl oz), held in millilitres.
class AmountField final : public QWidget {
    Q_OBJECT

public:
    explicit AmountField(QWidget* parent = nullptr);

    // The name assistive technology reads for the field.
    void setLabel(const QString& label);
    void setUnit(UnitSystem unit);
    void setAmountMl(double amountMl);
    double amountMl() const { return m_amountMl; }
    QSpinBox* spinBox() const { return m_spin; }

Q_SIGNALS:
    // The user changed the amount.
    void amountEdited(double amountMl);

private:
    UnitSystem m_unit = UnitSystem::ml;
    double m_amountMl = 0;
    QSpinBox* m_spin;
};

} // namespace Nerlo
