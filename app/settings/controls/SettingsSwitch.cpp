/*
 * Draws a toggle switch whose knob position m_knob, from 0 to 1, drives both the track colour and
 * the knob's place. Checked state comes in through checkStateSet() from a model or
 * nextCheckState() from the user; both call slideTo(), which animates m_knob while the switch is
 * visible and jumps while it is hidden. Painting reads only m_knob and the enabled state, so
 * mid-slide frames blend the off and on colours.
 */
#include "SettingsSwitch.h"

#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/Painting.h"

#include <QPainter>
#include <QVariantAnimation>

namespace Nerlo {

namespace {
constexpr QSizeF trackSize{44, 26};
constexpr qreal knobInset = 2;
// Room for the focus ring around the capsule.
constexpr int ringMargin = 2;
} // namespace

SettingsSwitch::SettingsSwitch(QWidget* parent) : QAbstractButton(parent), m_animation(new QVariantAnimation(this)) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(Motion::easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_knob = value.toReal();
        update();
    });
}

QSize SettingsSwitch::sizeHint() const {
    // 44 × 26 plus 2 px ring room on each side gives a 48 × 30 hint.
    return (trackSize + QSizeF(2 * ringMargin, 2 * ringMargin)).toSize();
}

QRectF SettingsSwitch::trackRect() const {
    const QRectF area(rect());
    return {area.center().x() - trackSize.width() / 2, area.center().y() - trackSize.height() / 2, trackSize.width(),
            trackSize.height()};
}

bool SettingsSwitch::hitButton(const QPoint& position) const {
    // Only points inside the capsule press it; the half-pixel offset tests the centre of the
    // clicked pixel.
    return Painting::roundedRect(trackRect(), trackSize.height() / 2).contains(QPointF(position) + QPointF(0.5, 0.5));
}

// A model's setChecked (signals blocked or not) arrives here...
void SettingsSwitch::checkStateSet() {
    slideTo(isChecked() ? 1 : 0);
}

// ...and a click or Space here, where Qt skips checkStateSet.
void SettingsSwitch::nextCheckState() {
    // The base class flips the check state first, so isChecked() already holds the new value.
    QAbstractButton::nextCheckState();
    slideTo(isChecked() ? 1 : 0);
}

void SettingsSwitch::slideTo(qreal target) {
    // Stopping first lets a quick second toggle start from wherever the knob stands mid-slide.
    m_animation->stop();
    // A hidden switch has nothing to animate, so the knob jumps to its end and is repainted.
    if (!isVisible()) {
        m_knob = target;
        update();
        return;
    }
    m_animation->setStartValue(m_knob);
    m_animation->setEndValue(target);
    Motion::start(*m_animation);
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    QColor trackColour = Painting::mix(Theme::color(ColorToken::Outline), Theme::color(ColorToken::Accent), m_knob);
    // A disabled switch halves the track's opacity.
    if (!isEnabled())
        trackColour.setAlphaF(trackColour.alphaF() * 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColour);
    painter.drawPath(Painting::roundedRect(track, radius));

    const qreal diameter = track.height() - 2 * knobInset;
    // Worked numbers: diameter 26 − 4 = 22, travel 44 − 4 − 22 = 18, so the knob's left edge moves
    // from 2 to 20 px into the track.
    const qreal travel = track.width() - 2 * knobInset - diameter;
    const QRectF knob(track.left() + knobInset + travel * m_knob, track.top() + knobInset, diameter, diameter);
    painter.setBrush(QColor(0, 0, 0, int(0.25 * 255)));
    // A 25% black disc one pixel lower and half a pixel larger gives the knob its shadow.
    painter.drawEllipse(knob.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setBrush(Painting::mix(Qt::white, Theme::color(ColorToken::TextInverse), m_knob));
    painter.drawEllipse(knob);

    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, track.adjusted(-ringMargin, -ringMargin, ringMargin, ringMargin),
                                 radius + ringMargin);
}

} // namespace Nerlo

#include "moc_SettingsSwitch.cpp"
