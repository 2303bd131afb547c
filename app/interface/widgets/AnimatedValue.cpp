/*
 * Wraps a QVariantAnimation so that a number's value, its target and its change signal live in one
 * object. animateTo starts the animation afresh from the present value, and setValue jumps. Every
 * new value from either path passes through take, so valueChanged fires only on a real change.
 */
#include "AnimatedValue.h"

#include "Motion.h"

namespace Nerlo {

AnimatedValue::AnimatedValue(qreal value, std::chrono::milliseconds duration, const QEasingCurve& curve,
                             QObject* parent)
    : QObject(parent), m_value(value), m_target(value) {
    m_animation.setDuration(int(duration.count()));
    m_animation.setEasingCurve(curve);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { take(v.toReal()); });
    connect(&m_animation, &QAbstractAnimation::finished, this, &AnimatedValue::finished);
}

void AnimatedValue::animateTo(qreal target) {
    // Starting again toward the same target would begin the curve anew and lengthen the glide.
    if (target == m_target && (isRunning() || m_value == target))
        return;
    m_animation.stop();
    m_target = target;
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    Motion::start(m_animation);
}

void AnimatedValue::setValue(qreal value) {
    m_animation.stop();
    m_target = value;
    take(value);
}

void AnimatedValue::take(qreal value) {
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}

} // namespace Nerlo

#include "moc_AnimatedValue.cpp"
