#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QUuid>
#include <optional>

namespace Nerlo {

// One logical day of the widget's week.
struct WidgetDay {
    QDateTime date;              // an instant inside the logical day; its calendar date is the day's date
    std::optional<double> ratio; // absent for a past day that was never sealed
    bool goalHit = false;
    bool isToday = false;

    bool operator==(const WidgetDay&) const = default;

    QJsonObject toJson() const;
    static WidgetDay fromJson(const QJsonObject& object);
};

// A drink pinned to quick add, as the widget shows it.
struct WidgetPreset {
    QUuid id;
    QString name; // already in the application's language
    QString icon;
    double volumeMl = 0;
    double hydrationCoefficient = 0;
    std::optional<double> caffeineMgPer100Ml;

    bool operator==(const WidgetPreset&) const = default;

    QJsonObject toJson() const;
    static WidgetPreset fromJson(const QJsonObject& object);
};

// What the application tells the widget: "widget-snapshot.json" at the root of the shared container,
// rewritten whole by the application and only read by the widget and the quick-add intent.
struct WidgetSnapshot {
    static constexpr QLatin1String fileName{"widget-snapshot.json"};
    // No snapshot the application writes comes near this; a larger file is not read at all.
    static constexpr qint64 maxFileSize = 1024 * 1024;
    // The widget turns the amounts into percentages and bar heights, and any program of the user can write
    // the file, so a reader keeps only amounts a day of drinking can reach: a total or a goal up to a
    // thousand litres, a goal of none (0) or at least a millilitre, ratios of the two; a pinned drink within
    // the bounds of a parked one (PendingDrinkLog), which its quick add becomes.
    static constexpr double maxAmountMl = 1'000'000;
    static constexpr double minGoalMl = 1;
    // The other counts are held as tightly: an hour of the day, a streak no longer than a century, a week
    // of days (and of ratios), and no more pinned drinks than there can be drinks.
    static constexpr int maxDayStartHour = 23;
    static constexpr int maxStreakDays = 36'525;
    static constexpr qsizetype maxWeekDays = 7;
    static constexpr qsizetype maxPinnedPresets = 8;
    // A drink every nine seconds, all day long.
    static constexpr qsizetype maxStoredPendingIds = 10'000;

    double todayTotalMl = 0;
    double goalMl = 0;
    QString totalDisplay;
    QString goalDisplay;
    QList<double> last7DaysRatios;
    QDateTime validUntil; // the end of the logical day the snapshot describes
    QDateTime updatedAt;
    std::optional<QString> unitSystemRaw;
    std::optional<int> dayStartHour;
    std::optional<QList<WidgetDay>> week;
    std::optional<int> streakDays;
    std::optional<QList<WidgetPreset>> pinnedPresets;
    // The drinks the widget parked that the application has stored into this snapshot's day, deleted since
    // or not, by id: the total holds each of them that is still live, so the widget adds every other drink
    // parked for the day. Written also while a drain of parked drinks is under way, a snapshot may be newer
    // than drinks it does not hold. On a day with more than maxStoredPendingIds such drinks it names the ones
    // stored last, whose files may still be parked; an older one's file is gone. Absent in the snapshot of an
    // earlier build, which counted every drink parked before it was written.
    std::optional<QList<QUuid>> storedPendingIds;

    bool operator==(const WidgetSnapshot&) const = default;

    // Whether writing this snapshot over `lastWritten` can be skipped: everything but updatedAt and
    // last7DaysRatios equal (the stored parked drinks too, which the drain waits for), and never when nothing was
    // written yet. A day of the week is compared by its logical day, not its instant: the instant carries the time of
    // the build, so an exact comparison would never skip.
    bool hasSameContent(const std::optional<WidgetSnapshot>& lastWritten) const;

    // Throws Failure for a number that is not finite or a date that is not valid.
    QJsonObject toJson() const;
    QByteArray encode() const;
    // Throws DecodingFailure, also for amounts outside the bounds above.
    static WidgetSnapshot fromJson(const QJsonObject& object);
    static WidgetSnapshot decode(const QByteArray& data);

    // Reads the file anew from the shared container. Nothing when there is no container or no readable
    // file (silently) or when it does not decode (one error line). Any thread.
    static std::optional<WidgetSnapshot> load();
};

} // namespace Nerlo
