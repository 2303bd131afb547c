/*
 * Provides labels whose text comes from a string-table key and is fetched again when the language
 * changes, and a header that stacks two such labels, a title and a wrapping caption-font subtitle,
 * 4 pixels apart.
 */
#include "KeyedLabel.h"

#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QVBoxLayout>

namespace Nerlo {

KeyedLabel::KeyedLabel(const QString& key, const NerloFont& font, ColorToken colour, QWidget* parent)
    : TokenLabel(font, colour, parent) {
    setKey(key);
}

void KeyedLabel::setKey(const QString& key) {
    // The key is kept so changeEvent can look it up again after a language change.
    m_key = key;
    setText(localizedString(key));
}

void KeyedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        setText(localizedString(m_key));
    TokenLabel::changeEvent(event);
}

StepHeader::StepHeader(const QString& titleKey, const QString& subtitleKey, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* title = new KeyedLabel(titleKey, NerloFont::sectionTitle, ColorToken::TextPrimary, this);
    auto* subtitle = new KeyedLabel(subtitleKey, NerloFont::caption, ColorToken::TextSecondary, this);
    subtitle->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(subtitle);
}

} // namespace Nerlo

#include "moc_KeyedLabel.cpp"
