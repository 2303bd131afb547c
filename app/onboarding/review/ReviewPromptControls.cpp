/*
 * Small widgets the review form is built from: five star buttons under one rating row, a plain
 * text button, a footer link with a symbol and an arrow, and a framed multi-line editor. Each star
 * holds a reference to its StarRating and reports clicks and pointer entry and exit to it. The
 * rating keeps the chosen and hovered values and asks every star to refresh, so each star's fill
 * follows displayedValue. The buttons turn Return or Enter into an animated click and re-read
 * their title from a localization key on retranslate. CommentEditor watches its inner editor
 * through an event filter to keep the placeholder label lying over it.
 */
#include "ReviewPromptControls.h"

#include "app/interface/widgets/AnimatedValue.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/TokenLabel.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace Nerlo::ReviewPromptParts {

namespace {

// Sizes in pixels. A star's side is the symbol plus an inset on each side: 26 + 2 × 3 = 32.
constexpr int starSymbolSize = 26;
constexpr int starInset = 3; // room for the focus ring around the symbol
// Parts of a footer link, laid out left to right: symbol, spacing, title, spacing, arrow.
constexpr int footerSymbolSize = 13;
constexpr int footerArrowSize = 9;
constexpr int footerSpacing = 4;

// Shared by all three button types so Return and Enter act like Space; a held key's repeats are
// ignored, so one press clicks once.
bool isActivationKey(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat();
}

} // namespace

// The star keeps a reference to its rating, so the rating must outlive it; StarRating creates its
// stars as its own children. The fill starts at 0, outlined.
StarButton::StarButton(StarRating& rating, int value, QWidget* parent)
    : QAbstractButton(parent), m_rating(rating), m_value(value),
      m_fill(new AnimatedValue(0, std::chrono::milliseconds(120), Motion::easeOut(), this)) {
    setObjectName(QStringLiteral("review_prompt.star.%1").arg(value));
    // Not auto-exclusive: StarRating::setRating sets every star's checked state itself, so only
    // the star equal to the rating is checked, and none at 0.
    setCheckable(true);
    setAutoExclusive(false);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Painting::usePointingHand(this);
    // A click only tells the rating; the star's checked state and fill come back to it through
    // setRating and refresh.
    connect(this, &QAbstractButton::clicked, this, [this] { m_rating.setRating(m_value); });
    connect(m_fill, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    retranslate();
}

void StarButton::refresh() {
    // All or nothing: with a shown value of 3, stars 1 to 3 aim for 1 and stars 4 and 5 aim for 0.
    const qreal fill = m_rating.displayedValue() >= m_value ? 1 : 0;
    // A hidden star jumps straight to its fill instead of animating where nobody sees it.
    if (isVisible())
        m_fill->animateTo(fill);
    else
        m_fill->setValue(fill);
}

qreal StarButton::fill() const {
    return m_fill->value();
}

QSize StarButton::sizeHint() const {
    return {starSymbolSize + 2 * starInset, starSymbolSize + 2 * starInset};
}

void StarButton::retranslate() {
    // The table's key ends in a space and a number placeholder, as every language writes it differently.
    const QString label = localizedString(QStringLiteral("review_prompt.star.a11y %lld"), m_value)
                              .replace(QStringLiteral("%lld"), QString::number(m_value));
    // The same text serves screen readers and the tooltip. Any %lld left in the looked-up text
    // becomes the star's number, so star 4 reads with "4".
    setAccessibleName(label);
    setToolTip(label);
}

void StarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal fill = m_fill->value();
    // Drawn inside the 3 px inset, so the focus ring drawn 1 px in from the edge stays clear of
    // the symbol.
    const QRectF symbol = QRectF(rect()).adjusted(starInset, starInset, -starInset, -starInset);
    // The outline fades out as the filled star fades in.
    if (fill < 1)
        Icons::paint(painter, QStringLiteral("star"), symbol, Theme::color(ColorToken::TextTertiary, 1 - fill));
    // At fill 0.5 both symbols are drawn, each at half strength; at 0 or 1 only one is painted.
    if (fill > 0)
        Icons::paint(painter, QStringLiteral("star.fill"), symbol, Theme::color(ColorToken::Accent, fill));
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
}

// Return or Enter animate a click, which emits clicked like a mouse click and so sets the rating;
// other keys go to the base class.
void StarButton::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Hover drives the preview: the rating shows this star's value until the pointer leaves it.
void StarButton::enterEvent(QEnterEvent* event) {
    m_rating.hoverEntered(m_value);
    QAbstractButton::enterEvent(event);
}

void StarButton::leaveEvent(QEvent* event) {
    m_rating.hoverLeft(m_value);
    QAbstractButton::leaveEvent(event);
}

// Builds the stars valued 1 to 5 in a row. Each one is stored at index value − 1, which
// star(value) relies on.
StarRating::StarRating(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The stars' own insets add to the gap between two symbols.
    row->setSpacing(8 - 2 * starInset);
    // The visible gap between symbols is the layout's 8 − 6 = 2 px plus 3 px of inset on each
    // star, 8 px in all.
    for (int value = 1; value <= 5; ++value) {
        m_stars.at(value - 1) = new StarButton(*this, value, this);
        row->addWidget(m_stars.at(value - 1));
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Clamps to 0…5, so 9 becomes 5 and −1 becomes 0. The checked states are set before the equality
// test on every call, because a click toggles the clicked star's check even when the rating stays
// the same. Only a real change refreshes the fills and emits ratingChanged.
void StarRating::setRating(int rating) {
    rating = std::clamp(rating, 0, 5);
    for (StarButton* star : m_stars)
        star->setChecked(star->value() == rating);
    if (rating == m_rating)
        return;
    m_rating = rating;
    refreshStars();
    Q_EMIT ratingChanged(rating);
}

void StarRating::retranslate() {
    for (StarButton* star : m_stars)
        star->retranslate();
}

// A new hovered star replaces the previous one, so moving across the row previews each star in
// turn.
void StarRating::hoverEntered(int value) {
    m_hovered = value;
    refreshStars();
}

void StarRating::hoverLeft(int value) {
    if (m_hovered != value)
        return;
    // With 0, displayedValue falls back to the chosen rating.
    m_hovered = 0;
    refreshStars();
}

void StarRating::refreshStars() {
    for (StarButton* star : m_stars)
        star->refresh();
}

// Only the key is stored. The title is looked up again on each retranslate, so a language change
// renames the button.
QuietButton::QuietButton(const QString& titleKey, const QString& accessibilityID, QWidget* parent)
    : QAbstractButton(parent), m_titleKey(titleKey) {
    setObjectName(accessibilityID);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(NerloFont::bodyStrong.font());
    Painting::usePointingHand(this);
    retranslate();
}

void QuietButton::retranslate() {
    setText(localizedString(m_titleKey));
    // updateGeometry lets layouts pick up the new sizeHint, since a translated title can have a
    // different width.
    updateGeometry();
}

// 12 px padding at each side and 8 above and below, matching the text rect in paintEvent, plus one
// pixel of width. For example, a 60 px title in a 17 px font gives 85 × 33.
QSize QuietButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 24 + 1, metrics.height() + 16};
}

void QuietButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    // It gets a faint fill only while pressed; otherwise there is no background at all.
    if (isDown())
        Painting::fillAndStrokeInside(painter, area, 8, Theme::color(ColorToken::TextPrimary, 0.08), Qt::transparent,
                                      0);
    painter.setFont(font());
    painter.setPen(Theme::color(ColorToken::TextSecondary));
    painter.drawText(area.adjusted(12, 8, -12, -8), Qt::AlignCenter, text());
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, area.adjusted(1, 1, -1, -1), 8);
}

void QuietButton::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

FooterLink::FooterLink(const QString& titleKey, const QString& symbolName, const QString& accessibilityID,
                       QWidget* parent)
    : QAbstractButton(parent), m_titleKey(titleKey), m_symbol(symbolName) {
    setObjectName(accessibilityID);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(NerloFont::caption.font());
    Painting::usePointingHand(this);
    retranslate();
}

void FooterLink::retranslate() {
    setText(localizedString(m_titleKey));
    updateGeometry();
}

// Widths add up in the order paintEvent draws them. A 50 px title gives 13 + 4 + 50 + 4 + 9 + 4 +
// 1 = 85, where the 4 is the 2 px margin at each side of the drawn area.
QSize FooterLink::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width =
        footerSymbolSize + footerSpacing + metrics.horizontalAdvance(text()) + footerSpacing + footerArrowSize + 4 + 1;
    return {width, std::max(metrics.height(), footerSymbolSize) + 4};
}

void FooterLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // 2 px inside the edges, leaving the outer band to the focus ring drawn 1 px in.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    const qreal middle = area.center().y();
    qreal x = area.left();
    Icons::paint(painter, m_symbol, QRectF(x, middle - footerSymbolSize / 2.0, footerSymbolSize, footerSymbolSize),
                 Theme::color(ColorToken::Accent));
    x += footerSymbolSize + footerSpacing;
    const int textWidth = painter.fontMetrics().horizontalAdvance(text());
    painter.setFont(font());
    // The title is brighter while the pointer is over the link; enterEvent and leaveEvent set
    // m_hovering and repaint.
    painter.setPen(Theme::color(m_hovering ? ColorToken::TextPrimary : ColorToken::TextSecondary));
    // The text box is as wide as the measured title plus one pixel, and the arrow follows right
    // after it.
    painter.drawText(QRectF(x, area.top(), textWidth + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    x += textWidth + footerSpacing;
    Icons::paint(painter, QStringLiteral("arrow.up.right"),
                 QRectF(x, middle - footerArrowSize / 2.0, footerArrowSize, footerArrowSize),
                 Theme::color(ColorToken::TextTertiary));
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 4);
}

void FooterLink::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FooterLink::enterEvent(QEnterEvent* event) {
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FooterLink::leaveEvent(QEvent* event) {
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The placeholder is a separate label placed on top of the editor and moved by the event filter;
// it lets mouse events through to the editor beneath.
CommentEditor::CommentEditor(const QString& placeholderKey, const QString& accessibilityID, QWidget* parent)
    : QWidget(parent), m_placeholderKey(placeholderKey), m_editor(new QPlainTextEdit(this)),
      m_placeholder(new TokenLabel(NerloFont::body, ColorToken::TextTertiary, this)) {
    m_editor->setObjectName(accessibilityID);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(NerloFont::body.font());
    // Tab moves on to the buttons, as in every other field, so the window works from the keyboard.
    m_editor->setTabChangesFocus(true);
    m_editor->document()->setDocumentMargin(2);
    // The filter keeps the placeholder aligned and repaints the frame on focus changes.
    m_editor->installEventFilter(this);
    // Editor and viewport are transparent, so the rounded frame this widget paints shows through.
    Painting::makeTransparent(m_editor);
    Painting::makeTransparent(m_editor->viewport());
    // Focusing the wrapper focuses the inner editor, so setFocus and the tab order work on
    // CommentEditor.
    setFocusProxy(m_editor);

    m_placeholder->setWordWrap(true);
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_editor);
    // The placeholder shows only while the document is empty; a single typed space already hides
    // it.
    connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this] { m_placeholder->setVisible(m_editor->document()->isEmpty()); });
    // Always 112 px tall. The width stretches, and 240 is only the hint.
    setFixedHeight(112);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    retranslate();
}

// Uses isHidden rather than isVisible, so the answer holds even while the window is not shown.
bool CommentEditor::isPlaceholderShown() const {
    return !m_placeholder->isHidden();
}

QSize CommentEditor::sizeHint() const {
    return {240, 112};
}

void CommentEditor::retranslate() {
    const QString placeholder = localizedString(m_placeholderKey);
    m_placeholder->setText(placeholder);
    // The placeholder also serves as the editor's accessible name, with its phrase marks removed.
    m_editor->setAccessibleName(withoutPhraseMarks(placeholder));
}

bool CommentEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        // Focus changes repaint the wrapper, because paintEvent draws the ring from the editor's
        // focus.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
            // Over the first line of the text, 5 px in, as the editor's own caret starts there.
            const QRect area = m_editor->geometry();
            const int inset = int(m_editor->document()->documentMargin());
            m_placeholder->setGeometry(area.left() + inset + 3, area.top() + inset, area.width() - 2 * inset - 3,
                                       area.height() - 2 * inset);
            // raise keeps the label above the editor in stacking order.
            m_placeholder->raise();
        }
    }
    // Never consumes an event: the editor still handles every one.
    return QWidget::eventFilter(watched, event);
}

void CommentEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    Painting::fillAndStrokeInside(painter, area, 6, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::Outline), 1);
    // The ring follows the inner editor's focus, not this wrapper's.
    if (Painting::showsFocusRing(m_editor))
        Painting::paintFocusRing(painter, area, 6);
}

} // namespace Nerlo::ReviewPromptParts

#include "moc_ReviewPromptControls.cpp"
