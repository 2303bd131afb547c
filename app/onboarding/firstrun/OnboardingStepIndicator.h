#pragma once

#include <QWidget>

class QVariantAnimation;

namespace Nerlo {

// Five capsules, the current step's long and in Accent. Assistive technology reads one element named
// "Step" whose value is "3 / 5".
class OnboardingStepIndicator : public QWidget {
    Q_OBJECT

public:
    static constexpr int stepCount = 5;

    explicit OnboardingStepIndicator(QWidget* parent = nullptr);

    int currentStep() const { return m_currentStep; }
    void setCurrentStep(int step);
    // "3 / 5", in every language.
    QString valueText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    int m_currentStep = 1;
    qreal m_position = 1; // the step the long capsule sits at, fractional while it moves
    QVariantAnimation* m_animation;
};

} // namespace Nerlo
