/*
 * Edits a reminder interval on the grid from IntervalGrid. IntervalSliderTrack is a QSlider whose
 * value is a stop index from 0 to `stops`, and it draws and hit-tests those stops with its own
 * geometry. IntervalSlider wraps the track with a title, the chosen minutes and both ends of the
 * grid. Index and minutes meet only through minutesAt and indexOf, so every value shown, reported
 * or spoken is a grid value. User moves arrive as valueChanged and leave as minutesEdited, while
 * stored values come in through setMinutes with signals blocked.
 */
#include "IntervalSlider.h"

#include "app/interface/widgets/FocusedWheel.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/settings/models/IntervalGrid.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace Nerlo {

namespace {

using IntervalGrid::minutesAt;
using IntervalGrid::stops;
constexpr int knobDiameter = 20;
constexpr int trackHeight = 4;
constexpr int trackControlHeight = 28;

// QSlider tells assistive technology its raw stop number; the interval reads as its minutes text instead,
// and setting a value from there snaps to the grid like a drag does.
class IntervalAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit IntervalAccessible(IntervalSliderTrack* track) : QAccessibleWidget(track, QAccessible::Slider) {}
    IntervalSliderTrack* track() const { return static_cast<IntervalSliderTrack*>(widget()); }

    // Only the Value text is replaced: the stop index becomes minutes, formatted as the visible
    // label is. Name and the other texts come from the widget as usual.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return IntervalSlider::minutesText(minutesAt(track()->value()));
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return minutesAt(track()->value()); }
    void setCurrentValue(const QVariant& value) override {
        // The same path as a key press: valueChanged reaches the owner, which reports the new minutes.
        track()->setValue(IntervalGrid::indexOf(value.toInt()));
    }
    QVariant maximumValue() const override { return IntervalGrid::highest; }
    QVariant minimumValue() const override { return IntervalGrid::lowest; }
    QVariant minimumStepSize() const override { return IntervalGrid::step; }
};

// Answers only for interval tracks. Returning null for any other object leaves Qt to its other
// factories and its default interfaces.
QAccessibleInterface* intervalAccessibleFactory(const QString&, QObject* object) {
    if (auto* track = qobject_cast<IntervalSliderTrack*>(object))
        return new IntervalAccessible(track);
    return nullptr;
}

} // namespace

IntervalSliderTrack::IntervalSliderTrack(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // The function-local static runs the install once per process, however many tracks are made or
    // pages rebuilt.
    static const bool installed = [] {
        QAccessible::installFactory(&intervalAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setRange(0, stops);
    setSingleStep(1);
    setPageStep(1);
    // Tracking makes valueChanged fire on each stop crossed during a drag, so the label and the
    // owner follow the knob live.
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    FocusedWheel::install(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Painting::usePointingHand(this);
}

QSize IntervalSliderTrack::sizeHint() const {
    return {240, trackControlHeight};
}

QSize IntervalSliderTrack::minimumSizeHint() const {
    return {120, trackControlHeight};
}

// Stops are spread evenly between two insets of half a knob plus 2 px, so the knob never overhangs
// the edge. At 240 px wide the inset is 12 and the usable run 216, so stop 0 sits at x 12 and stop
// `stops` at x 228. The run is held at 1 or more, so a collapsed widget never divides by zero.
QPointF IntervalSliderTrack::knobCentre(int index) const {
    const qreal inset = knobDiameter / 2.0 + 2;
    const qreal usable = std::max<qreal>(1, width() - 2 * inset);
    return {inset + usable * index / stops, height() / 2.0};
}

// Inverts knobCentre, then rounds to the nearest stop and clamps. At 240 px wide, x 120 gives
// lround(108 / 216 × stops), the middle stop. A press at x 5 gives a negative result, clamped to
// 0.
int IntervalSliderTrack::indexAt(int x) const {
    const qreal inset = knobDiameter / 2.0 + 2;
    const qreal usable = std::max<qreal>(1, width() - 2 * inset);
    return std::clamp(int(std::lround((x - inset) / usable * stops)), 0, stops);
}

void IntervalSliderTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF first = knobCentre(0);
    const QPointF last = knobCentre(stops);
    const QPointF knob = knobCentre(value());
    const qreal y = height() / 2.0 - trackHeight / 2.0;
    const bool enabled = isEnabled();

    // The whole run between the first and last stop centres is drawn in the muted outline colour.
    // The part up to the knob goes over it in the accent colour, or in the plain outline colour
    // while disabled.
    painter.fillPath(Painting::roundedRect(QRectF(first.x(), y, last.x() - first.x(), trackHeight), trackHeight / 2.0),
                     Theme::color(ColorToken::OutlineVariant));
    painter.fillPath(Painting::roundedRect(QRectF(first.x(), y, knob.x() - first.x(), trackHeight), trackHeight / 2.0),
                     enabled ? Theme::color(ColorToken::Accent) : Theme::color(ColorToken::Outline));

    const QRectF knobRect(knob.x() - knobDiameter / 2.0, knob.y() - knobDiameter / 2.0, knobDiameter, knobDiameter);
    painter.setPen(Qt::NoPen);
    // A faint copy of the knob 1 px lower is painted first as its shadow, then the white outlined
    // knob on top.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(knobRect.translated(0, 1));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Theme::color(ColorToken::OutlineVariant), 1));
    painter.drawEllipse(knobRect);
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, knobRect, knobDiameter / 2.0);
}

// Only the left button starts a drag; other buttons are ignored so they pass to the parent. The
// press jumps straight to the stop under the pointer, and setSliderDown keeps QSlider's pressed
// state in step with the drag.
void IntervalSliderTrack::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    setSliderDown(true);
    setValue(indexAt(int(event->position().x())));
    event->accept();
}

// Moves count only after a left press on this track, and the value changes only when the pointer
// enters another stop's range.
void IntervalSliderTrack::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        event->ignore();
        return;
    }
    setValue(indexAt(int(event->position().x())));
    event->accept();
}

void IntervalSliderTrack::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    setSliderDown(false);
    event->accept();
}

IntervalSlider::IntervalSlider(QWidget* parent)
    : QWidget(parent), m_title(new TokenLabel(NerloFont{14, QFont::Normal}, ColorToken::TextPrimary, this)),
      m_value(new TokenLabel(NerloFont{14, QFont::DemiBold}, ColorToken::TextPrimary, this)),
      m_track(new IntervalSliderTrack(this)),
      m_lowest(new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, this)),
      m_highest(new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, this)) {
    m_track->setObjectName(QStringLiteral("settings.reminders.interval"));
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_highest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_value);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addWidget(m_lowest);
    footer->addStretch();
    footer->addWidget(m_highest);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(m_track);
    column->addLayout(footer);

    {
        // The initial stop is set with signals blocked and before the connection below, so
        // building the widget never reports minutesEdited. 90 minutes shows until setMinutes gives
        // the stored value.
        const QSignalBlocker quiet(m_track);
        m_track->setValue(IntervalGrid::indexOf(90));
    }
    // Each index change from a key, drag, wheel or assistive tool refreshes the label and reports
    // the grid minutes.
    connect(m_track, &QSlider::valueChanged, this, [this](int index) {
        showValue();
        Q_EMIT minutesEdited(minutesAt(index));
    });
    retranslate();
}

QString IntervalSlider::minutesText(int minutes) {
    // The count goes both to the lookup and to arg, which fills the looked-up text's placeholder.
    return localizedString(QStringLiteral("settings.reminders.minutes_format %lld"), minutes).arg(minutes);
}

int IntervalSlider::minutes() const {
    return minutesAt(m_track->value());
}

// Blocking the track keeps a stored value from being echoed as an edit. An off-grid value shows as
// whatever indexOf maps it to. showValue runs by hand because the valueChanged handler is
// silenced.
void IntervalSlider::setMinutes(int minutes) {
    const QSignalBlocker quiet(m_track);
    m_track->setValue(IntervalGrid::indexOf(minutes));
    showValue();
}

QString IntervalSlider::valueText() const {
    return m_value->text();
}

// Assistive technology is told the new value in minutes, the same unit IntervalAccessible reports.
void IntervalSlider::showValue() {
    m_value->setText(minutesText(minutes()));
    QAccessibleValueChangeEvent event(m_track, minutes());
    QAccessible::updateAccessibility(&event);
}

// Runs at construction and on each language change. It ends in showValue so the value label takes
// the new language too.
void IntervalSlider::retranslate() {
    m_title->setText(localizedString(QStringLiteral("settings.reminders.every_label")));
    m_lowest->setText(minutesText(IntervalGrid::lowest));
    m_highest->setText(minutesText(IntervalGrid::highest));
    m_track->setAccessibleName(localizedString(QStringLiteral("settings.reminders.interval_label")));
    showValue();
}

void IntervalSlider::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_IntervalSlider.cpp"
