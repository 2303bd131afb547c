#pragma once

#include "SettingsPages.h"
#include "SettingsSidebar.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/Workspace.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace Nerlo {

class LocalizationController;
class SettingsCoordinator;

// The whole content of the settings window: the 220 px sidebar, a divider, and the page of the selected
// tab on the window's background. The page is made anew whenever another tab is chosen (the selected one
// chosen again keeps it), and the sidebar and page both on every language change, so a page always starts
// from the stored values and its model lives only while it is shown.
class SettingsRootView : public QWidget {
    Q_OBJECT

public:
    // The sidebar's tip row opens `links`' tip page in `workspace`; both outlive the view.
    SettingsRootView(SettingsCoordinator& coordinator, LocalizationController& localization,
                     SettingsPageMaker makePage = makeSettingsPage,
                     const QuendrelKit::LegalLinks& links = QuendrelKit::LegalLinks::shared(),
                     QuendrelKit::Workspace& workspace = QuendrelKit::Workspace::shared(), QWidget* parent = nullptr);

    SettingsSidebar* sidebar() const { return m_sidebar; }
    QWidget* page() const { return m_page; }

    static constexpr int sidebarWidth = 220;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void rebuildPage();

    SettingsCoordinator& m_coordinator;
    SettingsPageMaker m_makePage;
    const QuendrelKit::LegalLinks& m_links;
    QuendrelKit::Workspace& m_workspace;
    QHBoxLayout* m_layout;
    QPointer<SettingsSidebar> m_sidebar;
    QPointer<QWidget> m_page;
    QVBoxLayout* m_detail;
};

} // namespace Nerlo
