#pragma once

#include "app/settings/models/PermissionStatus.h"

#include <QWidget>

namespace QuendrelKit {
class NotificationAuthorizationCenter;
}

namespace Nerlo {

class NotificationService;
class PermissionCard;

// The Permissions page: the notifications card over the service's mirrored status. While shown it has the
// centre poll (through its counted driver, so another poller keeps going when this page goes), and Allow
// asks the centre, waiting at most 2 s. Its two flags live as long as the page.
class PermissionsSection : public QWidget {
    Q_OBJECT

public:
    PermissionsSection(NotificationService& notifications, QuendrelKit::NotificationAuthorizationCenter& authorization,
                       QWidget* parent = nullptr);
    ~PermissionsSection() override;

    static PermissionStatus notificationStatus(QuendrelKit::UNAuthorizationStatus status, bool isRequesting,
                                               bool hasRequested) {
        return notificationPermissionStatus(status, isRequesting, hasRequested);
    }

    void requestNotificationPermission();

    PermissionCard* card() const { return m_card; }
    bool isRequesting() const { return m_requesting; }
    bool hasRequested() const { return m_requested; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void setPolling(bool polling);

    NotificationService& m_notifications;
    QuendrelKit::NotificationAuthorizationCenter& m_authorization;
    PermissionCard* m_card;
    bool m_requesting = false;
    bool m_requested = false;
    bool m_polling = false;
};

} // namespace Nerlo
