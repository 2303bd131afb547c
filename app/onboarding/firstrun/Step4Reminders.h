#pragma once

#include "app/interface/widgets/RadioGroup.h"

#include <QWidget>

namespace Nerlo {

class OnboardingViewModel;

// The last step: how reminders come, notification (recommended) or silent. Only Finish stores it.
class Step4Reminders : public QWidget {
    Q_OBJECT

public:
    explicit Step4Reminders(OnboardingViewModel& viewModel, QWidget* parent = nullptr);

    static const QList<RadioOption>& options();
    RadioGroup* modeGroup() const { return m_modes; }

private:
    void showDraft();

    OnboardingViewModel& m_viewModel;
    RadioGroup* m_modes;
};

} // namespace Nerlo
