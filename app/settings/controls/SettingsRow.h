#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

namespace Nerlo {

class SettingsLabel;

// A settings line: its title and optional caption on the left, wrapping before the control is squeezed,
// and the control at its own size on the right, drawn in its settings-form look.
class SettingsRow : public QWidget {
    Q_OBJECT

public:
    // The control gets the row's title as its accessible name unless it has one of its own.
    SettingsRow(const QString& titleKey, const std::optional<QString>& captionKey, QWidget* control,
                QWidget* parent = nullptr);

    SettingsLabel* title() const { return m_title; }
    SettingsLabel* caption() const { return m_caption; }
    QWidget* control() const { return m_control; }

    // The dynamic property the settings-form look is read from, on a control and everything inside it.
    static constexpr const char* settingsFieldProperty = "isSettingsField";
    // Marks `control` and its children as settings fields, switching the kit's fields to their form look.
    static void markSettingsField(QWidget* control);

protected:
    void changeEvent(QEvent* event) override;

private:
    void nameControl();

    SettingsLabel* m_title;
    SettingsLabel* m_caption = nullptr;
    QPointer<QWidget> m_control;
    bool m_namesControl = false;
};

} // namespace Nerlo
