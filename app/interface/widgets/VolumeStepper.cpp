/*
 * Wraps a NumericStepper to edit a volume that is always held in millilitres, while showing it in
 * millilitres or fluid ounces. m_amountMl keeps the millilitre value: it is multiplied by
 * fluidOuncesPerMl for display and edited values are divided back. configure sets the range, step,
 * format and labels for the unit, then pushes the stored amount again so the display converts.
 */
#include "VolumeStepper.h"

#include "NumericStepper.h"

#include <QHBoxLayout>

namespace Nerlo {

VolumeStepper::VolumeStepper(QWidget* parent) : QWidget(parent), m_stepper(new NumericStepper(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stepper);
    setFocusProxy(m_stepper);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_stepper->setFillsWidth(true);
    m_stepper->setParser(&parseDecimal);
    connect(m_stepper, &NumericStepper::valueEdited, this, [this](double shown) {
        // An edit in ounces is converted back to millilitres before it is stored and emitted, so
        // listeners always receive millilitres.
        m_amountMl = m_unit == UnitSystem::oz ? shown / fluidOuncesPerMl : shown;
        Q_EMIT amountMlEdited(m_amountMl);
    });
    configure();
}

VolumeStepper::~VolumeStepper() {
    // The focus proxy makes this widget's teardown take the focus from the stepper's field, while the
    // stepper still lives and would commit its draft into an owner that is being destroyed.
    disconnect(m_stepper, nullptr, this, nullptr);
}

void VolumeStepper::setAmountMl(double ml) {
    m_amountMl = ml;
    m_stepper->setValue(m_unit == UnitSystem::oz ? ml * fluidOuncesPerMl : ml);
}

void VolumeStepper::replaceAmountMl(double ml) {
    m_amountMl = ml;
    m_stepper->replaceValue(m_unit == UnitSystem::oz ? ml * fluidOuncesPerMl : ml);
}

void VolumeStepper::setUnitSystem(UnitSystem unit) {
    m_unit = unit;
    configure();
}

void VolumeStepper::configure() {
    const bool ounces = m_unit == UnitSystem::oz;
    // The range is 25 to 2000 ml in steps of 25, or 1 to 68 fl oz in steps of 1. Ounces show one
    // decimal, millilitres none.
    m_stepper->setRange(ounces ? 1 : 25, ounces ? 68 : 2000);
    m_stepper->setStep(ounces ? 1 : 25);
    m_stepper->setFormatter([ounces](double value) { return formatDecimal(ounces ? 1 : 0, value); });
    m_stepper->setSuffixKey(ounces ? QStringLiteral("unit.suffix.floz") : QStringLiteral("unit.suffix.ml"));
    m_stepper->setAccessibilityLabelKey(ounces ? QStringLiteral("popover.custom_amount.a11y_floz")
                                               : QStringLiteral("popover.custom_amount.a11y_ml"));
    // The stored millilitres are shown again in the new unit; a unit switch itself emits nothing.
    setAmountMl(m_amountMl);
}

} // namespace Nerlo

#include "moc_VolumeStepper.cpp"
