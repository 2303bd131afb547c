#include "SettingsSectionHeader.h"

#include "SettingsLabel.h"

#include <QFontMetricsF>
#include <QVBoxLayout>
#include <cmath>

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
    // The accents over a capital ("Ü", "É") stand higher than the face's ascent, where a label of the
    // font's own height cuts them: the title keeps that room over its first line.
    const QFontMetricsF metrics(m_title->font());
    const qreal overAscent = -metrics.tightBoundingRect(QStringLiteral("ÂÉÎÖÜÅ")).top() - metrics.ascent();
    m_title->setContentsMargins(0, std::max(0, int(std::ceil(overAscent))), 0, 0);
    layout->addWidget(m_title);
    if (captionKey) {
        m_caption =
            new SettingsLabel(*captionKey, NerloFont::initGlobal(13, QFont::Normal), ColorToken::TextSecondary, this);
        m_caption->setWrapping();
        layout->addWidget(m_caption);
    }
}

} // namespace Nerlo

#include "moc_SettingsSectionHeader.cpp"
