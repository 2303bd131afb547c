#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Nerlo {

// The 1 px rule between the rows of a card, as wide as the card; upright, as high as its column.
class SettingsDivider : public QWidget {
    Q_OBJECT

public:
    explicit SettingsDivider(QWidget* parent = nullptr) : SettingsDivider(Qt::Horizontal, parent) {}
    SettingsDivider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded `Surface` panel (12 px corners, `OutlineVariant` edge) holding rows one under another.
class SettingsCard : public QWidget {
    Q_OBJECT

public:
    explicit SettingsCard(QWidget* parent = nullptr);

    // Appends a row, with a divider between it and the row before.
    void addRow(QWidget* row);
    // Appends anything, without a divider.
    void addContent(QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
};

} // namespace Nerlo
