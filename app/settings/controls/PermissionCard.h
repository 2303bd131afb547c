#pragma once

#include "app/settings/models/PermissionStatus.h"

#include <QWidget>

namespace Nerlo {

class NerloButton;
class SettingsLabel;
class PermissionActionButton;

// One permission: its symbol, name and use, and what fits its status: Allow before it was asked for (with
// a small spinner while a request runs), a "denied" chip and Open System Settings once refused, a
// "granted" chip and a seal once allowed; a change of status cross-fades over 0.15 s. Every identifier
// starts with the owner's prefix.
class PermissionCard : public QWidget {
    Q_OBJECT

public:
    PermissionCard(const QString& iconName, const QString& titleKey, const QString& descriptionKey,
                   const QString& identifierPrefix, QWidget* parent = nullptr);

    PermissionStatus status() const { return m_status; }
    void setStatus(PermissionStatus status);
    bool isRequesting() const { return m_requesting; }
    void setRequesting(bool requesting);

    QString iconShown() const;
    QWidget* allowButton() const;
    QWidget* openSettingsButton() const;
    QWidget* statusChip() const;
    QWidget* spinner() const;

Q_SIGNALS:
    void allowClicked();
    void openSettingsClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString m_iconName;
    QString m_prefix;
    PermissionStatus m_status = PermissionStatus::notRequested;
    bool m_requesting = false;
    QWidget* m_icon;
    SettingsLabel* m_title;
    SettingsLabel* m_description;
    QWidget* m_spinner;
    PermissionActionButton* m_allow;
    PermissionActionButton* m_openSettings;
    SettingsLabel* m_chip;
};

} // namespace Nerlo
