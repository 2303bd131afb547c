/*
 * Lays out the permissions step of onboarding, a header over a stretch, and keeps the view model's
 * notification authorization centre polling only while the page is shown: showing starts it, and
 * hiding or destruction stops it. setPolling turns these into at most one start and one matching
 * stop.
 */
#include "Step3Permissions.h"

#include "app/onboarding/KeyedLabel.h"
#include "app/onboarding/OnboardingViewModel.h"
#include "kit/NotificationAuthorizationCenter.h"

#include <QVBoxLayout>

namespace Nerlo {

Step3Permissions::Step3Permissions(OnboardingViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel) {
    setObjectName(QStringLiteral("onboarding.step.permissions"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new StepHeader(QStringLiteral("onboarding.permissions.title"),
                                     QStringLiteral("onboarding.permissions.subtitle"), this));
    layout->addStretch(1);
}

Step3Permissions::~Step3Permissions() {
    // A page destroyed while polling releases its start here; with nothing started the call
    // returns at once.
    setPolling(false);
}

void Step3Permissions::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setPolling(true);
}

void Step3Permissions::hideEvent(QHideEvent* event) {
    setPolling(false);
    QWidget::hideEvent(event);
}

void Step3Permissions::setPolling(bool polling) {
    // Each start is matched by one stop: the centre counts its users.
    if (polling == m_polling)
        return;
    QuendrelKit::NotificationAuthorizationCenter* centre = m_viewModel.notificationCentre();
    // With no centre, m_polling stays unchanged, so a later call tries again.
    if (!centre)
        return;
    m_polling = polling;
    if (polling)
        centre->startPolling();
    else
        centre->stopPolling();
}

} // namespace Nerlo
