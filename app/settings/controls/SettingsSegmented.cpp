/*
 * Renders a segmented picker that keeps one value as its selection and shows it on a row of owned
 * segment buttons. The control lays out one SettingsSegmentButton per segment and paints the
 * rounded track behind them; each button paints its own thumb and text. A click runs choose(),
 * which stores the value through setSelection() and only then emits selectionChosen.
 * setSelection() from a model goes through the same showSelection() pass but emits nothing. Both
 * styles read looksStandard(), so the track and the thumb always agree on the look.
 */
#include "SettingsSegmented.h"

#include "app/interface/widgets/Painting.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace Nerlo {

namespace {
// A segment is 30 px tall, so with 2 px track padding on each side the whole control is 34 px
// tall.
constexpr int segmentHeight = 30;
constexpr int segmentPadding = 14;
constexpr int trackPadding = 2;

// The accent card is a card of the dark surface in the dark appearance, where the control looks as anywhere.
bool looksStandard(SettingsSegmented::Style style) {
    return style == SettingsSegmented::Style::standard || Theme::shared().appearance() == Appearance::dark;
}

QColor trackColour(SettingsSegmented::Style style) {
    // The standard look uses the muted surface; only the light on-accent look uses TextInverse
    // with 0.12 as the colour's second argument.
    return looksStandard(style) ? Theme::color(ColorToken::SurfaceMuted) : Theme::color(ColorToken::TextInverse, 0.12);
}
} // namespace

SettingsSegmentButton::SettingsSegmentButton(SettingsSegmented* owner, int index)
    : QAbstractButton(owner), m_owner(owner), m_index(index) {
    setCheckable(true);
    // The buttons share one parent, so auto-exclusivity makes them behave as one radio group.
    setAutoExclusive(true);
    // Tab focus only, so clicking a segment does not pull keyboard focus away from elsewhere.
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // `index` must be valid in the owner's segments; the owner's constructor only passes indices
    // from its own loop.
    setText(localizedString(owner->segments().at(index).title));
    // Qt reads '&' in a button's text as a mnemonic and drops it from the accessible name.
    setAccessibleName(text());
}

QSize SettingsSegmentButton::sizeHint() const {
    // Sized for the heavier face, so a segment keeps its width when it becomes selected.
    const QFontMetrics metrics(NerloFont::settingsControlEmphasis.font());
    // Example: a title 60 px wide in the emphasis face gives a hint of 60 + 2 × 14 = 88 by 30.
    return {metrics.horizontalAdvance(text()) + 2 * segmentPadding, segmentHeight};
}

void SettingsSegmentButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The title is stored as a key, so a language change re-reads it, and updateGeometry()
        // lets the layout resize the segment.
        setText(localizedString(m_owner->segments().at(m_index).title));
        setAccessibleName(text());
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

void SettingsSegmentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const bool standard = looksStandard(m_owner->style());
    const QRectF area(rect());
    if (selected) {
        // In the standard look the thumb gets a 12% black shadow one pixel lower before the
        // surface is filled over it.
        if (standard) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, int(0.12 * 255)));
            painter.drawPath(Painting::roundedRect(area.translated(0, 1), 6));
        }
        Painting::fillAndStrokeInside(painter, area, 6,
                                      Theme::color(standard ? ColorToken::Surface : ColorToken::TextInverse),
                                      Qt::transparent, 0);
    }
    ColorToken textColour = ColorToken::TextSecondary;
    // In the on-accent look the unselected text is TextInverse and the selected text is Accent on
    // the inverse-coloured thumb.
    if (standard)
        textColour = selected ? ColorToken::TextPrimary : ColorToken::TextSecondary;
    else
        textColour = selected ? ColorToken::Accent : ColorToken::TextInverse;
    painter.setPen(Theme::color(textColour));
    painter.setFont((selected ? NerloFont::settingsControlEmphasis : NerloFont::settingsControl).font());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, area, 6);
}

SettingsSegmented::SettingsSegmented(QList<Segment> segments, Style style, QWidget* parent)
    : QWidget(parent), m_segments(std::move(segments)), m_style(style) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(trackPadding, trackPadding, trackPadding, trackPadding);
    layout->setSpacing(0);
    for (int i = 0; i < m_segments.size(); ++i) {
        auto* button = new SettingsSegmentButton(this, i);
        // `i` is captured by value, so each button chooses its own segment; an already selected
        // segment chooses again and emits again.
        connect(button, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    // Checks the buttons against the initial selection, a default-constructed QVariant, until a
    // model calls setSelection().
    showSelection();
}

int SettingsSegmented::selectedIndex() const {
    // A linear search that returns the first segment whose value equals the selection.
    for (int i = 0; i < m_segments.size(); ++i) {
        if (m_segments[i].value == m_selection)
            return i;
    }
    return -1;
}

void SettingsSegmented::setSelection(const QVariant& value) {
    m_selection = value;
    showSelection();
}

void SettingsSegmented::choose(int index) {
    // The buttons already show the new value when listeners of selectionChosen run.
    setSelection(m_segments.at(index).value);
    Q_EMIT selectionChosen(m_segments.at(index).value);
}

void SettingsSegmented::showSelection() {
    const int selected = selectedIndex();
    for (SettingsSegmentButton* button : std::as_const(m_buttons)) {
        // An exclusive group refuses to leave every button unchecked, and a value may match none.
        button->setAutoExclusive(false);
        button->setChecked(button->index() == selected);
        button->setAutoExclusive(true);
        // Each button repaints, because its thumb and text colours depend on its checked state.
        button->update();
    }
}

void SettingsSegmented::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColour(m_style));
    // The track's radius of 8 minus the 2 px padding matches the thumb's radius of 6, so the thumb
    // sits concentric in the track.
    painter.drawPath(Painting::roundedRect(QRectF(rect()), 8));
}

} // namespace Nerlo

#include "moc_SettingsSegmented.cpp"
