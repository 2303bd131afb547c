/*
 * Lays out the onboarding preferences step as a header over a stretch and, each time it is shown,
 * asks the view model's preferences to bootstrap.
 */
#include "StepPreferences.h"

#include "app/onboarding/KeyedLabel.h"
#include "app/onboarding/OnboardingViewModel.h"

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
    // The stretch keeps the header at the top however tall the step is.
    layout->addStretch(1);
}

void StepPreferences::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Reads the profile once per model; later appearances return at once.
    m_viewModel.preferences().bootstrap();
}

} // namespace Nerlo
