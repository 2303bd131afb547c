#pragma once

#include <algorithm>

namespace Nerlo::IntervalGrid {

// Reminder intervals come on one grid: 45, 60, …, 180 minutes.
inline constexpr int lowest = 45;
inline constexpr int highest = 180;
inline constexpr int step = 15;
inline constexpr int stops = (highest - lowest) / step;

// The largest grid value not above `minutes`, after raising it to 45 and lowering it to 180.
constexpr int gridValue(int minutes) {
    const int clamped = std::clamp(minutes, lowest, highest);
    return clamped - (clamped - lowest) % step;
}

constexpr int minutesAt(int index) {
    return lowest + step * index;
}

constexpr int indexOf(int minutes) {
    return (gridValue(minutes) - lowest) / step;
}

} // namespace Nerlo::IntervalGrid
