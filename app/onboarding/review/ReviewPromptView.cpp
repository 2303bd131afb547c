/*
 * Builds the review window's content: a form with stars, name, comment and a send button, and a
 * thanks step, held in a stacked widget and cross-faded between. The view keeps its state in
 * m_step, m_isSending and m_failed. refresh derives every visible state from them, so each change
 * is followed by a call to refresh. send hands the rating and texts to the kit's prompt and moves
 * to thanks when the returned future finishes without throwing. Text limits are applied after each
 * edit by cutting to whole grapheme clusters, and a missing link, workspace or prompt turns its
 * action into a no-op.
 */
#include "ReviewPromptView.h"

#include "GraphemeText.h"
#include "ReviewPromptControls.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/interface/widgets/WidgetTransition.h"
#include "app/settings/controls/SymbolView.h"
#include "kit/core/AppVersion.h"
#include "kit/core/LegalLinks.h"
#include "kit/ui/Quendrel.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace Nerlo {

using namespace ReviewPromptParts;

namespace {

const QString appSlug = QStringLiteral("nerlo");
constexpr int appIconSize = 56;
constexpr int formSpacing = 16;
constexpr int buttonMaximumWidth = 200;

// The application's own glyph above the form; decoration only.
class AppIconView : public QWidget {
public:
    explicit AppIconView(QWidget* parent) : QWidget(parent) { setFixedSize(appIconSize, appIconSize); }

protected:
    // Centred in the 56 px square by its device-independent size, so a glyph rendered for a
    // high-density screen is not drawn at its pixel size.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap glyph = Icons::artwork(QStringLiteral("BrandGlyph"), appIconSize, devicePixelRatioF());
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), glyph);
    }
};

TokenLabel* centredText(const NerloFont& font, ColorToken colour, QWidget* parent) {
    auto* label = new TokenLabel(font, colour, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The version is passed only when the kit has a config; otherwise the optional stays empty and the
// feedback link is built without one.
ReviewPromptLinks ReviewPromptLinks::current() {
    const QuendrelKit::LegalLinks& links = QuendrelKit::LegalLinks::shared();
    std::optional<QString> version;
    if (const auto config = QuendrelKit::Quendrel::config())
        version = QuendrelKit::AppVersion::normalize(config->version);
    return {links.tipJar(), links.feedback(appSlug, version, QuendrelKit::DistributionChannels::current())};
}

// Both steps are built before the first retranslateUi and refresh, which fill in every text and
// select the step. Index 0 is the form and 1 the thanks, as refresh assumes.
ReviewPromptView::ReviewPromptView(Dependencies dependencies, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_dependencies(std::move(dependencies)), m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("review_prompt.root"));
    m_steps = new QStackedWidget(this);
    m_steps->addWidget(makeForm());
    m_steps->addWidget(makeThanks());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(m_steps);
    retranslateUi();
    refresh();
}

QWidget* ReviewPromptView::makeForm() {
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(formSpacing);

    auto* header = new QVBoxLayout;
    header->setSpacing(8);
    header->addWidget(new AppIconView(form), 0, Qt::AlignHCenter);
    m_title = centredText(NerloFont::sectionTitle, ColorToken::TextPrimary, form);
    m_title->setObjectName(QStringLiteral("review_prompt.title"));
    header->addWidget(m_title);
    m_subtitle = centredText(NerloFont::caption, ColorToken::TextSecondary, form);
    m_subtitle->setObjectName(QStringLiteral("review_prompt.subtitle"));
    header->addWidget(m_subtitle);
    column->addLayout(header);

    m_stars = new StarRating(form);
    // A new rating re-runs refresh, which enables Send once a star is chosen.
    connect(m_stars, &StarRating::ratingChanged, this, &ReviewPromptView::refresh);
    column->addWidget(m_stars, 0, Qt::AlignHCenter);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(8);
    m_nameField = new NerloTextField(form);
    // As tall as the application's other one-line fields.
    m_nameField->setFixedHeight(Painting::fieldChromeHeight);
    m_nameField->setPlaceholderKey(QStringLiteral("review_prompt.name.placeholder"));
    m_nameField->lineEdit()->setObjectName(QStringLiteral("review_prompt.name"));
    // The limits run after each change and cut back whatever was just typed or pasted.
    connect(m_nameField->lineEdit(), &QLineEdit::textChanged, this, &ReviewPromptView::limitName);
    fields->addWidget(m_nameField);
    m_commentEditor = new CommentEditor(QStringLiteral("review_prompt.comment.placeholder"),
                                        QStringLiteral("review_prompt.comment"), form);
    connect(m_commentEditor->editor(), &QPlainTextEdit::textChanged, this, &ReviewPromptView::limitComment);
    fields->addWidget(m_commentEditor);
    column->addLayout(fields);

    m_error = new TokenLabel(NerloFont::caption, ColorToken::Danger, form);
    m_error->setObjectName(QStringLiteral("review_prompt.error"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_error);

    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_notNow = new QuietButton(QStringLiteral("review_prompt.not_now"), QStringLiteral("review_prompt.not_now"), form);
    // The view never closes the window itself; it leaves that to the m_onClose given by its
    // creator.
    connect(m_notNow, &QAbstractButton::clicked, this, [this] { m_onClose(); });
    buttons->addWidget(m_notNow);
    buttons->addStretch(1);
    m_send = new NerloButton(NerloButton::Look::primary, form);
    m_send->setObjectName(QStringLiteral("review_prompt.send"));
    m_send->setFullWidth(true);
    m_send->setMaximumWidth(buttonMaximumWidth);
    connect(m_send, &QAbstractButton::clicked, this, &ReviewPromptView::send);
    buttons->addWidget(m_send, 1);
    column->addLayout(buttons);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(16);
    footer->addStretch(1);
    m_tipLink = new FooterLink(QStringLiteral("settings.about.tip_link"), QStringLiteral("cup.and.saucer"),
                               QStringLiteral("review_prompt.link.tip"), form);
    m_tipLink->setDestination(m_dependencies.links.tipJar);
    m_feedbackLink =
        new FooterLink(QStringLiteral("settings.about.feedback_link"), QStringLiteral("exclamationmark.bubble"),
                       QStringLiteral("review_prompt.link.feedback"), form);
    m_feedbackLink->setDestination(m_dependencies.links.feedback);
    // Each lambda captures its link and reads the destination at click time.
    for (FooterLink* link : {m_tipLink, m_feedbackLink}) {
        connect(link, &QAbstractButton::clicked, this, [this, link] { openLink(link->destination()); });
        // A build that names no such page has no link to it; with neither, the footer takes no room.
        link->setHidden(link->destination().isEmpty());
        footer->addWidget(link);
    }
    footer->addStretch(1);
    column->addLayout(footer);

    // Tab runs from the last star through the fields, the buttons and the links; Qt's focus chain
    // skips hidden links.
    setTabOrder(m_stars->star(5), m_nameField->lineEdit());
    setTabOrder(m_nameField->lineEdit(), m_commentEditor->editor());
    setTabOrder(m_commentEditor->editor(), m_notNow);
    setTabOrder(m_notNow, m_send);
    setTabOrder(m_send, m_tipLink);
    setTabOrder(m_tipLink, m_feedbackLink);
    return form;
}

QWidget* ReviewPromptView::makeThanks() {
    auto* thanks = new QWidget(this);
    auto* column = new QVBoxLayout(thanks);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(new SymbolView(QStringLiteral("heart"), ColorToken::Accent, 44, thanks), 0, Qt::AlignHCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_thanksTitle = centredText(NerloFont::sectionTitle, ColorToken::TextPrimary, thanks);
    m_thanksTitle->setObjectName(QStringLiteral("review_prompt.thanks"));
    texts->addWidget(m_thanksTitle);
    m_thanksBody = centredText(NerloFont::body, ColorToken::TextSecondary, thanks);
    m_thanksBody->setObjectName(QStringLiteral("review_prompt.thanks.body"));
    texts->addWidget(m_thanksBody);
    column->addLayout(texts);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_close = new QuietButton(QStringLiteral("review_prompt.close"), QStringLiteral("review_prompt.close"), thanks);
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_onClose(); });
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    m_thanksTip = new NerloButton(NerloButton::Look::primary, QStringLiteral("settings.about.tip_link"), thanks);
    m_thanksTip->setObjectName(QStringLiteral("review_prompt.thanks.tip"));
    m_thanksTip->setFullWidth(true);
    m_thanksTip->setMaximumWidth(buttonMaximumWidth);
    // Opens the page and leaves the window open, so the thanks stay readable.
    connect(m_thanksTip, &QAbstractButton::clicked, this, [this] { openLink(m_dependencies.links.tipJar); });
    // Hidden when the build names no tip page, like the footer link.
    m_thanksTip->setHidden(m_dependencies.links.tipJar.isEmpty());
    buttons->addWidget(m_thanksTip, 1);
    column->addLayout(buttons);
    setTabOrder(m_close, m_thanksTip);
    return thanks;
}

// True when at least one footer link has a destination.
bool ReviewPromptView::showsLinks() const {
    return !m_tipLink->isHidden() || !m_feedbackLink->isHidden();
}

// The height the footer adds: the taller link plus the column spacing above it, for example 17 +
// 16 = 33.
int ReviewPromptView::linksRoom() const {
    return std::max(m_tipLink->sizeHint().height(), m_feedbackLink->sizeHint().height()) + formSpacing;
}

int ReviewPromptView::rating() const {
    return m_stars->rating();
}

void ReviewPromptView::setRating(int rating) {
    m_stars->setRating(rating);
}

QString ReviewPromptView::name() const {
    return m_nameField->text();
}

QString ReviewPromptView::comment() const {
    return m_commentEditor->editor()->toPlainText();
}

// Compares lengths in UTF-16 units: truncated returns the text itself when it is within the limit,
// so a shorter result means clusters were cut. setText fires textChanged again, and that nested
// call returns here. The caret keeps its place unless it now lies past the end.
void ReviewPromptView::limitName() {
    QLineEdit* edit = m_nameField->lineEdit();
    const QString text = edit->text();
    const QString kept = GraphemeText::truncated(text, nameLimit);
    if (kept.size() == text.size())
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(kept);
    edit->setCursorPosition(std::min<int>(cursor, int(kept.size())));
}

// Removing the tail also fires textChanged; the nested call returns at once because the text then
// fits.
void ReviewPromptView::limitComment() {
    QPlainTextEdit* editor = m_commentEditor->editor();
    const QString text = editor->toPlainText();
    const QString kept = GraphemeText::truncated(text, commentLimit);
    if (kept.size() == text.size())
        return;
    // Removing the tail through a cursor keeps the user's undo history and caret, where setPlainText
    // would reset both. Document positions match the plain text's units one for one.
    QTextCursor tail(editor->document());
    tail.setPosition(int(kept.size()));
    tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
}

// Needs a rating of at least 1 and no send in flight, so a double click sends once. Without a
// prompt from the kit nothing happens and the form stays as it is.
void ReviewPromptView::send() {
    const int stars = rating();
    if (stars < 1 || m_isSending)
        return;
    QuendrelKit::ReviewPrompt* prompt = m_dependencies.reviewPrompt ? m_dependencies.reviewPrompt() : nullptr;
    if (!prompt)
        return;
    // Clearing m_failed hides an earlier error while the new attempt runs; refresh shows the
    // sending title and disables Send.
    m_isSending = true;
    m_failed = false;
    refresh();
    const QFuture<void> submitted = prompt->submit(stars, comment(), name(), appLanguageCode());
    // Bound to the view: a reply that comes after the window closed touches nothing here (the kit still
    // records an accepted review). Why a send failed is of no use to the user, who can only try again.
    guardedThen(submitted, this, [this](QFuture<void> outcome) {
        m_isSending = false;
        // waitForFinished rethrows the exception the submission failed with, so reaching the next
        // line means success. Any exception marks a failure and keeps the form open for another
        // try.
        try {
            outcome.waitForFinished();
            m_step = Step::thanks;
        } catch (...) {
            m_failed = true;
        }
        refresh();
    });
}

// Does nothing for an empty link or when there is no workspace to open it.
void ReviewPromptView::openLink(const QUrl& url) {
    if (url.isEmpty() || !m_dependencies.workspace)
        return;
    m_dependencies.workspace->openUrl(url);
}

void ReviewPromptView::refresh() {
    const bool onForm = m_step == Step::form;
    QWidget* shown = m_steps->widget(onForm ? 0 : 1);
    // Calling refresh again on the same step leaves stepChanged false, so focus is left where it
    // is.
    const bool stepChanged = m_steps->currentWidget() != shown;
    // The steps cross-fade.
    WidgetTransition::fade(std::chrono::milliseconds(200), Motion::easeInOut()).swap(*m_steps, shown);
    m_error->setVisible(m_failed);
    // The title key switches while sending. Send stays disabled until a star is chosen and the
    // reply has come.
    m_send->setTitleKey(m_isSending ? QStringLiteral("review_prompt.sending") : QStringLiteral("review_prompt.send"));
    m_send->setEnabled(rating() > 0 && !m_isSending);
    // Focus moves to Close only on the change to thanks, so the keyboard has a target once the
    // form's buttons are gone.
    if (stepChanged && !onForm)
        m_close->setFocus(Qt::OtherFocusReason);
}

void ReviewPromptView::retranslateUi() {
    m_title->setText(localizedString(QStringLiteral("review_prompt.title")));
    m_subtitle->setText(localizedString(QStringLiteral("review_prompt.subtitle")));
    m_stars->retranslate();
    // The name field's accessible name is the localized placeholder text itself.
    const QString namePlaceholder = localizedString(QStringLiteral("review_prompt.name.placeholder"));
    m_nameField->lineEdit()->setAccessibleName(namePlaceholder);
    m_commentEditor->retranslate();
    m_error->setText(localizedString(QStringLiteral("review_prompt.error")));
    m_notNow->retranslate();
    m_tipLink->retranslate();
    m_feedbackLink->retranslate();
    m_thanksTitle->setText(localizedString(QStringLiteral("review_prompt.thanks.title")));
    m_thanksBody->setText(localizedString(QStringLiteral("review_prompt.thanks.body")));
    m_close->retranslate();
    m_thanksTip->setTitleKey(QStringLiteral("settings.about.tip_link"));
    m_nameField->update();
    // refresh sets Send's title key, so Send has a title only after this call.
    refresh();
}

void ReviewPromptView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole view with the background colour; the steps draw on top of it.
    painter.fillRect(rect(), Theme::color(ColorToken::Background));
}

void ReviewPromptView::changeEvent(QEvent* event) {
    // Qt sends LanguageChange when a translator is installed or removed; every text is then read
    // again.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_ReviewPromptView.cpp"
