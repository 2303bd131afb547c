#pragma once

#include "app/records/core/UnitSystem.h"

#include <QWidget>

namespace Nerlo {

class NumericStepper;

// A drink amount, always held in millilitres, shown and stepped in millilitres (25…2000 by 25, whole
// numbers) or in US fluid ounces (1…68 by 1, one decimal). Ounces are never rounded to whole ounces:
// 250 ml shows as 8.5, plus gives 9.4535 oz, about 279.6 ml.
class VolumeStepper : public QWidget {
    Q_OBJECT

public:
    explicit VolumeStepper(QWidget* parent = nullptr);
    ~VolumeStepper() override;

    double amountMl() const { return m_amountMl; }
    // From outside: shown (unless the user is typing, see NumericStepper), not emitted.
    void setAmountMl(double ml);
    // An amount chosen with another control (a recent amount): it replaces anything typed, not emitted.
    void replaceAmountMl(double ml);
    UnitSystem unitSystem() const { return m_unit; }
    void setUnitSystem(UnitSystem unit);
    NumericStepper* stepper() const { return m_stepper; }

Q_SIGNALS:
    void amountMlEdited(double ml);

private:
    void configure();

    NumericStepper* m_stepper;
    double m_amountMl = 250;
    UnitSystem m_unit = UnitSystem::ml;
};

} // namespace Nerlo
