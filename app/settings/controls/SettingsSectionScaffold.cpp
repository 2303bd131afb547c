#include "SettingsSectionScaffold.h"

#include "SettingsLabel.h"
#include "SettingsSectionHeader.h"
#include "app/interface/widgets/Painting.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Nerlo {

SettingsSectionScaffold::SettingsSectionScaffold(const QString& titleKey, const std::optional<QString>& captionKey,
                                                 const std::optional<QString>& accessibilityID, int spacing,
                                                 QWidget* parent)
    : PageScrollArea(parent), m_page(new QWidget) {
    m_column = new QVBoxLayout(m_page);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(spacing);
    m_headerLine = new QHBoxLayout;
    m_headerLine->setSpacing(16);
    m_header = new SettingsSectionHeader(titleKey, captionKey, accessibilityID, m_page);
    m_headerLine->addWidget(m_header, 1, Qt::AlignBottom);
    // The scroll area takes focus (the keys scroll it): it is named after its page.
    setAccessibleName(m_header->title()->text());
    m_column->addLayout(m_headerLine);
    m_column->addStretch(1);
    setWidget(m_page);
    // The page lies on the window's Background, which the detail area paints.
    Painting::makeClear(this);
}

void SettingsSectionScaffold::addContent(QWidget* content) {
    m_column->insertWidget(m_column->count() - 1, content);
}

void SettingsSectionScaffold::setAccessory(QWidget* accessory) {
    m_headerLine->addWidget(accessory, 0, Qt::AlignBottom);
}

} // namespace Nerlo

#include "moc_SettingsSectionScaffold.cpp"
