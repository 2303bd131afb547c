#pragma once

#include <QAbstractButton>
#include <QWidget>

class QStackedWidget;

namespace Nerlo {

class NerloButton;
class OnboardingStepIndicator;
class OnboardingViewModel;
class TokenLabel;

// The back button of the first-run window: a chevron and "Back" in TextSecondary.
class OnboardingBackButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit OnboardingBackButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

// The page of the first-run window: the step indicator, the current step, the last commit's error and the
// navigation bar. Return presses the primary button while it is enabled, after the field being edited has
// taken its text.
class OnboardingContainerView : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingContainerView(OnboardingViewModel& viewModel, QWidget* parent = nullptr);
    ~OnboardingContainerView() override;

    OnboardingViewModel& viewModel() const { return m_viewModel; }
    QWidget* currentStepView() const;
    OnboardingStepIndicator* indicator() const { return m_indicator; }
    OnboardingBackButton* backButton() const { return m_back; }
    NerloButton* primaryButton() const { return m_primary; }
    TokenLabel* errorLine() const { return m_error; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showStep();
    void showCommitError();
    void pressPrimary();
    void pressPrimaryFromKeyboard();
    void keepFocusWithReturn(QWidget* old, QWidget* now);

    OnboardingViewModel& m_viewModel;
    OnboardingStepIndicator* m_indicator;
    QStackedWidget* m_steps;
    TokenLabel* m_error;
    OnboardingBackButton* m_back;
    NerloButton* m_primary;
    QMetaObject::Connection m_focusWatch;
};

} // namespace Nerlo
