#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/HydrationLog.h"

#include <QString>
#include <optional>

namespace Nerlo {

// The texts of one entry of a day's list.
namespace TimelineTexts {

// The log's icon trimmed, or the droplet emoji when nothing is left.
QString icon(const HydrationLog& log);
// The log's drink name in the display language, trimmed, or the localised "custom" name when blank.
QString displayName(const HydrationLog& log);
QString amountText(const HydrationLog& log, UnitSystem unit);
// The counted amount, only when it differs from the amount drunk by more than half a millilitre.
std::optional<QString> countedHint(const HydrationLog& log, UnitSystem unit);
// "time, name, amount" and, when there is one, ", " and the counted hint.
QString accessibilityText(const HydrationLog& log, UnitSystem unit, const QString& timeText);
// Which of a list's entries are in view, for a reader that cannot see the list end: "Entries 3 to 4 of 14".
// `first` and `last` count from 1.
QString shownEntriesText(int first, int last, int count);
// Where one entry stands among a list's, told with the entry: "Entry 3 of 14". `position` counts from 1.
QString entryPositionText(int position, int count);

} // namespace TimelineTexts

// Today's caffeine against the daily limit, as the timeline's chip shows it.
struct CaffeineChipTexts {
    double totalMg = 0;
    int limitMg = 0;

    // The total to the nearest milligram (halves away from zero); 0 for a total that is no finite number.
    qint64 roundedTotal() const;
    // The hot-beverage sign, the rounded total and " mg".
    QString text() const;
    // Over when the total itself, not its rounded text, exceeds the limit.
    bool isOver() const;
    QString accessibilityLabel() const;
    QString help() const;
};

} // namespace Nerlo
