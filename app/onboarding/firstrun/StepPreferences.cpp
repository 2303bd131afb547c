#include "StepPreferences.h"

#include "KeyedLabel.h"
#include "app/onboarding/models/OnboardingViewModel.h"
#include "app/settings/pages/general/GeneralLookGroup.h"

#include <QVBoxLayout>

namespace Nerlo {

StepPreferences::StepPreferences(OnboardingViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel) {
    setObjectName(QStringLiteral("onboarding.step.preferences"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new StepHeader(QStringLiteral("onboarding.preferences.title"),
                                     QStringLiteral("onboarding.preferences.subtitle"), this));
    // Theme and language act at once, as in the settings window; the launch-at-login switch only records
    // the choice, which leaving the step applies.
    m_group = new GeneralLookGroup(
        QStringLiteral("onboarding.preferences"), viewModel.settings(), viewModel.preferences(),
        GeneralLookGroup::LaunchAtLoginBinding{[this] { return m_viewModel.pendingLaunchAtLogin(); },
                                               [this](bool on) { m_viewModel.setPendingLaunchAtLogin(on); }},
        this);
    layout->addWidget(m_group);
    layout->addStretch(1);
    connect(&m_viewModel, &OnboardingViewModel::pendingLaunchAtLoginChanged, m_group, &GeneralLookGroup::refresh);
}

void StepPreferences::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Reads the profile once per model; later appearances return at once.
    m_viewModel.preferences().bootstrap();
}

} // namespace Nerlo

#include "moc_StepPreferences.cpp"
