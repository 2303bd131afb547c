/*
 * Builds the settings sidebar as one column of page rows, the primary tabs and then the secondary
 * ones, with a stretch below and the tip row at the bottom only when the legal links name a tip
 * page. Rows never change the selection themselves. A click or an arrow key only emits tabChosen,
 * and the owner answers through setSelection, which stores the tab and checks the matching row.
 * paintEvent fills the background and, while the focus ring shows, frames the selected row or the
 * whole list.
 */
#include "SettingsSidebar.h"

#include "SidebarRow.h"
#include "app/interface/widgets/Painting.h"
#include "kit/core/LegalLinks.h"
#include "platform/core/LocalizedBundle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

SettingsSidebar::SettingsSidebar(const QuendrelKit::LegalLinks& links, QuendrelKit::Workspace& workspace,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("settings.sidebar"));
    setAccessibleName(localizedString(QStringLiteral("settings.sidebar.title")));
    setFocusPolicy(Qt::TabFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* list = new QVBoxLayout;
    list->setContentsMargins(8, 12, 8, 0);
    list->setSpacing(2);
    auto addRow = [&](SettingsTab tab) {
        auto* row = new SidebarRow(tab, this);
        // The tab is captured by value because the lambda outlives this call. Clicking the row
        // that is already selected still emits.
        connect(row, &QAbstractButton::clicked, this, [this, tab] { Q_EMIT tabChosen(tab); });
        list->addWidget(row);
        m_rows.append(row);
    };
    for (SettingsTab tab : SettingsTabs::primaryTabs)
        addRow(tab);
    for (SettingsTab tab : SettingsTabs::secondaryTabs)
        addRow(tab);
    layout->addLayout(list);
    layout->addStretch(1);
    // Without a tip page m_tipRow stays null and no spacing is added, so the rows' stretch reaches
    // the bottom edge.
    if (links.tipJar().isEmpty())
        return;
    layout->addSpacing(12);
    m_tipRow = new SidebarTipRow(links, workspace, this);
    auto* tip = new QVBoxLayout;
    tip->setContentsMargins(8, 0, 8, 8);
    tip->addWidget(m_tipRow);
    layout->addLayout(tip);
}

SidebarRow* SettingsSidebar::row(SettingsTab tab) const {
    for (SidebarRow* row : m_rows) {
        if (row->tab() == tab)
            return row;
    }
    return nullptr;
}

// A nullopt tab matches no row, so every row ends up unchecked. Nothing is emitted here.
void SettingsSidebar::setSelection(std::optional<SettingsTab> tab) {
    m_selection = tab;
    for (SidebarRow* row : std::as_const(m_rows))
        row->setSelected(tab == row->tab());
    update();
}

bool SettingsSidebar::showsFocusRing() const {
    return Painting::showsFocusRing(this);
}

void SettingsSidebar::keyPressEvent(QKeyEvent* event) {
    // Down gives 1 and Up gives -1. Any other key gives 0 and goes on to QWidget.
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    int index = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_selection == m_rows[i]->tab())
            index = i;
    }
    // With no selection, either arrow picks the first row. Otherwise the move is clamped to the
    // list: with four rows and the selection at index 3, Down gives clamp(4, 0, 3) = 3.
    const int next = index < 0 ? 0 : std::clamp(index + step, 0, int(m_rows.size()) - 1);
    // An arrow pressed at either end yields the same index, so nothing is emitted. The selection
    // itself changes only when the owner calls setSelection.
    if (next != index)
        Q_EMIT tabChosen(m_rows[next]->tab());
}

void SettingsSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(ColorToken::Background));
    if (!showsFocusRing())
        return;
    // The list's focus shows around the selected row, or around the list when none is.
    QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (m_selection) {
        if (SidebarRow* selected = row(*m_selection))
            ring = QRectF(selected->geometry()).adjusted(-2, -2, 2, 2);
    }
    Painting::paintFocusRing(painter, ring, 12);
}

} // namespace Nerlo

#include "moc_SettingsSidebar.cpp"
