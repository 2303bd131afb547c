#pragma once

#include "app/shell/core/ShellFactory.h"
#include "app/shell/statusitem/MenuBarController.h"
#include "platform/core/Timer.h"

#include <functional>
#include <memory>

namespace Nerlo {

class DesktopSettingsPortal;
class DryingAnimator;
class HydrationViewModel;
class PopoverFontWarmUp;
class PopoverModelHeight;
class PopoverViewModel;
class PopoverWindow;
class PopoverWindowHost;
class SettingsStore;
class StatusItem;

// Tells the controller the desktop's light or dark choice now and at every change: dark only when the
// portal's "color-scheme" prefers dark, light otherwise (no preference, an unknown value, no portal).
void followSystemAppearance(DesktopSettingsPortal& portal, MenuBarController& controller);

// The menu bar of the running program: the tray item, the popover window and the controller between them,
// as the delegate drives them.
class LiveMenuBar final : public MenuBarControlling {
public:
    struct Parts {
        std::unique_ptr<StatusItem> statusItem;
        // Makes the popover window, when it first opens.
        std::function<std::unique_ptr<PopoverWindow>()> makeWindow;
        // The desktop's settings, for the "auto" appearance; none keeps it light.
        DesktopSettingsPortal* portal = nullptr;
        // Paints the popover light or dark.
        std::function<void(PopoverAppearance)> applyAppearance;
        // The desktop's choice as far as it is known now; the portal's answer follows.
        PopoverAppearance systemAppearance = PopoverAppearance::light;
    };

    // How long the open popover follows the tray once its item appears, in checks a tenth of a second apart.
    static constexpr std::chrono::milliseconds trayFollowInterval{100};
    static constexpr int trayFollowChecks = 25;
    // How long Nerlo idles before it readies the popover's fonts: on an ordinary machine the tray has docked
    // the icon by then, and where it has not, the warm-up's turns leave the event loop free between them.
    static constexpr std::chrono::milliseconds warmUpDelay{500};

    LiveMenuBar(HydrationViewModel& hydration, PopoverViewModel& popoverModel, SettingsStore& settings,
                DryingAnimator& dryingAnimator, Parts parts, TimerFactory& timers = QtTimerFactory::shared());
    ~LiveMenuBar() override;

    MenuBarController& controller() const { return *m_controller; }
    // Keeps the review-prompt coordinator for as long as the controller that tells it about the popover.
    void setReviewPrompt(std::unique_ptr<ReviewPromptScheduling> reviewPrompt);
    // The popover window; none until the popover first opens.
    PopoverWindow* window() const;
    PopoverFontWarmUp& fontWarmUp() const { return *m_fontWarmUp; }
    StatusItem& statusItem() const { return *m_statusItem; }

    // Always an anchor: without a tray the popover opens at the screen's top-right corner, so the hot key
    // and "nerlo://open" still reach it.
    std::shared_ptr<const QuendrelKit::RevealAnchor> statusButtonAnchor() const override;
    bool isPopoverShown() const override;
    void showPopoverPinned() override;
    void showPopover() override;
    void unpinPopover() override;
    void performClose() override;
    void prepareWhileIdle() override;
    StatusItem* trayItem() const override { return m_statusItem.get(); }

private:
    void followTheTray();
    void placeAgainstTheTray();

    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<PopoverWindowHost> m_host;
    std::unique_ptr<PopoverModelHeight> m_height;
    std::unique_ptr<ReviewPromptScheduling> m_reviewPrompt;
    std::unique_ptr<MenuBarController> m_controller;
    std::shared_ptr<const QuendrelKit::RevealAnchor> m_anchor;
    std::unique_ptr<Timer> m_trayFollow;
    std::unique_ptr<PopoverFontWarmUp> m_fontWarmUp;
    int m_trayFollowChecksLeft = 0;
};

} // namespace Nerlo
