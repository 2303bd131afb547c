/*
 * Draws expanding, fading accent rings on rippleStart pulses from the shared coordinator. Each
 * pulse appends a Ripple with a fresh id and starts an animation of its own, which updates that
 * ripple's scale and opacity by id and removes it when it finishes. paintEvent draws every live
 * ripple around a point centred across at m_anchorY, so several rings can overlap.
 */
#include "RippleEffect.h"

#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/PopoverStyle.h"

#include <QPainter>
#include <QVariantAnimation>

namespace Nerlo {

namespace {

constexpr qreal ringSide = 240;
constexpr int lifeMs = 500;

} // namespace

RippleEffect::RippleEffect(qreal anchorY, QWidget* parent) : QWidget(parent), m_anchorY(anchorY) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(&HapticAndAnimationCoordinator::shared(), &HapticAndAnimationCoordinator::pulse, this,
            &RippleEffect::pulse);
}

void RippleEffect::pulse(UIPulseEvent event) {
    // Under reduced motion a pulse spawns nothing; a direct spawnRipple call still does.
    if (event == UIPulseEvent::rippleStart && !Motion::isReduced())
        spawnRipple();
}

void RippleEffect::spawnRipple() {
    // The id ties the animation's callbacks to their own entry, since positions in the list shift
    // as older ripples are removed.
    const QUuid id = QUuid::createUuid();
    m_ripples.append(Ripple{id});
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(lifeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(Motion::easeOut());
    connect(animation, &QVariantAnimation::valueChanged, this, [this, id](const QVariant& value) {
        const qreal t = value.toReal();
        for (Ripple& ripple : m_ripples) {
            if (ripple.id == id) {
                // For an eased t of 0.5 the ring is 0.55 × 240 = 132 px across at opacity 0.3.
                ripple.scale = 0.1 + 0.9 * t;
                ripple.opacity = 0.6 * (1 - t);
            }
        }
        update();
    });
    connect(animation, &QAbstractAnimation::finished, this, [this, id] {
        m_ripples.removeIf([id](const Ripple& ripple) { return ripple.id == id; });
        update();
    });
    // The animation deletes itself after finished has removed its ripple.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RippleEffect::paintEvent(QPaintEvent*) {
    // With no ripples no painter is made at all.
    if (m_ripples.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, m_anchorY);
    for (const Ripple& ripple : m_ripples) {
        const qreal side = ringSide * ripple.scale;
        painter.setOpacity(ripple.opacity);
        // The pen widens with the ring, from 0.2 px at the start to 2 px at full size.
        painter.setPen(QPen(PopoverStyle::color(PopoverStyle::Color::accent), 2 * ripple.scale, Qt::SolidLine,
                            Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, side / 2, side / 2);
    }
}

} // namespace Nerlo

#include "moc_RippleEffect.cpp"
