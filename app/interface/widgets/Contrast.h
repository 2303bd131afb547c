#pragma once

#include "Appearance.h"

#include <QColor>

// How well text stands out from what it is drawn on, by the WCAG 2 measure.
namespace Nerlo::Contrast {

// Body text reads at this ratio or better; text of 24 px, or bold from 19 px, at the large one.
inline constexpr double bodyText = 4.5;
inline constexpr double largeText = 3.0;

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
double ratio(const QColor& a, const QColor& b);

// `over`, with its alpha, laid on the opaque `under`: the colour a tinted fill shows on its ground.
QColor composed(const QColor& over, const QColor& under);

} // namespace Nerlo::Contrast
