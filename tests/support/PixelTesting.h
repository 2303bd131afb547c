#pragma once

#include <QColor>
#include <QImage>
#include <cstdlib>

namespace Nerlo::Testing {

// How many pixels of `image` are within a small distance of `colour`: whether a ring, a mark or a tint of that
// colour was drawn.
inline int pixelsNear(const QImage& image, const QColor& colour) {
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = rgb.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                24)
                ++count;
        }
    }
    return count;
}

} // namespace Nerlo::Testing
