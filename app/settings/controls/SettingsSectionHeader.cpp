#include "SettingsSectionHeader.h"

#include "SettingsLabel.h"

#include <QVBoxLayout>

namespace Nerlo {

SettingsSectionHeader::SettingsSectionHeader(const QString& titleKey, const std::optional<QString>& captionKey,
                                             const std::optional<QString>& accessibilityID, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_title = new SettingsLabel(titleKey, NerloFont::initGlobal(24, QFont::DemiBold), ColorToken::TextPrimary, this);
    m_title->setObjectName(accessibilityID.value_or(QString()));
    m_title->setWrapping();
    layout->addWidget(m_title);
    if (captionKey) {
        m_caption =
            new SettingsLabel(*captionKey, NerloFont::initGlobal(13, QFont::Normal), ColorToken::TextSecondary, this);
        m_caption->setWrapping();
        layout->addWidget(m_caption);
    }
}

} // namespace Nerlo
