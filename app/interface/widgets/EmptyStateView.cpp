#include "EmptyStateView.h"

#include "Icons.h"
#include "KitAccessibility.h"
#include "NerloButton.h"
#include "Painting.h"
#include "Theme.h"
#include "TokenLabel.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// The symbol of an empty state, in `Accent` at 60 %.
class Symbol : public QWidget {
public:
    Symbol(const QString& name, int size, QWidget* parent) : QWidget(parent), m_name(name) { setFixedSize(size, size); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Icons::paint(painter, m_name, QRectF(rect()), Theme::color(ColorToken::Accent, 0.6));
    }

private:
    QString m_name;
};

QLabel* centredLabel(const NerloFont& font, ColorToken colour, QWidget* parent) {
    auto* label = new TokenLabel(font, colour, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

EmptyStateView::EmptyStateView(Content content, QWidget* parent)
    : QWidget(parent), m_content(std::move(content)),
      m_symbol(new Symbol(m_content.iconName, m_content.compact ? 28 : 36, this)),
      m_title(centredLabel(NerloFont::bodyStrong, ColorToken::TextPrimary, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, m_content.compact ? 8 : 24, 24, m_content.compact ? 8 : 24);
    column->setSpacing(m_content.compact ? 8 : 12);
    column->addWidget(m_symbol, 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_title);
    if (m_content.subtitleKey) {
        m_subtitle = centredLabel(NerloFont::caption, ColorToken::TextSecondary, this);
        texts->addWidget(m_subtitle);
    }
    column->addLayout(texts);
    if (m_content.actionLabelKey && m_content.action) {
        m_button = new NerloButton(NerloButton::Look::primary, this);
        m_button->setTitleKey(*m_content.actionLabelKey);
        connect(m_button, &QAbstractButton::clicked, this, [this] { m_content.action(); });
        column->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    // Given more room than it needs (a tab's page as high as its other page), the state stays together at
    // the top instead of spreading its lines apart.
    column->addStretch(1);
    retranslate();
}

void EmptyStateView::retranslate() {
    m_title->setText(localizedString(m_content.titleKey));
    if (m_subtitle)
        m_subtitle->setText(localizedString(*m_content.subtitleKey));
}

void EmptyStateView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace Nerlo
