#pragma once

#include <QWidget>
#include <functional>

namespace Nerlo {

class PlainButton;

enum class PermissionBannerKind { notificationDenied };

// The slim warning strip shown while notifications are denied: a click on it opens the desktop's
// notification settings, its cross hides it (the owner stores that).
class PermissionNoticeBar final : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    // Without onOpenSettings the strip opens the notification settings itself, through the launcher.
    PermissionNoticeBar(PermissionBannerKind kind, Action onDismiss, Action onOpenSettings = {},
                        QWidget* parent = nullptr);

    // What opens the desktop's notification settings: the kit's notifications pane unless replaced
    // (tests). Where the desktop has no such pane, opening does nothing.
    static void setNotificationSettingsLauncher(Action launcher);

    void openSettings();

    PlainButton* openButton() const { return m_open; }
    PlainButton* dismissButton() const { return m_dismiss; }

    static constexpr int barHeight = 26;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Action m_onDismiss;
    Action m_onOpenSettings;
    PlainButton* m_open;
    PlainButton* m_dismiss;
};

} // namespace Nerlo
