#pragma once

#include <QAbstractAnimation>
#include <QEasingCurve>

// How Nerlo's windows move: the curves every animation uses, and the one switch that turns motion off when
// the desktop asks for reduced motion.
namespace Nerlo::Motion {

// The ease-out curve, the cubic Bézier (0, 0, 0.58, 1).
QEasingCurve easeOut();
// The ease-in-out curve, the cubic Bézier (0.42, 0, 0.58, 1).
QEasingCurve easeInOut();

// Whether the desktop asks for reduced motion now (ReduceMotionSetting::shared()).
bool isReduced();

// Starts `animation`; while the desktop asks for reduced motion it runs to its end at once instead, so
// the same end values and the same finished signal arrive, only without the frames between.
void start(QAbstractAnimation& animation,
           QAbstractAnimation::DeletionPolicy policy = QAbstractAnimation::KeepWhenStopped);

} // namespace Nerlo::Motion
