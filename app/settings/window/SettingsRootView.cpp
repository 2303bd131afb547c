/*
 * Lays out the settings window as a sidebar, a vertical divider and a detail area, and keeps them
 * in step with the coordinator. rebuild runs at construction and on each localization version
 * change: it applies the app language locale, replaces the sidebar, then replaces the page.
 * rebuildPage swaps only the page. A tab chosen in the sidebar goes through the coordinator, and
 * the coordinator's change signal reselects the sidebar and rebuilds the page.
 */
#include "SettingsRootView.h"

#include "SettingsCoordinator.h"
#include "SettingsSidebar.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Theme.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/pages/general/LocalizationController.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

SettingsRootView::SettingsRootView(SettingsCoordinator& coordinator, LocalizationController& localization,
                                   SettingsPageMaker makePage, const QuendrelKit::LegalLinks& links,
                                   QuendrelKit::Workspace& workspace, QWidget* parent)
    : QWidget(parent), m_coordinator(coordinator), m_makePage(std::move(makePage)), m_links(links),
      m_workspace(workspace), m_layout(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("settings.root"));
    setMinimumSize(720, 480);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto* detail = new QWidget(this);
    detail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_detail = new QVBoxLayout(detail);
    m_detail->setContentsMargins(0, 0, 0, 0);
    // The divider and detail area are added first, and each new sidebar is inserted at index 0,
    // ahead of them.
    m_layout->addWidget(new SettingsDivider(Qt::Vertical, this));
    m_layout->addWidget(detail, 1);

    connect(&coordinator, &SettingsCoordinator::selectedTabChanged, this, [this] {
        // The sidebar is updated before the page is rebuilt.
        m_sidebar->setSelection(m_coordinator.selectedTab());
        rebuildPage();
    });
    connect(&localization, &LocalizationController::versionChanged, this, &SettingsRootView::rebuild);
    rebuild();
}

void SettingsRootView::rebuild() {
    setLocale(QLocale(appLanguageCode()));
    // On the first run the QPointer is null, and deleting it does nothing.
    delete m_sidebar;
    m_sidebar = new SettingsSidebar(m_links, m_workspace, this);
    m_sidebar->setFixedWidth(sidebarWidth);
    m_sidebar->setSelection(m_coordinator.selectedTab());
    connect(m_sidebar, &SettingsSidebar::tabChosen, &m_coordinator,
            [this](SettingsTab tab) { m_coordinator.setSelectedTab(tab); });
    m_layout->insertWidget(0, m_sidebar);
    rebuildPage();
}

void SettingsRootView::rebuildPage() {
    // Leaving a page is leaving its field: a number typed there and not yet committed counts, as it would
    // had the sidebar taken the focus. Then it goes before the next is made, so the old page's model lets go
    // of what it watched first.
    if (m_page)
        NumericStepper::commitDrafts(m_page);
    // The new page is made only after the old one is deleted.
    delete m_page;
    const SettingsTab tab = m_coordinator.shownTab();
    m_page = m_makePage(tab, m_coordinator);
    // A null page from the maker becomes an empty widget, so the detail area always holds one
    // page.
    if (!m_page)
        m_page = new QWidget;
    m_detail->addWidget(m_page);
}

void SettingsRootView::paintEvent(QPaintEvent*) {
    // The window background is painted behind the sidebar, the divider and the page.
    QPainter(this).fillRect(rect(), Theme::color(ColorToken::Background));
}

} // namespace Nerlo

#include "moc_SettingsRootView.cpp"
