#include "EmptyStateView.h"

#include "Icons.h"
#include "KitAccessibility.h"
#include "NerloButton.h"
#include "Painting.h"
#include "Theme.h"
#include "TokenLabel.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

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

// A text of the state, wrapped inside the state's side padding; in the compact state, a text that the whole
// width holds on one line takes that line instead of a second one (a caption a few pixels too long for the
// padding would leave a word alone on its line, and a popover short of room would give up spacing for it).
class StateText final : public TokenLabel {
public:
    StateText(const NerloFont& font, ColorToken colour, int padding, bool useWholeWidth, QWidget* parent)
        : TokenLabel(font, colour, parent), m_padding(padding), m_useWholeWidth(useWholeWidth) {
        setAlignment(Qt::AlignHCenter);
        setWordWrap(true);
        setContentsMargins(m_padding, 0, m_padding, 0);
    }

    int heightForWidth(int width) const override {
        // The line as drawn: a Japanese text takes its glyphs from a fallback face, whose line is taller
        // than the label's own font.
        if (oneLineAcross(width))
            return Painting::lineHeight(font(), text());
        // Measured inside the padding, whichever margins the last width left.
        const QMargins margins = contentsMargins();
        return TokenLabel::heightForWidth(width - 2 * m_padding + margins.left() + margins.right());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        const int side = oneLineAcross(width()) ? 0 : m_padding;
        setContentsMargins(side, 0, side, 0);
        TokenLabel::resizeEvent(event);
    }

private:
    bool oneLineAcross(int width) const {
        return m_useWholeWidth && !text().contains(u'\n') && QFontMetricsF(font()).horizontalAdvance(text()) <= width;
    }

    int m_padding;
    bool m_useWholeWidth;
};

constexpr int sidePadding = 24;

} // namespace

EmptyStateView::EmptyStateView(Content content, QWidget* parent)
    : QWidget(parent), m_content(std::move(content)),
      m_symbol(new Symbol(m_content.iconName, m_content.compact ? 28 : 36, this)),
      m_title(new StateText(NerloFont::bodyStrong, ColorToken::TextPrimary, sidePadding, m_content.compact, this)) {
    auto* column = new QVBoxLayout(this);
    // The side padding is the texts' own, so that a text may take the whole width where that saves a line.
    column->setContentsMargins(0, m_content.compact ? 8 : 24, 0, m_content.compact ? 8 : 24);
    column->setSpacing(m_content.compact ? 8 : 12);
    column->addWidget(m_symbol, 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_title);
    if (m_content.subtitleKey) {
        m_subtitle = new StateText(NerloFont::caption, ColorToken::TextSecondary, sidePadding, m_content.compact, this);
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

#include "moc_EmptyStateView.cpp"
