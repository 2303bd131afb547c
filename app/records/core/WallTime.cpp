#include "WallTime.h"

namespace Nerlo {

namespace {

QDateTime wallClock(const QDateTime& instant, const QTimeZone& zone) {
    const QDateTime local = instant.toTimeZone(zone);
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

} // namespace

std::optional<QDateTime> firstInstantAtWallTime(QDate date, QTime time, const QTimeZone& zone) {
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return std::nullopt;
    // The wanted wall-clock reading, held as if it were UTC so readings compare as instants do.
    const QDateTime wanted(date, time, Qt::UTC);

    // Every offset the zone uses within a day either side: one of them turns the reading into an instant.
    QList<int> offsets{zone.offsetFromUtc(wanted.addDays(-1)), zone.offsetFromUtc(wanted),
                       zone.offsetFromUtc(wanted.addDays(1))};
    std::optional<QDateTime> earliest;
    for (int offset : offsets) {
        const QDateTime candidate = wanted.addSecs(-offset);
        if (wallClock(candidate, zone) != wanted)
            continue;
        if (!earliest || candidate < *earliest)
            earliest = candidate;
    }
    if (earliest)
        return earliest->toUTC();

    // Skipped by a change of offset: the first instant whose reading lies past the wanted one is the
    // change itself.
    const QTimeZone::OffsetDataList transitions =
        zone.transitions(wanted.addDays(-1).addSecs(-offsets.first()), wanted.addDays(1).addSecs(-offsets.last()));
    for (const QTimeZone::OffsetData& transition : transitions) {
        if (wallClock(transition.atUtc, zone) > wanted && wallClock(transition.atUtc.addSecs(-1), zone) < wanted)
            return transition.atUtc.toUTC();
    }
    return std::nullopt;
}

} // namespace Nerlo
