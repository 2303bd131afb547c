#pragma once

#include <QWidget>

class QVariantAnimation;

namespace Nerlo {

// The small indeterminate progress indicator: an arc turning once a second while shown.
class SettingsSpinner : public QWidget {
    Q_OBJECT

public:
    explicit SettingsSpinner(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* m_turn;
};

} // namespace Nerlo
