#pragma once

#include "PopoverRootView.h"

#include <QWidget>

namespace Nerlo {

// The popover: a frameless top-level window kept out of the task bar that holds the popover's content at
// its preferred size, takes the keyboard focus when shown, and closes when it loses the focus, except
// while pinned (the status item's reveal pins it while it settles) or while a modal window is open.
// Where it opens is its owner's business.
class PopoverWindow final : public QWidget {
    Q_OBJECT

public:
    PopoverWindow(PopoverViewModel& model, PopoverRootView::Environment environment, QWidget* parent = nullptr);

    PopoverRootView* rootView() const { return m_root; }

    void setPinned(bool pinned) { m_pinned = pinned; }
    bool isPinned() const { return m_pinned; }

    // Shows the popover, raises it and gives it the keyboard focus.
    void present();

Q_SIGNALS:
    void shown();
    void closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followPreferredSize();

    PopoverViewModel& m_model;
    PopoverRootView* m_root;
    bool m_pinned = false;
};

} // namespace Nerlo
