#pragma once

#include "PopoverRootView.h"
#include "app/interface/widgets/EscClosableWindow.h"
#include "kit/desktop/PopoverFocusDismissal.h"
#include "platform/core/Timer.h"

#include <QWidget>
#include <chrono>
#include <memory>

namespace Nerlo {

// The popover: a frameless top-level window kept out of the task bar that holds the popover's content at
// its preferred size, takes the keyboard focus when shown, and closes when the focus leaves it (the kit's
// focus dismissal), except while pinned (the status item's reveal pins it while it settles) or while a
// modal window is open; an Escape that nothing inside took (a card's Cancel) closes it too. Not a popup: a
// popup grabs the input and closes on any press outside, so it could never stay pinned. Where it opens is
// its owner's business.
class PopoverWindow final : public EscClosableWindow, public QuendrelKit::DismissablePopover {
    Q_OBJECT

public:
    PopoverWindow(PopoverViewModel& model, PopoverRootView::Environment environment, QWidget* parent = nullptr);

    // How long a hidden popover keeps its back buffer: past the opening of a window the popover closed for
    // (the settings window), so giving it up costs that opening nothing.
    static constexpr std::chrono::milliseconds bufferKeptAfterHiding{500};

    PopoverRootView* rootView() const { return m_root; }

    void setPinned(bool pinned) { m_pinned = pinned; }
    bool isPinned() const { return m_pinned; }

    // Shows the popover, raises it and gives it the keyboard focus.
    void present();

    QWidget* popoverWindow() const override { return const_cast<PopoverWindow*>(this); }
    bool isTransient() const override { return !m_pinned; }
    void performClose(std::optional<QPoint> pressedAt) override;
    // Takes in the presses the desktop has sent already, telling of them now.
    void readPendingPresses() { m_dismissal->readPendingPresses(); }

Q_SIGNALS:
    void shown();
    // Hidden. `pressedAt` is where the press was that took the focus away and so closed it, when one did;
    // none for any other close (Escape, the owner's).
    void closed(std::optional<QPoint> pressedAt);
    // After a close with a press: its button came up; another press came.
    void closingPressReleased();
    void pressedAfterClose();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followPreferredSize();
    void releaseBuffer();

    PopoverViewModel& m_model;
    // Made before the root view, which takes the environment.
    std::unique_ptr<Timer> m_bufferRelease;
    PopoverRootView* m_root;
    QWidget* m_edge;
    bool m_pinned = false;
    // The press of the close under way, for closed().
    std::optional<QPoint> m_closingPress;
    std::unique_ptr<QuendrelKit::PopoverFocusDismissal> m_dismissal;
};

} // namespace Nerlo
