#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>
#include <chrono>

namespace Nerlo {

// A number that glides to each new target over a set time on a set curve, or jumps there while the desktop
// asks for reduced motion. Widgets read value() when they paint.
class AnimatedValue final : public QObject {
    Q_OBJECT

public:
    AnimatedValue(qreal value, std::chrono::milliseconds duration, const QEasingCurve& curve,
                  QObject* parent = nullptr);

    qreal value() const { return m_value; }
    // Where it rests, or heads for while it glides.
    qreal target() const { return m_target; }
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Glides from where it is now; a target it already rests at or heads for changes nothing.
    void animateTo(qreal target);
    // Stops any glide and rests at `value` at once.
    void setValue(qreal value);

Q_SIGNALS:
    void valueChanged(qreal value);
    // A glide reached its target (at once under reduced motion).
    void finished();

private:
    void take(qreal value);

    qreal m_value;
    qreal m_target;
    QVariantAnimation m_animation;
};

} // namespace Nerlo
