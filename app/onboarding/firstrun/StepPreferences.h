#pragma once

#include <QWidget>

namespace Nerlo {

class GeneralLookGroup;
class OnboardingViewModel;

// The preferences step: theme, language and launch at login, with the settings window's own group. The
// theme and language act at once; the launch-at-login switch only records the choice, which leaving the
// step applies.
class StepPreferences : public QWidget {
    Q_OBJECT

public:
    explicit StepPreferences(OnboardingViewModel& viewModel, QWidget* parent = nullptr);

    GeneralLookGroup* lookGroup() const { return m_group; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    OnboardingViewModel& m_viewModel;
    GeneralLookGroup* m_group;
};

} // namespace Nerlo
