#pragma once

#include "app/records/core/UnitSystem.h"

#include <QWidget>

class QScrollArea;

namespace Nerlo {

class IntegerStepper;
class KeyedLabel;
class NumericStepper;
class OnboardingViewModel;
class RadioGroup;
class TokenLabel;
class UnitToggle;
struct OnboardingDraft;

// The profile step: units, weight, age, sex and activity, and the daily goal they give, before anything is
// stored. The draft keeps kilograms; in ounces the page shows and edits pounds.
class Step2Profile : public QWidget {
    Q_OBJECT

public:
    static constexpr double poundsPerKilogram = 2.20462;

    explicit Step2Profile(OnboardingViewModel& viewModel, QWidget* parent = nullptr);

    // The automatic goal the commit will store, in millilitres, rounded as every goal in force is; 70 kg
    // stands in for a weight of 0 or less.
    static double previewGoalMl(const OnboardingDraft& draft);
    // Whole 250 ml glasses, halves away from zero, at least 1.
    static int glassesCount(double goalMl);

    NumericStepper* weightField() const { return m_weight; }
    IntegerStepper* ageField() const { return m_age; }
    UnitToggle* unitToggle() const { return m_units; }
    QString goalText() const;
    QString glassesText() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `noted`: a stepper whose note goes under the row.
    QWidget* addRow(const QString& labelKey, QWidget* control, Qt::Alignment alignment,
                    NumericStepper* noted = nullptr);
    void showDraft();
    void fitWidths();
    // The spacing of the rows and under the title, as much of it as the form's height leaves.
    void fitSpacing();
    // A change made with a control other than the steppers: what is typed in them is committed first.
    void chooseInDraft(const std::function<void(OnboardingDraft&)>& change);
    void editDraft(const std::function<void(OnboardingDraft&)>& change);

    OnboardingViewModel& m_viewModel;
    QScrollArea* m_scroll;
    QWidget* m_form;
    UnitToggle* m_units;
    NumericStepper* m_weight;
    IntegerStepper* m_age;
    RadioGroup* m_sex;
    RadioGroup* m_activity;
    TokenLabel* m_goal;
    TokenLabel* m_glasses;
    KeyedLabel* m_helper;
    std::optional<UnitSystem> m_weightUnit;
};

} // namespace Nerlo
