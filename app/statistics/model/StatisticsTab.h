#pragma once

#include <array>
#include <optional>

namespace Nerlo {

// The four ranges of the statistics page, in the order the tab bar shows them.
enum class StatisticsTab { today = 0, week = 1, month = 2, year = 3 };

inline constexpr std::array<StatisticsTab, 4> allStatisticsTabs{StatisticsTab::today, StatisticsTab::week,
                                                                StatisticsTab::month, StatisticsTab::year};

// The tab stored as `raw`; none for anything outside 0 to 3.
inline std::optional<StatisticsTab> statisticsTabFromRawValue(int raw) {
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return StatisticsTab(raw);
}

} // namespace Nerlo
