/*
 * Builds the confirmation card: title, message, an optional phrase prompt and field, and a
 * right-aligned Cancel and Confirm row, in a column with 24 px margins. `retranslate` fills the
 * texts at construction and on each language change; `updateConfirm` re-checks the phrase after
 * every edit. `isConfirmEnabled` is the one gate for both the Confirm button and the Return key.
 * The card only emits `confirmed` or `cancelled`; its width stays between 260 and 420.
 */
#include "ConfirmModal.h"

#include "NerloButton.h"
#include "NerloTextField.h"
#include "Painting.h"
#include "TokenLabel.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

constexpr int cardMinimumWidth = 260;
constexpr int cardMaximumWidth = 420;

QLabel* makeLabel(const NerloFont& font, ColorToken colour, QWidget* parent) {
    auto* label = new TokenLabel(font, colour, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ConfirmModal::ConfirmModal(Texts texts, bool destructive, std::optional<QString> confirmationPhrase, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_phrase(std::move(confirmationPhrase)),
      m_title(makeLabel(NerloFont::sectionTitle, ColorToken::TextPrimary, this)),
      m_message(makeLabel(NerloFont::body, ColorToken::TextSecondary, this)),
      m_cancel(new NerloButton(NerloButton::Look::plain, this)),
      m_confirm(new NerloButton(NerloButton::Look::primary, this)) {
    setMinimumWidth(cardMinimumWidth);
    setMaximumWidth(cardMaximumWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Clicks on the card stay on the card, never reaching a backdrop behind it.
    setAttribute(Qt::WA_NoMousePropagation);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(m_message);
    // Without a phrase, `m_prompt` and `m_phraseField` stay null; `retranslate` checks `m_prompt`,
    // and `isConfirmEnabled` checks `m_phrase` before touching the field.
    if (m_phrase) {
        auto* group = new QVBoxLayout;
        group->setSpacing(4);
        m_prompt = makeLabel(NerloFont::micro, ColorToken::TextSecondary, this);
        m_phraseField = new NerloTextField(this);
        m_phraseField->setVerticalPadding(4);
        m_phraseField->lineEdit()->setFont(NerloFont::bodyStrong.font());
        m_phraseField->setObjectName(QStringLiteral("confirm.phraseField"));
        group->addWidget(m_prompt);
        group->addWidget(m_phraseField);
        column->addLayout(group);
        connect(m_phraseField, &NerloTextField::textChanged, this, &ConfirmModal::updateConfirm);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The stretch pushes Cancel and Confirm to the right edge.
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    m_confirm->setObjectName(QStringLiteral("confirm.button"));
    m_confirm->setTint(destructive ? ColorToken::Danger : ColorToken::Accent);
    connect(m_cancel, &QAbstractButton::clicked, this, &ConfirmModal::cancelled);
    connect(m_confirm, &QAbstractButton::clicked, this, &ConfirmModal::confirmed);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 12);
    setGraphicsEffect(shadow);

    // Texts come first so the layout is complete; then the enabled state is set, so with a phrase
    // and an empty field Confirm starts disabled.
    retranslate();
    updateConfirm();
}

bool ConfirmModal::isConfirmEnabled() const {
    if (!m_phrase)
        return true;
    // Equal as text up to canonical equivalence: "é" typed as one letter or as "e" and an accent.
    return m_phraseField->text().normalized(QString::NormalizationForm_C) ==
           m_phrase->normalized(QString::NormalizationForm_C);
}

void ConfirmModal::updateConfirm() {
    m_confirm->setEnabled(isConfirmEnabled());
}

void ConfirmModal::retranslate() {
    m_title->setText(localizedString(m_texts.titleKey));
    m_message->setText(m_texts.message ? *m_texts.message : localizedString(m_texts.messageKey));
    m_cancel->setTitleKey(m_texts.cancelLabelKey);
    m_confirm->setTitleKey(m_texts.confirmLabelKey);
    if (m_prompt) {
        // Every "%@" in the localized prompt is replaced by the phrase; the field's accessible
        // name is the same prompt stripped of phrase marks.
        QString prompt = localizedString(QStringLiteral("confirm.typePhrasePrompt %@"));
        prompt.replace(QLatin1String("%@"), *m_phrase);
        m_prompt->setText(prompt);
        m_phraseField->lineEdit()->setAccessibleName(withoutPhraseMarks(prompt));
    }
    // New texts change the height a width needs, so the parent layout must ask again.
    updateGeometry();
}

int ConfirmModal::heightForWidth(int width) const {
    // The width is clamped to the card's range before measuring: asked for 500, it returns the
    // height at 420; asked for 200, the height at 260.
    return layout()->totalHeightForWidth(std::clamp(width, cardMinimumWidth, cardMaximumWidth));
}

QSize ConfirmModal::sizeHint() const {
    // The preferred width is never below 320, even when the layout would be narrower: a layout
    // hint of 280 gives 320, and 600 gives 420.
    const int width = std::clamp(layout()->sizeHint().width(), 320, cardMaximumWidth);
    return {width, heightForWidth(width)};
}

void ConfirmModal::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        Q_EMIT cancelled();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Focus on Cancel means Return presses Cancel; it never reaches here then.
        if (isConfirmEnabled()) {
            Q_EMIT confirmed();
            return;
        }
        // A disabled Confirm lets Return fall through to `QWidget`'s handling, which ignores it so
        // the parent may act.
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// The empty body keeps the press accepted, so clicks on empty parts of the card are not passed on
// to the widget behind it.
void ConfirmModal::mousePressEvent(QMouseEvent*) {}

void ConfirmModal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ConfirmModal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the surface and strokes a 1 px outline with a 16 px corner radius, in the theme's
    // token colours.
    Painting::fillAndStrokeInside(painter, QRectF(rect()), 16, Theme::color(ColorToken::SurfaceElevated),
                                  Theme::color(ColorToken::Outline), 1);
}

} // namespace Nerlo

#include "moc_ConfirmModal.cpp"
