#pragma once

#include <QWidget>
#include <functional>

namespace Nerlo {

class PlainButton;

enum class PermissionBannerKind { notificationDenied };

// The slim warning strip shown while notifications are denied: a click on it opens the desktop's
// notification settings, its cross hides it (the owner stores that). Its title is never cut: it wraps onto
// a second line (or more) and the strip grows with it.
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

    // As high as its title needs at this width, in the language now in force: one line, 26 px.
    static int heightFor(int width);
    // The width it has in the popover.
    static constexpr int popoverWidth = 288;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Action m_onDismiss;
    Action m_onOpenSettings;
    PlainButton* m_open;
    PlainButton* m_dismiss;
};

} // namespace Nerlo
