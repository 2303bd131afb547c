/*
 * Lays out one painted option button per option along the chosen axis and keeps the group's stored
 * value as what decides which buttons are checked. A click or an arrow key on a button calls back
 * into the group, whose select stores the option's value, rechecks every button by comparing
 * values and emits selectionChosen; setSelection does the same without emitting. Each button sizes
 * and paints itself by variant: a standard row measures its title on one line, while a card wraps
 * its description to find its height for a given width. Texts are looked up by key at each measure
 * and paint, so a language change only needs a relayout.
 */
#include "RadioGroup.h"

#include "KitAccessibility.h"
#include "Painting.h"
#include "Theme.h"
#include "app/interface/formatting/PhraseBreaks.h"
#include "platform/core/LocalizedBundle.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace Nerlo {

namespace {

// One key for the pill's text, read both by paintBadge to draw it and by badgeWidth to measure it,
// so the reserved width and the painted pill agree.
const QString badgeKey = QStringLiteral("settings.reminders.mode.hybrid_recommended");

// The 1.5 px ring sits inside a box of `size`: for 18 the radius is (18 - 1.5) / 2 = 8.25, so the
// stroke's outer edge lands at 9. A selected option adds a filled dot of radius size / 4, 4.5 for
// 18.
void paintIndicator(QPainter& painter, const QPointF& centre, qreal size, bool selected) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::color(selected ? ColorToken::Accent : ColorToken::Outline), 1.5));
    const qreal radius = (size - 1.5) / 2;
    painter.drawEllipse(centre, radius, radius);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::color(ColorToken::Accent));
        painter.drawEllipse(centre, size / 4, size / 4);
    }
    painter.restore();
}

// The "recommended" pill; returns its width.
int paintBadge(QPainter& painter, const QPoint& leftCentre) {
    // The pill is the micro line height plus 4 tall and the text's advance plus 16 wide;
    // badgeWidth repeats this 16 so sizeHint reserves exactly this width.
    const QFont font = NerloFont::micro.font();
    const QFontMetrics metrics(font);
    const QString text = localizedString(badgeKey);
    // The top is half the pill's height above `leftCentre`, so the pill is centred on the title's
    // middle line.
    const QRectF pill(leftCentre.x(), leftCentre.y() - (metrics.height() + 4) / 2.0,
                      metrics.horizontalAdvance(text) + 16, metrics.height() + 4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(ColorToken::Accent, 0.12));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(font);
    // The strong accent: the plain one reads under 4.5:1 on its own tint over a selected option.
    painter.setPen(Theme::color(ColorToken::AccentStrong));
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.restore();
    return int(pill.width());
}

} // namespace

// Cards get 12 px between them and rows 8. In a row the buttons are centred vertically, and the
// trailing stretch packs them at the layout's start instead of spreading them out.
RadioGroup::RadioGroup(QList<RadioOption> options, RadioGroupVariant variant, RadioGroupAxis axis, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_variant(variant), m_axis(axis) {
    KitAccessibility::install();
    QBoxLayout* layout = axis == RadioGroupAxis::horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                            : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(variant == RadioGroupVariant::card ? 12 : 8);
    // A button's index is its position in both m_buttons and m_options; setSelection, select and
    // moveFocus all rely on that pairing.
    for (int i = 0; i < m_options.size(); ++i) {
        auto* button = new RadioOptionButton(this, i, m_options[i], variant, axis);
        m_buttons.append(button);
        if (axis == RadioGroupAxis::horizontal)
            layout->addWidget(button, 0, Qt::AlignVCenter);
        else
            layout->addWidget(button);
    }
    if (axis == RadioGroupAxis::horizontal)
        layout->addStretch();
}

// A value that matches no option leaves every button unchecked. Options that share a value would
// all be checked together.
void RadioGroup::setSelection(const QVariant& value) {
    m_selection = value;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(m_options[i].value == value);
}

// `index` must be in range. This emits even when the value was already selected, so picking the
// selected option again still reaches listeners.
void RadioGroup::select(int index) {
    setSelection(m_options[index].value);
    Q_EMIT selectionChosen(m_options[index].value);
}

// There is no wrap-around: an arrow past the first or last option does nothing. Focus moves before
// the selection, so the selection follows the keyboard focus.
void RadioGroup::moveFocus(int from, int delta) {
    const int to = from + delta;
    if (to < 0 || to >= m_buttons.size())
        return;
    m_buttons[to]->setFocus(Qt::TabFocusReason);
    select(to);
}

RadioOptionButton::RadioOptionButton(RadioGroup* group, int index, RadioOption option, RadioGroupVariant variant,
                                     RadioGroupAxis axis)
    : QAbstractButton(group), m_group(group), m_index(index), m_option(std::move(option)), m_variant(variant),
      m_axis(axis) {
    // Checkable for assistive technology's "checked" state; the group, not Qt, decides what is checked.
    setCheckable(true);
    // Qt's exclusivity would uncheck the sibling buttons itself; the group does that in
    // setSelection instead. Tab focus only, so a mouse click does not take focus.
    setAutoExclusive(false);
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    // In a column each option stretches across the width. In a row it keeps its hinted width. A
    // card's height is Preferred, so it can take what heightForWidth asks for.
    setSizePolicy(axis == RadioGroupAxis::vertical ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  variant == RadioGroupVariant::card ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A click toggles a checkable button; the group's selection decides instead.
        setChecked(m_group->selection() == m_option.value);
        // Clicking the option that is already selected leaves it checked and still emits through
        // select.
        m_group->select(m_index);
    });
    // Sets the text and the accessible description before the first size hint is asked for.
    retranslate();
}

QString RadioOptionButton::title() const {
    return localizedString(m_option.titleKey);
}

QString RadioOptionButton::description() const {
    return m_option.descriptionKey ? localizedString(*m_option.descriptionKey) : QString();
}

int RadioOptionButton::badgeWidth() const {
    if (!m_option.isRecommended)
        return 0;
    // Must equal paintBadge's pill width: the micro font's advance of the badge text plus 16.
    return QFontMetrics(NerloFont::micro.font()).horizontalAdvance(localizedString(badgeKey)) + 16;
}

void RadioOptionButton::retranslate() {
    setText(title());
    // Only cards show a description, so only cards expose one. It is given with its phrase marks
    // removed.
    setAccessibleDescription(m_variant == RadioGroupVariant::card ? withoutPhraseMarks(description()) : QString());
    // A new language changes the text widths, so the layout must ask for the size hints again.
    updateGeometry();
}

int RadioOptionButton::cardTextWidth(int width) const {
    // The text column is the width minus padding 12, indicator 22, gap 12 and right padding 12,
    // but never under 40. A 300 px card gives 242.
    return std::max(40, width - 12 - 22 - 12 - 12);
}

QSize RadioOptionButton::sizeHint() const {
    const QFontMetrics body(NerloFont::body.font());
    if (m_variant == RadioGroupVariant::standard) {
        // 4 inset, 18 circle, 8 gap, the title, then 4 inset; a title 60 wide gives 94. The height
        // is the taller of circle and line, plus 4 above and 4 below.
        int width = 4 + 18 + 8 + body.horizontalAdvance(title()) + 4;
        if (m_option.isRecommended)
            width += 8 + badgeWidth();
        return {width, std::max(18, body.height()) + 8};
    }
    const QFontMetrics strong(NerloFont::bodyStrong.font());
    const int textWidth = strong.horizontalAdvance(title()) + (m_option.isRecommended ? 8 + badgeWidth() : 0);
    // The text column is never under 200, so even a short title gives a card at least 258 wide.
    // The hinted height is heightForWidth at that width.
    const int width = 12 + 22 + 12 + std::max(textWidth, 200) + 12;
    return {width, heightForWidth(width)};
}

int RadioOptionButton::heightForWidth(int width) const {
    if (m_variant == RadioGroupVariant::standard)
        return sizeHint().height();
    const QFontMetrics strong(NerloFont::bodyStrong.font());
    // Top padding 12, then a title row of at least 24 so the 22 px indicator fits. The description
    // is measured in a 10000 px tall box so its height is never clipped, and in the same column
    // width paintEvent wraps it in.
    int height = 12 + std::max(strong.height(), 24);
    if (m_option.descriptionKey) {
        const QFontMetrics caption(NerloFont::caption.font());
        height += 4 + caption
                          .boundingRect(QRect(0, 0, cardTextWidth(width), 10000), Qt::TextWordWrap,
                                        keepPhrasesTogether(description()))
                          .height();
    }
    return height + 12;
}

void RadioOptionButton::keyPressEvent(QKeyEvent* event) {
    // In right-to-left layouts Left and Right swap, so the arrow still moves to the option that is
    // visually next. Up and Down follow list order. Space falls through to QAbstractButton.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Up:
        m_group->moveFocus(m_index, -1);
        return;
    case Qt::Key_Down:
        m_group->moveFocus(m_index, 1);
        return;
    case Qt::Key_Left:
        m_group->moveFocus(m_index, rightToLeft ? 1 : -1);
        return;
    case Qt::Key_Right:
        m_group->moveFocus(m_index, rightToLeft ? -1 : 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        animateClick();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void RadioOptionButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void RadioOptionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    if (m_variant == RadioGroupVariant::standard) {
        const QRect inner = rect().adjusted(4, 4, -4, -4);
        // The circle's centre is 9 px in from the inset edge, so the 18 px circle starts right at
        // that edge, and it is vertically centred.
        paintIndicator(painter, QPointF(inner.left() + 9, height() / 2.0), 18, selected);
        painter.setFont(NerloFont::body.font());
        painter.setPen(Theme::color(ColorToken::TextPrimary));
        const int textLeft = inner.left() + 18 + 8;
        const int textWidth = painter.fontMetrics().horizontalAdvance(title());
        // One pixel wider than the advance, so rounding does not clip the last glyph.
        painter.drawText(QRect(textLeft, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, title());
        if (m_option.isRecommended)
            paintBadge(painter, QPoint(textLeft + textWidth + 8, height() / 2));
    } else {
        // The corner radius 10 matches the focus ring drawn for cards at the end.
        Painting::fillAndStrokeInside(painter, QRectF(rect()), 10,
                                      selected ? Theme::color(ColorToken::Accent, 0.08)
                                               : Theme::color(ColorToken::Surface),
                                      Theme::color(selected ? ColorToken::Accent : ColorToken::Outline), 1);
        // The centre is at (23, 25): 12 of padding plus half of 22 across, and 2 more down, which
        // centres the 22 px circle in the 24 px title row that starts at 12.
        paintIndicator(painter, QPointF(12 + 11, 12 + 2 + 11), 22, selected);
        const int textLeft = 12 + 22 + 12;
        const QFontMetrics strong(NerloFont::bodyStrong.font());
        const int titleHeight = std::max(strong.height(), 24);
        painter.setFont(NerloFont::bodyStrong.font());
        painter.setPen(Theme::color(ColorToken::TextPrimary));
        const int titleWidth = strong.horizontalAdvance(title());
        painter.drawText(QRect(textLeft, 12, titleWidth + 1, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title());
        if (m_option.isRecommended)
            paintBadge(painter, QPoint(textLeft + titleWidth + 8, 12 + titleHeight / 2));
        if (m_option.descriptionKey) {
            painter.setFont(NerloFont::caption.font());
            painter.setPen(Theme::color(ColorToken::TextSecondary));
            // The description is wrapped in the same width heightForWidth measured, so it fits the
            // height this card asked for.
            painter.drawText(QRect(textLeft, 12 + titleHeight + 4, cardTextWidth(width()), height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, keepPhrasesTogether(description()));
        }
    }
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, QRectF(rect()), m_variant == RadioGroupVariant::card ? 10 : 6);
}

} // namespace Nerlo

#include "moc_RadioGroup.cpp"
