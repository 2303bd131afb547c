/*
 * Shows the notification permission card, keeps it in step with the notification service's
 * authorization status, and makes the authorization centre poll while the page is visible. refresh
 * derives the card's status from three inputs: the service's status, m_requesting while a request
 * is in flight, and m_requested once any request has been made. setPolling pairs the centre's
 * start and stop calls, so show, hide and destruction never start or stop polling twice in a row.
 */
#include "PermissionsSection.h"

#include "app/services/hydration/NotificationService.h"
#include "app/settings/controls/PermissionCard.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "platform/core/GuardedThen.h"

#include <QVBoxLayout>

namespace Nerlo {

PermissionsSection::PermissionsSection(NotificationService& notifications,
                                       QuendrelKit::NotificationAuthorizationCenter& authorization, QWidget* parent)
    : QWidget(parent), m_notifications(notifications), m_authorization(authorization) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scaffold = new SettingsSectionScaffold(QStringLiteral("settings.permissions.title"),
                                                 QStringLiteral("settings.permissions.caption"),
                                                 QStringLiteral("settings.permissions.root"), 16, this);
    m_card = new PermissionCard(QStringLiteral("bell.fill"), QStringLiteral("settings.permissions.notifications.title"),
                                QStringLiteral("settings.permissions.notifications.description"),
                                QStringLiteral("settings.permissions.notifications"));
    scaffold->addContent(m_card);
    layout->addWidget(scaffold);

    // Allow goes through requestNotificationPermission, and Open Settings goes straight to the
    // centre.
    connect(m_card, &PermissionCard::allowClicked, this, &PermissionsSection::requestNotificationPermission);
    connect(m_card, &PermissionCard::openSettingsClicked, this, [this] { m_authorization.openSystemSettings(); });
    // A status change reported by the service redraws the card.
    connect(&m_notifications, &NotificationService::authorizationStatusChanged, this, &PermissionsSection::refresh);
    // The first refresh shows the status right away, before any signal arrives.
    refresh();
}

PermissionsSection::~PermissionsSection() {
    // This stops polling if the page is destroyed while still shown.
    setPolling(false);
}

void PermissionsSection::requestNotificationPermission() {
    // Only one request runs at a time, so repeated clicks while waiting do nothing.
    if (m_requesting)
        return;
    m_requesting = true;
    // m_requested is never reset, so the card can tell "asked before" apart from "never asked" for
    // as long as the page lives.
    m_requested = true;
    // This refresh runs before the request, so the card shows the requesting state while the
    // answer is awaited.
    refresh();
    using QuendrelKit::UNAuthorizationOption;
    // The page may be gone (another tab picked, the window closed) before the desktop answers.
    guardedThen(m_authorization.requestAuthorization(UNAuthorizationOption::alert | UNAuthorizationOption::sound |
                                                         UNAuthorizationOption::badge,
                                                     std::chrono::seconds(2)),
                this, [this](QuendrelKit::UNAuthorizationStatus) {
                    // The answer itself is ignored: refresh reads the status back from the
                    // service.
                    m_requesting = false;
                    refresh();
                });
}

void PermissionsSection::refresh() {
    m_card->setStatus(notificationStatus(m_notifications.authorizationStatus(), m_requesting, m_requested));
    m_card->setRequesting(m_requesting);
}

void PermissionsSection::setPolling(bool polling) {
    // A repeated value is ignored, which keeps the centre's start and stop calls paired.
    if (polling == m_polling)
        return;
    m_polling = polling;
    if (polling)
        m_authorization.startPolling();
    else
        m_authorization.stopPolling();
}

void PermissionsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setPolling(true);
}

void PermissionsSection::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    setPolling(false);
}

} // namespace Nerlo

#include "moc_PermissionsSection.cpp"
