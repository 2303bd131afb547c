#pragma once

#include "app/settings/models/SettingsTab.h"

#include <QAbstractButton>

namespace QuendrelKit {
class LegalLinks;
class Workspace;
} // namespace QuendrelKit

namespace Nerlo {

class AnimatedValue;

// One page of the settings sidebar: its symbol and title, tinted `Accent` on a 14 % `Accent` fill with a
// small mark at the leading edge while selected, a light `Surface` fill while hovered otherwise. The
// highlight comes and goes over 0.14 s, easing out. It takes no keyboard focus: the sidebar itself does, and
// moves the selection with the arrow keys. To assistive technology a radio button, checked while selected.
class SidebarRow : public QAbstractButton {
    Q_OBJECT

public:
    explicit SidebarRow(SettingsTab tab, QWidget* parent = nullptr);

    SettingsTab tab() const { return m_tab; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    bool isHovering() const { return m_hovering; }
    // How far the highlight has come: 1 selected, 0 not, between while it moves.
    qreal highlight() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The sidebar decides what is selected; a click only asks.
    void nextCheckState() override {}

private:
    SettingsTab m_tab;
    bool m_hovering = false;
    AnimatedValue* m_highlight;
};

// The sidebar's last line, a framed button in the accent's colours: opens the maker's tip page through the
// kit's tip jar, from the source "sidebar". Its hover help is the page's address.
class SidebarTipRow : public QAbstractButton {
    Q_OBJECT

public:
    SidebarTipRow(const QuendrelKit::LegalLinks& links, QuendrelKit::Workspace& workspace, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace Nerlo
