#pragma once

#include "MenuBarPopover.h"
#include "app/interface/widgets/StatusItemContentView.h"
#include "app/onboarding/review/ReviewPromptScheduling.h"
#include "app/records/core/UnitSystem.h"
#include "app/records/store/MenuBarTextMode.h"
#include "platform/tray/TrayPicture.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <optional>

namespace Nerlo {

class DryingAnimator;
class HydrationViewModel;
class MonotonicClock;
class SettingsStore;
class StatusItem;

// Owns the tray item's picture, text and tooltip and the popover that opens from it: keeps both in step with
// today's progress, the drying look and the settings, toggles the popover on a click, keeps it as tall as
// its model asks, gives it the chosen appearance, pauses the drying look while it is open and tells the
// review prompt when it opens and closes. Main thread only.
class MenuBarController : public QObject {
    Q_OBJECT

public:
    static constexpr int popoverWidth = 320;
    static constexpr int initialPopoverHeight = 120;
    static constexpr std::chrono::milliseconds resizeDuration{300};
    // How late after the release of the press that closed the popover a click on the icon may be told, with
    // no press between them, and still be that press's: a tray tells of a click at its release, and a loaded
    // desktop has taken over 0.4 s to. Later, a click without a press (the keyboard's) is one of its own.
    static constexpr std::chrono::milliseconds clickAfterRelease{2000};

    MenuBarController(HydrationViewModel& hydration, PopoverHeightSource& popoverModel, SettingsStore& settings,
                      DryingAnimator& dryingAnimator, StatusItem& statusItem, MenuBarPopover& popover,
                      const MonotonicClock& clock, PopoverAppearance systemAppearance = PopoverAppearance::light,
                      QObject* parent = nullptr);
    ~MenuBarController() override;

    // The ease-out of the popover's growth: the cubic Bézier (0, 0), (0.58, 1).
    static QEasingCurve resizeCurve();

    void setReviewPrompt(ReviewPromptScheduling* reviewPrompt) { m_reviewPrompt = reviewPrompt; }

    bool isPopoverShown() const;
    void showPopover();
    void showPopoverPinned();
    void showPopoverRelativeTo(const QRect& anchor);
    void unpinPopover();
    void performClose();
    void handleStatusItemClick(QPoint pointer);

    // The desktop's light or dark setting changed; "auto" follows it.
    void systemAppearanceChanged(PopoverAppearance appearance);

    // The interface language changed: the amount or percentage beside the icon and in the tooltip is
    // written anew in it.
    void languageChanged();

    // The widest text of the mode in the unit system, which a panel may keep room for.
    static QString widestStatusText(MenuBarTextMode mode, UnitSystem unit);

    // Where the popover opens: the icon's place when the tray tells it, else the last click, else the last
    // anchor, else the top-right corner of the screen's available area.
    QRect anchor() const;

private:
    void refreshStatusItem();
    void applyStatusText();
    void applyThemeIfChanged();
    void applyTheme(const QString& preference);
    void animatePopoverResize();
    void closePopover();
    void popoverDidClose(std::optional<QPoint> pressedAt);
    // Whether the click told now on the icon is the one the press that closed the popover began.
    bool isClickOfClosingPress() const;

    HydrationViewModel& m_hydration;
    PopoverHeightSource& m_popoverModel;
    SettingsStore& m_settings;
    DryingAnimator& m_dryingAnimator;
    StatusItem& m_statusItem;
    MenuBarPopover& m_popover;
    const MonotonicClock& m_clock;
    ReviewPromptScheduling* m_reviewPrompt = nullptr;

    StatusItemContentView m_contentView;
    // The picture the status item holds (at its ratio), and what it draws.
    TrayPicture m_picture;
    std::optional<StatusItemContentView> m_pictureLook;
    std::optional<QString> m_lastAppliedThemePreference;
    // The text and the widest text last applied; none before the first.
    std::optional<std::pair<QString, QString>> m_lastStatusText;
    PopoverAppearance m_systemAppearance;
    std::optional<QPoint> m_lastPointer;
    mutable std::optional<QRect> m_lastAnchor;
    // The last close, when a press made it (the focus left with the press) and no press came since: where
    // the press was, and when its button came up, once it has. None after any other close.
    struct PressClose {
        QPoint press;
        std::optional<std::chrono::nanoseconds> releasedAt;
    };
    std::optional<PressClose> m_pressClose;
    // The controller is closing the popover itself.
    bool m_closing = false;
};

} // namespace Nerlo
