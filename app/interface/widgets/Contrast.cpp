/*
 * Computes the WCAG 2 contrast ratio from relative luminance, and flattens a translucent colour
 * onto an opaque ground so the ratio can be taken.
 */
#include "Contrast.h"

#include <cmath>

namespace Nerlo::Contrast {

namespace {

double luminance(const QColor& colour) {
    // Undoes the sRGB transfer curve, turning each 0–1 channel into linear light.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 added to both sides bounds the ratio: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composed(const QColor& over, const QColor& under) {
    const double a = over.alphaF();
    // Plain alpha blending: with alpha 0.25, a channel of 1 over 0 becomes 0.25. The result is
    // opaque.
    const auto channel = [a](double top, double bottom) { return float(top * a + bottom * (1 - a)); };
    return QColor::fromRgbF(channel(over.redF(), under.redF()), channel(over.greenF(), under.greenF()),
                            channel(over.blueF(), under.blueF()));
}

} // namespace Nerlo::Contrast
