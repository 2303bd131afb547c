#include "SettingsLabel.h"

#include "platform/core/LocalizedBundle.h"

#include <QEvent>

namespace Nerlo {

SettingsLabel::SettingsLabel(const QString& key, const NerloFont& font, ColorToken colour, QWidget* parent)
    : TokenLabel(font, colour, parent) {
    setKey(key);
}

void SettingsLabel::setKey(const QString& key) {
    m_key = key;
    setText(localizedString(key));
}

void SettingsLabel::setWrapping() {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A policy set after setWordWrap() would drop the height-for-width flag that lets layouts give a
    // wrapped text just the lines it needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SettingsLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && !m_key.isEmpty())
        setText(localizedString(m_key));
    TokenLabel::changeEvent(event);
}

} // namespace Nerlo

#include "moc_SettingsLabel.cpp"
