#pragma once

#include "DrinkPreset.h"
#include "HydrationLog.h"
#include "LogSource.h"
#include "app/records/core/DayKey.h"
#include "app/records/core/StoredEnum.h"
#include "app/records/core/UnitSystem.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QUuid>
#include <optional>

namespace Nerlo {

// How due reminders are delivered. Only the exact stored text "silent" silences them.
enum class ReminderMode { notification, silent };

template <> struct StoredNames<ReminderMode> {
    static constexpr StoredCaseTable<ReminderMode, 2> cases{{
        {ReminderMode::notification, "notification"},
        {ReminderMode::silent, "silent"},
    }};
};

// Today as one reminder decision sees it.
struct ReminderSnapshot {
    double totalMl = 0;
    double goalMl = 0; // 0 without a profile
    std::optional<QDateTime> lastLogAt;
    int dayStartHour = DayKey::defaultDayStartHour;
    QString currentDayKey;
    UnitSystem unitSystem = UnitSystem::ml;

    bool operator==(const ReminderSnapshot&) const = default;
};

// The ways to put reminders off. The stored text is what the log lines show.
enum class SnoozeDuration { min30, hour1, today };

template <> struct StoredNames<SnoozeDuration> {
    static constexpr StoredCaseTable<SnoozeDuration, 3> cases{{
        {SnoozeDuration::min30, "min30"},
        {SnoozeDuration::hour1, "hour1"},
        {SnoozeDuration::today, "today"},
    }};
};

// The drink a reminder's log button records: a preset, or the plain glass when presetId is absent.
struct ReminderLogAction {
    QString title;
    std::optional<QUuid> presetId;
    double amountMl = 0;

    bool operator==(const ReminderLogAction&) const = default;
};

// The latest of the instants, nothing for none.
std::optional<QDateTime> latestDate(const QList<QDateTime>& instants);

// What the reminder engine needs from the notification service.
class ReminderNotificationScheduling {
public:
    virtual ~ReminderNotificationScheduling() = default;

    // Posts one reminder; finishes once the notification server has answered, whatever the answer.
    virtual QFuture<void> scheduleReminder(const QString& title, const QString& body,
                                           const ReminderLogAction& logAction) = 0;
    virtual void removeAllPending() = 0;
    virtual void removeAllDelivered() = 0;
};

// Where the notification service sends a reminder's actions.
class NotificationActionRouting {
public:
    virtual ~NotificationActionRouting() = default;

    virtual QFuture<void> logFromNotification(std::optional<QUuid> presetId, std::optional<double> amountMl) = 0;
    virtual QFuture<void> snooze30() = 0;
    virtual QFuture<void> snooze1h() = 0;
    virtual QFuture<void> muteToday() = 0;
};

class ReminderSnapshotProviding {
public:
    virtual ~ReminderSnapshotProviding() = default;

    // Never fails.
    virtual QFuture<ReminderSnapshot> snapshot() = 0;
};

class ReminderHydrationLogging {
public:
    virtual ~ReminderHydrationLogging() = default;

    // Stores a new log at the current moment and gives it back; the future fails with the repository's
    // failure.
    virtual QFuture<HydrationLog> addLog(const std::optional<DrinkPreset>& preset, LogSource source,
                                         double amountMl) = 0;
};

class ReminderDrinkProviding {
public:
    virtual ~ReminderDrinkProviding() = default;

    // The drink reminders offer: the first preset pinned to quick add, or nothing.
    virtual QFuture<std::optional<DrinkPreset>> preferredPreset() = 0;
    virtual QFuture<std::optional<DrinkPreset>> preset(const QUuid& id) = 0;
};

} // namespace Nerlo
