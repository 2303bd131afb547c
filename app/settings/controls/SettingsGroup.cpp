/*
 * Stacks a group's title, its content and an optional footnote in a column, 8 px apart; addContent
 * keeps the footnote last.
 */
#include "SettingsGroup.h"

#include "SettingsLabel.h"

#include <QVBoxLayout>

namespace Nerlo {

SettingsGroup::SettingsGroup(const QString& titleKey, const std::optional<QString>& footnoteKey, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_title = new SettingsLabel(titleKey, NerloFont::settingsGroupTitle, ColorToken::TextSecondary, this);
    m_title->setWrapping();
    m_layout->addWidget(m_title);
    if (footnoteKey) {
        m_footnote = new SettingsLabel(*footnoteKey, NerloFont::caption, ColorToken::TextSecondary, this);
        m_footnote->setWrapping();
        m_layout->addWidget(m_footnote);
    }
}

void SettingsGroup::addContent(QWidget* content) {
    // A footnote is always the last item, so content goes just before it: with title and footnote,
    // count is 2 and the content lands at index 1.
    m_layout->insertWidget(m_footnote ? m_layout->count() - 1 : m_layout->count(), content);
}

} // namespace Nerlo

#include "moc_SettingsGroup.cpp"
