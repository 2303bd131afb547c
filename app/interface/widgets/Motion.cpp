/*
 * Builds the shared easing curves, each from a single cubic Bézier segment, and starts animations,
 * jumping straight to their end while the reduced-motion setting is on.
 */
#include "Motion.h"

#include "ReduceMotionSetting.h"

#include <QPointF>

namespace Nerlo::Motion {

QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

bool isReduced() {
    return ReduceMotionSetting::shared().reduceMotion();
}

void start(QAbstractAnimation& animation, QAbstractAnimation::DeletionPolicy policy) {
    const int total = animation.totalDuration();
    // A negative total duration means the animation loops without end, so there is no end to jump
    // to, and it runs normally even under reduced motion.
    if (!isReduced() || total < 0) {
        animation.start(policy);
        return;
    }
    // Reaching the end stops the animation, which then finishes (and goes, when it deletes itself).
    animation.start(policy);
    animation.setCurrentTime(total);
}

} // namespace Nerlo::Motion
