#pragma once

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace Nerlo {

class SettingsLabel;

// A titled block of a settings page, with an optional footnote under its content.
class SettingsGroup : public QWidget {
    Q_OBJECT

public:
    explicit SettingsGroup(const QString& titleKey, const std::optional<QString>& footnoteKey = std::nullopt,
                           QWidget* parent = nullptr);

    // Appends above the footnote.
    void addContent(QWidget* content);

    SettingsLabel* title() const { return m_title; }
    SettingsLabel* footnote() const { return m_footnote; }

private:
    QVBoxLayout* m_layout;
    SettingsLabel* m_title;
    SettingsLabel* m_footnote = nullptr;
};

} // namespace Nerlo
