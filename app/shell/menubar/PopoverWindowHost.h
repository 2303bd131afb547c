#pragma once

#include "app/shell/statusitem/MenuBarPopover.h"

#include <functional>
#include <memory>

class QVariantAnimation;

namespace Nerlo {

class PopoverViewModel;
class PopoverWindow;

// Where a popover of `size` goes against `anchor` on a screen whose free area is `available`: below the
// anchor, or above it when the anchor lies in the screen's lower half, centred on it across, and moved
// inside the free area (a tray panel's strut is outside it).
QRect popoverFrame(const QRect& anchor, QSize size, const QRect& available);
// The height of the tallest popover that popoverFrame() places against `anchor` wholly inside `available`
// without covering the anchor: the free room below it, or above it in the screen's lower half.
int popoverHeightLimit(const QRect& anchor, const QRect& available);

// The popover window as the menu-bar controller drives it: made when it first opens, placed against the
// anchor, opened at a size and grown to the model's height by its own animation, growing away from the icon
// (downwards below it, upwards above it). Until it first opens there is no window: its fonts and text
// shaping are nothing the tray icon needs, and the window, built from the model, shows the model's state
// whenever it comes.
class PopoverWindowHost final : public MenuBarPopover {
    Q_OBJECT

public:
    using WindowMaker = std::function<std::unique_ptr<PopoverWindow>()>;

    // `applyAppearance` paints the popover light or dark (the application's theme in the running program).
    PopoverWindowHost(WindowMaker makeWindow, PopoverViewModel& model,
                      std::function<void(PopoverAppearance)> applyAppearance, QObject* parent = nullptr);
    ~PopoverWindowHost() override;

    // None until the popover first opens.
    PopoverWindow* window() const { return m_window.get(); }

    bool isShown() const override;
    void showAt(const QRect& anchor, QSize size) override;
    void reanchor(const QRect& anchor) override;
    void performClose() override;
    // The height the window has or is growing to.
    double contentHeight() const override { return m_contentHeight; }
    void animateContentHeight(double height, std::chrono::milliseconds duration, const QEasingCurve& curve) override;
    void setPinned(bool pinned) override;
    void setAppearance(PopoverAppearance appearance) override;
    void readPendingPresses() override;

    QRect anchorRect() const { return m_anchor; }

private:
    PopoverWindow& ensureWindow();
    // Tells the model the most the popover may be high against the anchor.
    void limitHeight();
    void resizeTo(int height);
    // The height last asked of the window system, which its reports of the window's size may still lag.
    int requestedHeight() const;

    WindowMaker m_makeWindow;
    PopoverViewModel& m_model;
    std::unique_ptr<PopoverWindow> m_window;
    std::function<void(PopoverAppearance)> m_applyAppearance;
    QVariantAnimation* m_animation;
    QRect m_anchor;
    // The free area around the anchor, read from the desktop when the popover is placed against it, so the
    // steps of its growth need not ask again.
    QRect m_available;
    QRect m_requested;
    double m_contentHeight = 0;
    bool m_pinned = false;
};

// The popover model's height as the controller follows it.
class PopoverModelHeight final : public PopoverHeightSource {
    Q_OBJECT

public:
    explicit PopoverModelHeight(PopoverViewModel& model, QObject* parent = nullptr);
    double preferredHeight() const override;

private:
    PopoverViewModel& m_model;
};

} // namespace Nerlo
