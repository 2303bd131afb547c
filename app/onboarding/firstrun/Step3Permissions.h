#pragma once

#include <QWidget>

namespace Nerlo {

class OnboardingViewModel;
class PermissionCard;

// The notification permission step. While it is on screen the kit's centre re-reads the permission, so a
// change made in the desktop's settings shows without a click.
class Step3Permissions : public QWidget {
    Q_OBJECT

public:
    explicit Step3Permissions(OnboardingViewModel& viewModel, QWidget* parent = nullptr);
    ~Step3Permissions() override;

    PermissionCard* card() const { return m_card; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setPolling(bool polling);
    void showStatus();

    OnboardingViewModel& m_viewModel;
    PermissionCard* m_card;
    bool m_polling = false;
};

} // namespace Nerlo
