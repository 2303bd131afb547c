#pragma once

#include "app/settings/models/SettingsTab.h"

#include <QList>
#include <QWidget>
#include <optional>

namespace QuendrelKit {
class LegalLinks;
class Workspace;
} // namespace QuendrelKit

namespace Nerlo {

class SidebarRow;
class SidebarTipRow;

// The settings window's list of pages, then the tip row at the bottom when the build names a tip page (a row
// that opened nothing would only puzzle). It takes keyboard focus as one
// list: Up and Down move the selection. Its focus ring shows only while the keyboard is what brought the
// focus (Tab, or the arrows since): the window hands it the focus when it opens, and a ring there would make
// a second row look chosen. Its accessible name is the window's navigation title.
class SettingsSidebar : public QWidget {
    Q_OBJECT

public:
    SettingsSidebar(const QuendrelKit::LegalLinks& links, QuendrelKit::Workspace& workspace, QWidget* parent = nullptr);

    std::optional<SettingsTab> selection() const { return m_selection; }
    // Shown, not emitted.
    void setSelection(std::optional<SettingsTab> tab);
    SidebarRow* row(SettingsTab tab) const;
    // None without a tip page.
    SidebarTipRow* tipRow() const { return m_tipRow; }
    bool showsFocusRing() const;

Q_SIGNALS:
    // A row was clicked (also the selected one) or an arrow key moved the selection.
    void tabChosen(Nerlo::SettingsTab tab);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<SidebarRow*> m_rows;
    SidebarTipRow* m_tipRow = nullptr;
    std::optional<SettingsTab> m_selection;
};

} // namespace Nerlo
