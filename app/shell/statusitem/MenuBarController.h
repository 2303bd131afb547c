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
    // A close this soon before a click on the icon, made by a press on the icon, was that click's own: the
    // press took the focus away before the tray told of the click.
    static constexpr std::chrono::milliseconds clickCloseWindow{400};
    // How far across and down from the place a tray gives for a click, when it tells no place for the icon
    // itself, the press of that same click may lie: the hand's drift between press and release, and the
    // rounding of a scaled desktop's pixels. Panel icons stand 22 px apart and more (11 of Qt's where Qt alone
    // is scaled twice), so a press on the next icon is never taken for the click's own.
    static constexpr int pressReach = 4;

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
    // Whether a press at `press` began the click that reached the icon at `click`.
    bool beganClick(QPoint press, QPoint click) const;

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
    // The last close, when a press made it (the focus left with the press): when it was, and where the
    // press was. None after any other close.
    struct PressClose {
        std::chrono::nanoseconds at;
        QPoint press;
    };
    std::optional<PressClose> m_pressClose;
    // The controller is closing the popover itself.
    bool m_closing = false;
};

} // namespace Nerlo
