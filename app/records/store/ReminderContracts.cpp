/*
 * Picks the latest of a list of instants; an empty list yields nothing.
 */
#include "ReminderContracts.h"

#include <algorithm>

namespace Nerlo {

std::optional<QDateTime> latestDate(const QList<QDateTime>& instants) {
    if (instants.isEmpty())
        return std::nullopt;
    return *std::max_element(instants.begin(), instants.end());
}

} // namespace Nerlo
