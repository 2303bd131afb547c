#pragma once

#include <QAbstractButton>

class QVBoxLayout;

namespace Nerlo {

// A selectable tile: whatever content it is given, padded 14 px on a rounded `Surface` panel whose edge is
// 2 px of `Accent` when selected, 1 px of `OutlineVariant` otherwise. A click (or Space) runs `clicked`;
// the owner decides the selection. Assistive technology sees a radio button, checked while selected.
class SettingsChoiceTile : public QAbstractButton {
    Q_OBJECT

public:
    explicit SettingsChoiceTile(QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_content; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_content;
    bool m_selected = false;
};

} // namespace Nerlo
