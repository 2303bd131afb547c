#pragma once

#include <QWidget>
#include <optional>

namespace Nerlo {

class SettingsLabel;

// A page's title (24 px semibold, never scaled) and its optional caption.
class SettingsSectionHeader : public QWidget {
    Q_OBJECT

public:
    // The title carries `accessibilityID` as its object name, the empty text when none is given.
    SettingsSectionHeader(const QString& titleKey, const std::optional<QString>& captionKey,
                          const std::optional<QString>& accessibilityID, QWidget* parent = nullptr);

    SettingsLabel* title() const { return m_title; }
    SettingsLabel* caption() const { return m_caption; }

private:
    SettingsLabel* m_title;
    SettingsLabel* m_caption = nullptr;
};

} // namespace Nerlo
