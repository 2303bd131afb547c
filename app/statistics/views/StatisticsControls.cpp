/*
 * Paints the statistics page's controls: a single-line label that shrinks to fit, stat cards with
 * a wrapped title, a value and a caption, a row that shares its width among cards, a streak badge,
 * and a period pager. The helpers shrunkFont, wrapLines and wrapShrinkingText measure and break
 * text for all of them. StatCard::areas gives one stacking of title, value and caption, and
 * heightForWidth, paintEvent and the tooltip lookup all use it, so the three agree.
 * StatCardRow::arrange chooses each card's width and one value pixel size for the whole row.
 * relayout applies that choice on a resize, a layout request or a card's valueChanged.
 */
#include "StatisticsControls.h"

#include "StatisticsColors.h"
#include "app/interface/formatting/PhraseBreaks.h"
#include "app/interface/widgets/ElidedTextTip.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/statistics/model/StatisticsRules.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace Nerlo {

namespace {

constexpr qreal cardRadius = 10;
const QString flame = QStringLiteral("\U0001F525");
// A soft hyphen marks where a translated word may break; it is removed from shown text, except at
// a break, where it shows as a hyphen.
const QChar softHyphen(0x00AD);

// The card's inner measures: padding, the line heights of its three texts, the gap between them.
constexpr int cardPaddingX = 12;
constexpr int cardPaddingY = 8;
constexpr int cardGap = 4;
constexpr int cardTitleLineHeight = 16;
constexpr int cardValueHeight = 26;
constexpr int cardCaptionLineHeight = 14;
// A title or a caption takes two lines at most: the row widens the card whose words need it.
constexpr int cardTitleLines = 2;
constexpr int cardCaptionLines = 2;
constexpr int valueFullPixelSize = 20;
// No text of the page is drawn smaller than the smallest type token.
const int smallestPixelSize = NerloFont::micro.pixelSize;

QFont valueFont(int pixelSize = valueFullPixelSize) {
    QFont font = NerloFont{pixelSize, QFont::DemiBold}.font();
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A 24 × 24 chevron: TextSecondary, or TextTertiary at 0.4 while disabled.
class ChevronButton final : public QAbstractButton {
public:
    // The key names the button and gives its localized accessible name; the symbol names the icon
    // to paint.
    ChevronButton(const QString& symbol, const QString& key, QWidget* parent)
        : QAbstractButton(parent), m_symbol(symbol) {
        setObjectName(key);
        setAccessibleName(localizedString(key));
        // TabFocus: the button takes focus from the keyboard, not from a click.
        setFocusPolicy(Qt::TabFocus);
        Painting::usePointingHand(this);
    }
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour =
            isEnabled() ? Theme::color(ColorToken::TextSecondary) : Theme::color(ColorToken::TextTertiary, 0.4);
        // A pressed chevron is dimmed to 0.6. The opacity is reset before the focus ring, so the
        // ring always draws at full strength.
        painter.setOpacity(isDown() ? 0.6 : 1.0);
        Icons::paint(painter, m_symbol, QRectF(6, 6, 12, 12), colour);
        painter.setOpacity(1);
        if (Painting::showsFocusRing(this))
            Painting::paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter click the button; every other key goes to the base handling.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    QString m_symbol;
};

} // namespace

// A fixed 28 × 28 back button whose tooltip repeats its accessible name. The chevron is inset 7 px
// on each side, so it is drawn in a 14 px box.
PlainButton* makeStatisticsBackButton(const QString& objectName, QWidget* parent) {
    auto* back = new PlainButton(parent);
    back->setObjectName(objectName);
    back->setAccessibleName(localizedString(QStringLiteral("statistics.back")));
    back->setToolTip(back->accessibleName());
    back->setFixedHint(QSize(28, 28));
    back->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    back->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& button) {
        painter.setOpacity(button.isDown() ? 0.6 : 1.0);
        Icons::paint(painter, QStringLiteral("chevron.left"), box.adjusted(7, 7, -7, -7),
                     Theme::color(ColorToken::TextSecondary));
    });
    return back;
}

namespace {

// The font scaled by `scale`, never below a pixel.
QFont scaled(QFont font, qreal scale) {
    // The result is floored and kept at 1 px or more. For example, 13 px at a scale of 0.9 gives
    // 11.7, which becomes 11.
    font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    return font;
}

// The font a line of text is drawn in within `width`: shrunk as far as it takes, down to `minimumScale`.
QFont shrunkFont(const QString& text, const QFont& font, qreal width, qreal minimumScale) {
    const qreal full = QFontMetricsF(font).horizontalAdvance(text);
    // Text that fits, or that has no advance, keeps its font. Otherwise the scale is width / full,
    // clamped at minimumScale. For example, 200 px of text in 150 px with a minimum of 0.8 gives
    // 0.75, raised to 0.8.
    if (full <= width || full <= 0)
        return font;
    return scaled(font, std::max(minimumScale, width / full));
}

// Up to `maxLines` lines of `width` in `font`, the last one elided when the text needs more.
WrappedText wrapLines(const QString& marked, const QFont& font, qreal width, int maxLines) {
    // lineHeight starts at its default and grows to the tallest laid-out line.
    WrappedText wrapped{font, {}, false};
    // The layout runs on the text from keepPhrasesTogether, and each shown line is passed through
    // withoutPhraseMarks.
    const QString text = keepPhrasesTogether(marked);
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line is broken inside the word rather than allowed to overflow.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        wrapped.lineHeight = std::max(wrapped.lineHeight, line.height());
        // At the last allowed line, all the remaining text goes into that one line, elided at the
        // right. cut is true only when the elision actually shortened it.
        if (wrapped.lines.size() == maxLines - 1) {
            // The rest is shown on one line with no break, so every soft hyphen in it is dropped.
            const QString rest = withoutPhraseMarks(text.mid(line.textStart()).trimmed().remove(softHyphen));
            const QString shown = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            wrapped.cut = shown != rest;
            wrapped.lines.append(shown);
            break;
        }
        // Trimmed, so a line's trailing break space is not drawn.
        QString shown = text.mid(line.textStart(), line.textLength()).trimmed();
        // A word broken where a translation marked it shows its hyphen there.
        if (shown.endsWith(softHyphen))
            shown.back() = QLatin1Char('-');
        wrapped.lines.append(withoutPhraseMarks(shown.remove(softHyphen)));
    }
    layout.endLayout();
    return wrapped;
}

} // namespace

void drawShrinkingText(QPainter& painter, const QRectF& rect, const QString& text, QFont font, qreal minimumScale,
                       Qt::Alignment alignment) {
    // The text is shrunk first and elided only if it still does not fit at minimumScale.
    font = shrunkFont(text, font, rect.width(), minimumScale);
    painter.setFont(font);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, alignment | Qt::TextSingleLine, shown);
}

bool shrinkingTextIsCut(const QString& text, const QFont& font, qreal width, qreal minimumScale) {
    // The cut test uses the shrunk font, so text that fits once shrunk gives no tooltip.
    return ElidedTextTip::isCut(text, shrunkFont(text, font, width, minimumScale), width);
}

WrappedText wrapShrinkingText(const QString& text, const QFont& font, qreal width, int maxLines, qreal minimumScale) {
    // With one line, the line height is measured by laying out the shown text as a single line in
    // an effectively unbounded 1e6 px width.
    if (maxLines <= 1) {
        // One line shrinks smoothly, as far as it needs to.
        const QFont shrunk = shrunkFont(text, font, width, minimumScale);
        const QString shown = QFontMetricsF(shrunk).elidedText(text, Qt::ElideRight, width);
        return {shrunk, {shown}, shown != text, wrapLines(shown, shrunk, 1e6, 1).lineHeight};
    }
    // With several lines, the full size is kept when the text fits. Otherwise the text is wrapped
    // once more, directly at minimumScale, with no sizes in between. StatCard passes 1.0, so for
    // cards the second pass gives the same result.
    const WrappedText full = wrapLines(text, font, width, maxLines);
    if (!full.cut)
        return full;
    return wrapLines(text, scaled(font, minimumScale), width, maxLines);
}

ShrinkingLabel::ShrinkingLabel(NerloFont font, ColorToken colour, qreal minimumScale, QWidget* parent)
    : QWidget(parent), m_font(font), m_colour(colour), m_minimumScale(minimumScale) {
    StatisticsAccessibility::install();
    ElidedTextTip::install(this, [this](const QPoint&) -> std::optional<QString> {
        // The tooltip shows the full text only while it is cut at the label's current width.
        if (!shrinkingTextIsCut(m_text, m_font.font(), width(), m_minimumScale))
            return std::nullopt;
        return m_text;
    });
    // The label takes any width; its height is fixed by the font.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

void ShrinkingLabel::setText(const QString& text) {
    // Setting the same text again does nothing, so no geometry update is requested.
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ShrinkingLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

QSize ShrinkingLabel::sizeHint() const {
    const QFontMetrics metrics(m_font.font());
    // The hint is the unshrunk width. minimumSizeHint allows zero width, and below the hint the
    // text shrinks and then elides.
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

QSize ShrinkingLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void ShrinkingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Theme::color(m_colour));
    drawShrinkingText(painter, QRectF(rect()), m_text, m_font.font(), m_minimumScale, m_alignment);
}

// The key is kept so that a LanguageChange can localize the title again.
StatCard::StatCard(const QString& titleKey, QWidget* parent)
    : QWidget(parent), m_titleKey(titleKey), m_title(localizedString(titleKey)) {
    StatisticsAccessibility::install();
    ElidedTextTip::install(this, [this](const QPoint& position) { return cutTextAt(position); });
    // Cards side by side take the height of the tallest, so a row lines up with or without captions.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateAccessibleName();
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
}

void StatCard::setValue(const QString& value) {
    if (value == m_value)
        return;
    m_value = value;
    updateAccessibleName();
    update();
    // valueChanged makes the owning StatCardRow arrange its cards again, since the shared value
    // size may change.
    Q_EMIT valueChanged();
}

void StatCard::setValueIcon(const QString& icon) {
    if (icon == m_valueIcon)
        return;
    m_valueIcon = icon;
    update();
    // The icon takes width from the value, so changing it also emits valueChanged.
    Q_EMIT valueChanged();
}

namespace {
// An emoji is wider than its size.
qreal valueIconSide(int pixelSize) {
    // For example, 20 px gives a 25 px side.
    return std::ceil(pixelSize * 1.25);
}
} // namespace

qreal StatCard::valueIconWidth(int pixelSize) const {
    // The gap is the one between a drink's icon and its name in a list.
    return m_valueIcon.isEmpty() ? 0 : valueIconSide(pixelSize) + 8;
}

void StatCard::setCaption(const std::optional<QString>& caption) {
    m_caption = caption;
    updateAccessibleName();
    updateGeometry();
    update();
}

void StatCard::setAccent(const std::optional<ColorToken>& accent) {
    m_accent = accent;
    update();
}

WrappedText StatCard::titleLines(qreal width) const {
    // A minimum scale of 1.0 means titles never shrink; they only wrap to two lines and elide.
    return wrapShrinkingText(m_title, NerloFont::caption.font(), width, cardTitleLines, 1.0);
}

WrappedText StatCard::captionLines(qreal width) const {
    return wrapShrinkingText(m_caption.value_or(QString()), NerloFont::micro.font(), width, cardCaptionLines, 1.0);
}

// The areas stack downward: the title at the padding, the value cardGap below it, the caption
// cardGap below the value. The caption has zero height when there is none.
StatCard::Areas StatCard::areas(int width) const {
    const qreal inner = width - 2 * cardPaddingX;
    const WrappedText titleText = titleLines(inner);
    const QRectF title(cardPaddingX, cardPaddingY, inner,
                       titleText.pitch(cardTitleLineHeight) * qreal(titleText.lines.size()));
    const QRectF value(cardPaddingX, title.bottom() + cardGap, inner, cardValueHeight);
    const WrappedText captionText = captionLines(inner);
    const QRectF caption(cardPaddingX, value.bottom() + cardGap, inner,
                         m_caption ? captionText.pitch(cardCaptionLineHeight) * qreal(captionText.lines.size()) : 0);
    return {title, value, caption};
}

int StatCard::heightForWidth(int width) const {
    const Areas at = areas(width);
    // Continuing that example without a caption: the value ends at 44 + 26 = 70, and the card is
    // 78 px tall.
    return int(std::ceil((m_caption ? at.caption.bottom() : at.value.bottom()) + cardPaddingY));
}

int StatCard::fittingValuePixelSize() const {
    const qreal room = width() - 2 * cardPaddingX;
    const qreal full = QFontMetricsF(valueFont()).horizontalAdvance(m_value);
    // A value that fits at full size with its icon, or an empty value, keeps 20 px. Otherwise
    // sizes are tried downward, and the smallest size is the fallback when none fits.
    if (full + valueIconWidth(valueFullPixelSize) <= room || full <= 0)
        return valueFullPixelSize;
    for (int size = valueFullPixelSize - 1; size > smallestPixelSize; --size)
        if (QFontMetricsF(valueFont(size)).horizontalAdvance(m_value) + valueIconWidth(size) <= room)
            return size;
    return smallestPixelSize;
}

int StatCard::valuePixelSize() const {
    // A size set by the row takes precedence over the card's own fitting size.
    return m_sharedValuePixelSize.value_or(fittingValuePixelSize());
}

void StatCard::setSharedValuePixelSize(std::optional<int> pixelSize) {
    if (pixelSize == m_sharedValuePixelSize)
        return;
    m_sharedValuePixelSize = pixelSize;
    update();
}

std::optional<QString> StatCard::cutTextAt(const QPoint& position) const {
    const Areas at = areas(width());
    // The tooltip is chosen by vertical band: above the value it is the title, in the value's band
    // (or anywhere below when there is no caption) it is the value, and lower still it is the
    // caption.
    if (position.y() < at.value.top())
        return titleLines(at.title.width()).cut
                   ? std::optional<QString>(withoutPhraseMarks(QString(m_title).remove(softHyphen)))
                   : std::nullopt;
    if (position.y() < at.caption.top() || !m_caption)
        return ElidedTextTip::ifCut(m_value, valueFont(valuePixelSize()),
                                    at.value.width() - valueIconWidth(valuePixelSize()));
    if (!captionLines(at.caption.width()).cut)
        return std::nullopt;
    return *m_caption;
}

void StatCard::updateAccessibleName() {
    // The name joins the cleaned title, the value if it is not empty, and the caption if there is
    // one, separated by ", ".
    QStringList parts{withoutPhraseMarks(QString(m_title).remove(softHyphen))};
    if (!m_value.isEmpty())
        parts.append(m_value);
    if (m_caption)
        parts.append(*m_caption);
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

void StatCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // Only the title comes from a key; the value and caption are set again by whoever owns the
        // card.
        m_title = localizedString(m_titleKey);
        updateAccessibleName();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

QSize StatCard::sizeHint() const {
    // Both hints report the height at a nominal 120 px width; the minimum allows the card to
    // narrow to 60 px.
    return {120, heightForWidth(120)};
}

QSize StatCard::minimumSizeHint() const {
    return {60, heightForWidth(120)};
}

void StatCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Painting::fillAndStrokeInside(painter, QRectF(rect()), cardRadius, Theme::color(ColorToken::Surface),
                                  Theme::color(ColorToken::OutlineVariant), 1);
    const Areas at = areas(width());
    const auto drawLines = [&](const WrappedText& text, const QRectF& area, int leastPitch) {
        // Each line gets one pitch-tall band, counted down from the area's top.
        const qreal pitch = text.pitch(leastPitch);
        painter.setFont(text.font);
        for (qsizetype line = 0; line < text.lines.size(); ++line)
            painter.drawText(QRectF(area.left(), area.top() + pitch * qreal(line), area.width(), pitch),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text.lines.at(line));
    };
    painter.setPen(Theme::color(ColorToken::TextSecondary));
    drawLines(titleLines(at.title.width()), at.title, cardTitleLineHeight);
    // An accent replaces TextPrimary for the value, and the icon is painted in the same pen
    // colour.
    painter.setPen(Theme::color(m_accent.value_or(ColorToken::TextPrimary)));
    const int pixelSize = valuePixelSize();
    QRectF valueText = at.value;
    if (!m_valueIcon.isEmpty()) {
        IconView::paint(painter, m_valueIcon, pixelSize,
                        QRectF(at.value.left(), at.value.top(), valueIconSide(pixelSize), at.value.height()),
                        painter.pen().color());
        valueText.setLeft(valueText.left() + valueIconWidth(pixelSize));
    }
    const QFont value = valueFont(pixelSize);
    painter.setFont(value);
    painter.drawText(valueText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(value).elidedText(m_value, Qt::ElideRight, valueText.width()));
    if (m_caption) {
        painter.setPen(Theme::color(ColorToken::TextTertiary));
        drawLines(captionLines(at.caption.width()), at.caption, cardCaptionLineHeight);
    }
}

namespace {

// The gap between neighbouring cards in a row.
constexpr int cardRowSpacing = 8;

// The widest piece of `text` that a line cannot break, with the hyphen a soft hyphen shows at a break.
qreal widestUnbreakable(const QString& marked, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString text = keepPhrasesTogether(marked);
    // The text is split at each line-break opportunity, and each piece between two boundaries is
    // measured.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qreal widest = 0;
    qsizetype start = 0;
    while (breaks.toNextBoundary() >= 0) {
        const qsizetype end = breaks.position();
        QString piece = text.mid(start, end - start).trimmed();
        if (piece.endsWith(softHyphen))
            piece.back() = QLatin1Char('-');
        // A piece that ends at a soft hyphen is measured with its shown hyphen.
        widest = std::max(widest, metrics.horizontalAdvance(withoutPhraseMarks(piece.remove(softHyphen))));
        start = end;
    }
    return widest;
}

// The least width in which `text` takes at most `maxLines` lines, none of them cut.
qreal fewLinesWidth(const QString& text, const QFont& font, int maxLines) {
    // Empty text needs no width, so it never widens the card.
    if (text.isEmpty())
        return 0;
    // A binary search over whole pixels. fits starts one pixel above the one-line width, and
    // tooNarrow starts one pixel below the widest unbreakable piece. The loop keeps fits passing
    // and tooNarrow failing until the two are adjacent.
    int fits = int(std::ceil(QFontMetricsF(font).horizontalAdvance(QString(text).remove(softHyphen)))) + 1;
    int tooNarrow = int(std::ceil(widestUnbreakable(text, font))) - 1;
    while (fits - tooNarrow > 1) {
        const int middle = (fits + tooNarrow) / 2;
        // Laying out with one line more than allowed shows an overflow as a line count above
        // maxLines instead of an elided last line.
        const WrappedText wrapped = wrapLines(text, font, middle, maxLines + 1);
        (wrapped.lines.size() <= maxLines && !wrapped.cut ? fits : tooNarrow) = middle;
    }
    return fits;
}

} // namespace

qreal StatCard::wordsWidth() const {
    // The width at which both the title and the caption fit in their two lines each, plus the side
    // padding.
    qreal content = fewLinesWidth(m_title, NerloFont::caption.font(), cardTitleLines);
    if (m_caption)
        content = std::max(content, fewLinesWidth(*m_caption, NerloFont::micro.font(), cardCaptionLines));
    return std::ceil(content) + 2 * cardPaddingX;
}

qreal StatCard::valueWidth(int valuePixelSize) const {
    // The value's advance at that size, plus the icon, rounded up, plus the side padding.
    return std::ceil(QFontMetricsF(valueFont(valuePixelSize)).horizontalAdvance(m_value) +
                     valueIconWidth(valuePixelSize)) +
           2 * cardPaddingX;
}

StatCardRow::StatCardRow(const QList<StatCard*>& cards, QWidget* parent) : QWidget(parent), m_cards(cards) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Each card is reparented into the row, and any value change makes the row measure and place
    // the cards again.
    for (StatCard* card : cards) {
        card->setParent(this);
        connect(card, &StatCard::valueChanged, this, [this] {
            updateGeometry();
            relayout();
        });
    }
}

namespace {

// Widths as equal as `needs` allow: every card takes an even share of `room`, and a card that needs more than
// that takes what it needs from the others' shares, which stay even among themselves.
QList<qreal> evenShares(const QList<qreal>& needs, qreal room) {
    QList<int> order;
    for (int i = 0; i < needs.size(); ++i)
        order.append(i);
    // Needs are taken largest first, and stable_sort keeps equal needs in their order. For
    // example, needs {50, 200, 60} in 400: 200 is above 400 / 3, so it takes 200 and leaves 200
    // for two cards. 60 fits in 100, so the loop stops and the widths are {100, 200, 100}.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return needs.at(a) > needs.at(b); });
    qreal left = room;
    auto sharing = int(needs.size());
    for (const int i : std::as_const(order)) {
        if (needs.at(i) <= left / sharing)
            break;
        left -= needs.at(i);
        --sharing;
    }
    // sharing reaches 0 when every card took its own need, or when there are no cards; a share of
    // 0 then leaves the needs unchanged.
    const qreal share = sharing > 0 ? left / sharing : 0;
    QList<qreal> widths = needs;
    for (qreal& width : widths)
        width = std::max(width, share);
    return widths;
}

} // namespace

StatCardRow::Arrangement StatCardRow::arrange(int width) const {
    Arrangement arrangement;
    for (StatCard* card : m_cards)
        if (!card->isHidden())
            arrangement.cards.append(card);
    const auto count = int(arrangement.cards.size());
    // With no visible card, the arrangement stays empty.
    if (count == 0)
        return arrangement;
    // For example, 400 px with three cards leaves 384 px after the two gaps.
    const int room = std::max(0, width - cardRowSpacing * (count - 1));
    const auto valuesFit = [&](const QList<qreal>& widths, int size) {
        for (int i = 0; i < count; ++i)
            if (arrangement.cards.at(i)->valueWidth(size) > widths.at(i))
                return false;
        return true;
    };
    QList<qreal> widths;
    QList<qreal> words;
    qreal wordsNeeded = 0;
    for (const StatCard* card : std::as_const(arrangement.cards)) {
        words.append(card->wordsWidth());
        wordsNeeded += words.last();
    }
    // Equal cards, but for one whose title or caption needs more for two lines; the values shrink for them
    // down to the size of the titles.
    if (wordsNeeded <= room) {
        widths = evenShares(words, room);
        // Sizes are tried from 20 px down to the caption size. If none fits, valuePixelSize stays
        // 0 and the second plan below runs.
        for (int size = valueFullPixelSize; size >= NerloFont::caption.pixelSize; --size) {
            if (valuesFit(widths, size)) {
                arrangement.valuePixelSize = size;
                break;
            }
        }
    }
    if (arrangement.valuePixelSize == 0) {
        // The values need more: each card as wide as its value and its words need, the values as large as
        // the room allows.
        QList<qreal> needs;
        qreal needed = 0;
        // At each size, every card needs the larger of its words and its value. The loop stops at
        // the first size whose total fits; if none fits, it ends at the smallest size with the
        // total still over the room.
        for (int size = valueFullPixelSize; size >= smallestPixelSize; --size) {
            needs.clear();
            needed = 0;
            for (int i = 0; i < count; ++i) {
                needs.append(std::max(words.at(i), arrangement.cards.at(i)->valueWidth(size)));
                needed += needs.last();
            }
            arrangement.valuePixelSize = size;
            if (needed <= room)
                break;
        }
        widths = needs;
        if (needed <= room) {
            widths = evenShares(needs, room);
        } else {
            // Short of room, each gives up in proportion to its need.
            for (qreal& share : widths)
                share = room * share / needed;
        }
    }
    // Widths are summed and floored at each running edge, and the last card takes whatever
    // remains, so the integer widths add up exactly to the room. For example, three widths of
    // 128.33 in 385 px give 128, 128 and 129.
    int given = 0;
    qreal edge = 0;
    for (int i = 0; i < count; ++i) {
        edge += widths.at(i);
        const int share = i == count - 1 ? room - given : int(std::floor(edge)) - given;
        arrangement.widths.append(share);
        given += share;
    }
    return arrangement;
}

int StatCardRow::heightForWidth(int width) const {
    const Arrangement arrangement = arrange(width);
    int height = 0;
    for (qsizetype i = 0; i < arrangement.cards.size(); ++i)
        height = std::max(height, arrangement.cards.at(i)->heightForWidth(arrangement.widths.at(i)));
    return height;
}

QSize StatCardRow::sizeHint() const {
    // Both hints report the height at a nominal 300 px width; the minimum width is 0.
    return {300, heightForWidth(300)};
}

QSize StatCardRow::minimumSizeHint() const {
    return {0, heightForWidth(300)};
}

bool StatCardRow::event(QEvent* event) {
    // A card whose caption came or went asks for another height.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        relayout();
    }
    return QWidget::event(event);
}

void StatCardRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void StatCardRow::relayout() {
    const Arrangement arrangement = arrange(width());
    int x = 0;
    for (qsizetype i = 0; i < arrangement.cards.size(); ++i) {
        StatCard* card = arrangement.cards.at(i);
        card->setSharedValuePixelSize(arrangement.valuePixelSize);
        // Every card gets the row's full height, so all the cards in a row line up.
        card->setGeometry(x, 0, arrangement.widths.at(i), height());
        x += arrangement.widths.at(i) + cardRowSpacing;
    }
}

StreakBadge::StreakBadge(bool pillStyle, QWidget* parent) : QWidget(parent), m_pill(pillStyle) {
    StatisticsAccessibility::install();
    // Only the pill style is given an object name. setDays(0) starts the badge hidden.
    if (m_pill)
        setObjectName(QStringLiteral("statistics.streak.badge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDays(0);
}

void StreakBadge::setDays(int days) {
    m_days = days;
    // Below one day the badge is hidden, and its accessible name is cleared.
    setVisible(days >= 1);
    setAccessibleName(days >= 1 ? StatisticsRules::streakText(days) : QString());
    updateGeometry();
    update();
}

QString StreakBadge::shownText() const {
    // The pill shows the full streak phrase; the plain badge shows only the number.
    return m_pill ? StatisticsRules::streakText(m_days) : QString::number(m_days);
}

QSize StreakBadge::sizeHint() const {
    const QFont textFont = m_pill ? NerloFont::body.font() : NerloFont{20, QFont::DemiBold}.font();
    const int textWidth = QFontMetrics(textFont).horizontalAdvance(shownText());
    const int flameWidth = QFontMetrics(NerloFont{14, QFont::Normal}.font()).horizontalAdvance(flame);
    // The width is the flame, a 4 px gap, the text, and for the pill 24 px of padding, which
    // matches the 12 px inset on each side in paintEvent.
    const int width = flameWidth + 4 + textWidth + (m_pill ? 24 : 0);
    return {width, m_pill ? 28 : 28};
}

void StreakBadge::paintEvent(QPaintEvent*) {
    if (m_days < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area(rect());
    if (m_pill) {
        // A radius of half the height gives the pill round ends.
        const qreal radius = area.height() / 2;
        Painting::fillAndStrokeInside(painter, area, radius, Theme::color(ColorToken::Success, 0.18),
                                      Theme::color(ColorToken::Success, 0.32), 1);
        area.adjust(12, 0, -12, 0);
    }
    const QFont flameFont = NerloFont{14, QFont::Normal}.font();
    painter.setFont(flameFont);
    const qreal flameWidth = QFontMetricsF(flameFont).horizontalAdvance(flame);
    // The flame is drawn in a cell as wide as its measured advance, and the text starts 4 px after
    // it.
    painter.drawText(QRectF(area.left(), area.top(), flameWidth, area.height()), Qt::AlignCenter, flame);
    painter.setPen(Theme::color(ColorToken::TextPrimary));
    painter.setFont(m_pill ? NerloFont::body.font() : NerloFont{20, QFont::DemiBold}.font());
    painter.drawText(area.adjusted(flameWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

// The chevrons' clicks are relayed as back and forward. The title sits between them in a row with
// no margins and 8 px spacing.
PeriodPager::PeriodPager(QWidget* parent)
    : QWidget(parent),
      m_back(new ChevronButton(QStringLiteral("chevron.left"), QStringLiteral("statistics.period.previous"), this)),
      m_forward(new ChevronButton(QStringLiteral("chevron.right"), QStringLiteral("statistics.period.next"), this)),
      m_title(new QLabel(this)) {
    m_title->setObjectName(QStringLiteral("statistics.period.title"));
    m_title->setFont(NerloFont::body.font());
    m_title->setAlignment(Qt::AlignCenter);
    // A minimum width of 0 lets the layout narrow a long title instead of widening the pager.
    m_title->setMinimumWidth(0);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_back);
    // Stretch 1 gives the title all the width the two fixed 24 px chevrons leave.
    row->addWidget(m_title, 1);
    row->addWidget(m_forward);
    connect(m_back, &QAbstractButton::clicked, this, &PeriodPager::back);
    connect(m_forward, &QAbstractButton::clicked, this, &PeriodPager::forward);
}

void PeriodPager::setTitle(const QString& title) {
    m_title->setText(title);
}

QString PeriodPager::title() const {
    return m_title->text();
}

void PeriodPager::setCanGoBack(bool can) {
    // A disabled chevron emits no clicked signal, so a disabled direction sends nothing.
    m_back->setEnabled(can);
}

void PeriodPager::setCanGoForward(bool can) {
    m_forward->setEnabled(can);
}

} // namespace Nerlo

#include "moc_StatisticsControls.cpp"
