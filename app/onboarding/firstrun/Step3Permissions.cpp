/*
 * Builds the notification permission step: a header and one permission card whose buttons go to
 * the model's permission request or, when the notification service has a kit centre, to the system
 * settings. The card is redrawn from the model's status and its request flags whenever either of
 * two model signals fires, and once at construction. While the widget is shown it keeps the centre
 * polling, and it stops on hide and at destruction.
 */
#include "Step3Permissions.h"

#include "KeyedLabel.h"
#include "app/onboarding/models/OnboardingViewModel.h"
#include "app/settings/controls/PermissionCard.h"
#include "app/settings/models/PermissionStatus.h"
#include "kit/core/NotificationAuthorizationCenter.h"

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
    m_card =
        new PermissionCard(QStringLiteral("bell.fill"), QStringLiteral("onboarding.permissions.notifications_label"),
                           QStringLiteral("onboarding.permissions.notifications_description"),
                           QStringLiteral("onboarding.permissions.notifications"), this);
    layout->addWidget(m_card);
    layout->addStretch(1);

    connect(m_card, &PermissionCard::allowClicked, this, [this] { m_viewModel.requestNotificationPermission(); });
    connect(m_card, &PermissionCard::openSettingsClicked, this, [this] {
        if (QuendrelKit::NotificationAuthorizationCenter* centre = m_viewModel.notificationCentre())
            centre->openSystemSettings();
    });
    // Both signals feed the same redraw because the card's status is worked out from the
    // permission status and the two request flags together.
    connect(&m_viewModel, &OnboardingViewModel::notificationStatusChanged, this, &Step3Permissions::showStatus);
    connect(&m_viewModel, &OnboardingViewModel::notificationRequestChanged, this, &Step3Permissions::showStatus);
    // Draws the state the model already holds, before any signal arrives.
    showStatus();
}

void Step3Permissions::showStatus() {
    m_card->setStatus(notificationPermissionStatus(m_viewModel.notificationStatus(),
                                                   m_viewModel.isRequestingNotification(),
                                                   m_viewModel.hasRequestedNotification()));
    m_card->setRequesting(m_viewModel.isRequestingNotification());
}

Step3Permissions::~Step3Permissions() {
    // Stops here too, so that a start made in showEvent is matched by a stop even if the widget is
    // destroyed while shown.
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
    // With no kit centre, m_polling stays unchanged, so there is nothing to stop later and a later
    // show tries again.
    if (!centre)
        return;
    // The flag changes only once a centre exists, which keeps it equal to whether a start is
    // outstanding.
    m_polling = polling;
    if (polling)
        centre->startPolling();
    else
        centre->stopPolling();
}

} // namespace Nerlo

#include "moc_Step3Permissions.cpp"
