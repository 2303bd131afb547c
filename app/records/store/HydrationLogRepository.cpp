#include "HydrationLogRepository.h"

#include "GoalCalculatorService.h"
#include "StoreRows.h"
#include "UserProfileRepository.h"
#include "app/records/core/DayKey.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Logging.h"

#include <QSet>
#include <algorithm>
#include <any>
#include <cmath>

namespace Nerlo {

namespace {

constexpr const char* category = "HydrationLogRepository";
constexpr qint64 undoWindowMs = 30'000;

HydrationLogFailure failure(HydrationLogError code) {
    switch (code) {
    case HydrationLogError::notFound:
        return HydrationLogFailure(code, QStringLiteral("notFound"));
    case HydrationLogError::profileMissing:
        return HydrationLogFailure(code, QStringLiteral("profileMissing"));
    case HydrationLogError::invalidTimestamp:
        return HydrationLogFailure(code, QStringLiteral("invalidTimestamp"));
    case HydrationLogError::invalidAmount:
        break;
    }
    return HydrationLogFailure(code, QStringLiteral("invalidAmount"));
}

// Amounts reach the repository from files other processes write, so a NaN or an infinity must never get
// into a total.
void requireValidAmount(double amountMl) {
    if (!std::isfinite(amountMl) || amountMl < 0)
        throw failure(HydrationLogError::invalidAmount);
}

// Times reach the repository from files too; an invalid one would be filed under no real day.
void requireValidTimestamp(const QDateTime& timestamp) {
    if (!timestamp.isValid())
        throw failure(HydrationLogError::invalidTimestamp);
}

UserProfile requireProfile(StoreConnection& connection) {
    auto profile = CDUserProfile::fetchFirst(connection);
    if (!profile)
        throw failure(HydrationLogError::profileMissing);
    return *profile;
}

double caffeineFor(const DrinkPreset& preset, double amountMl) {
    return preset.effectiveCaffeineMgPer100Ml() * amountMl / 100;
}

// Brings the summaries of the given days that are already over in line with their live logs, inside the
// writer's transaction, so the change and the correction are saved together or not at all. Today and
// later days are left to the day boundary. Returns the number of days corrected.
int resealEarlierDays(StoreContext& context, const std::optional<UserProfile>& profile, const QSet<QString>& keys,
                      const QDateTime& now) {
    // Without a profile there is no goal to seal against; the summaries stay as they are.
    if (!profile)
        return 0;
    const QString today = DayKey::dayKey(now, profile->dayStartHour);
    int resealed = 0;
    for (const QString& key : keys) {
        if (!(key < today))
            continue;
        const double totalMl = CDHydrationLog::dayTotal(context, key);
        if (auto summary = CDDailySummary::fetch(context, key)) {
            summary->totalMl = totalMl;
            summary->goalHit = DailySummary::isGoalHit(totalMl, summary->goalMl);
            CDDailySummary::apply(context, *summary);
        } else {
            const double goalMl = GoalCalculatorService::effectiveGoal(profile);
            CDDailySummary::apply(context, DailySummary{
                                               .id = QUuid::createUuid(),
                                               .dayKey = key,
                                               .totalMl = totalMl,
                                               .goalMl = goalMl,
                                               .goalHit = DailySummary::isGoalHit(totalMl, goalMl),
                                               .createdAt = now,
                                           });
        }
        ++resealed;
    }
    return resealed;
}

// What an add's save wrote, told to today's feed: the one new live log, as a read of the store returns it.
struct AddedLog {
    HydrationLog log;
};

// The log as the store returns it, where that is sure: a zero comes back without its sign, and a text
// that is not valid UTF-16 would come back changed, so for such a log nothing is told.
std::any asStored(HydrationLog log) {
    if (!QStringView(log.presetSnapshotIcon).isValidUtf16() || !QStringView(log.presetSnapshotName).isValidUtf16())
        return {};
    for (double* value : {&log.amountMl, &log.adjustedMl, &log.caffeineMg}) {
        if (*value == 0)
            *value = 0;
    }
    return AddedLog{std::move(log)};
}

void logResealed(int count) {
    if (count > 0)
        qCInfo(Logger::persistence, "Resealed %ld earlier day(s) after an edit", long(count));
}

} // namespace

HydrationLogRepository::HydrationLogRepository(PersistenceController& persistence, const Clock& clock, QObject* parent)
    : QObject(parent), m_persistence(persistence), m_clock(clock) {
    m_todayLogs = std::make_unique<StoreFeed<QList<HydrationLog>>>(persistence, [this](StoreConnection& connection) {
        m_todayLogsKey = todayKeyOn(connection);
        return CDHydrationLog::fetch(connection, m_todayLogsKey, false);
    });
    // A drink added to the day the list shows, while that is still today, goes in without reading the day
    // again: the store lists a day's logs newest first, and among logs of the same time the one stored
    // last first.
    m_todayLogs->applySavesWith([this](QList<HydrationLog>& logs, const std::any& change) {
        const auto* added = std::any_cast<AddedLog>(&change);
        if (!added || added->log.assignedDayKey != m_todayLogsKey || todayKey() != m_todayLogsKey)
            return false;
        const auto place = std::find_if(logs.cbegin(), logs.cend(), [added](const HydrationLog& log) {
            return log.timestamp <= added->log.timestamp;
        });
        logs.insert(place, added->log);
        return true;
    });
}

HydrationLogRepository::~HydrationLogRepository() = default;

QFuture<HydrationLog> HydrationLogRepository::addLog(const std::optional<DrinkPreset>& preset, LogSource source,
                                                     double amountMl) {
    return insertLog(preset, source, amountMl, m_clock.now(), QUuid::createUuid(), false);
}

QFuture<HydrationLog> HydrationLogRepository::addLog(const std::optional<DrinkPreset>& preset, LogSource source,
                                                     double amountMl, const QDateTime& timestamp) {
    return insertLog(preset, source, amountMl, timestamp, QUuid::createUuid(), false);
}

QFuture<HydrationLog> HydrationLogRepository::addLog(const std::optional<DrinkPreset>& preset, LogSource source,
                                                     double amountMl, const QDateTime& timestamp, const QUuid& id) {
    return insertLog(preset, source, amountMl, timestamp, id, true);
}

// An add is the one write made at every click, so it does no more than it needs: a fresh id cannot be
// stored already, the day-start hour is the published profile's once there is one, and the profile's goal
// is read only for a drink that lands on a day already over.
QFuture<HydrationLog> HydrationLogRepository::insertLog(const std::optional<DrinkPreset>& preset, LogSource source,
                                                        double amountMl, const QDateTime& timestamp, const QUuid& id,
                                                        bool handedOver) {
    const Clock* clock = &m_clock;
    const std::optional<int> publishedDayStartHour = m_publishedDayStartHour;
    return m_persistence.performBackground(category, [=](StoreContext& context) {
        if (handedOver) {
            if (auto stored = CDHydrationLog::fetch(context, id))
                return *stored;
        }
        requireValidAmount(amountMl);
        requireValidTimestamp(timestamp);
        const int dayStartHour = publishedDayStartHour ? *publishedDayStartHour : requireProfile(context).dayStartHour;
        const QString dayKey = DayKey::dayKey(timestamp, dayStartHour);
        const HydrationLog log{
            .id = id,
            .timestamp = timestamp.toUTC(),
            .amountMl = amountMl,
            .adjustedMl = (preset ? preset->hydrationCoefficient : 1.0) * amountMl,
            .presetSnapshotIcon = preset ? preset->icon : QStringLiteral(""),
            .presetSnapshotName = preset ? preset->name : QStringLiteral(""),
            .source = source,
            .assignedDayKey = dayKey,
            .createdAt = timestamp.toUTC(),
            .deletedAt = std::nullopt,
            .caffeineMg = preset ? caffeineFor(*preset, amountMl) : 0.0,
        };
        CDHydrationLog::apply(context, log);
        if (preset)
            CDHydrationLog::setPreset(context, log.id, preset->id);
        const QDateTime now = clock->now();
        int resealed = 0;
        if (dayKey < DayKey::dayKey(now, dayStartHour))
            resealed = resealEarlierDays(context, CDUserProfile::fetchFirst(context), {dayKey}, now);
        context.save(asStored(log));
        logResealed(resealed);
        qCInfo(Logger::persistence, "Added hydration log: %fml in %s", amountMl, qUtf8Printable(dayKey));
        return log;
    });
}

QFuture<void> HydrationLogRepository::softDelete(const QUuid& id) {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [=](StoreContext& context) {
        auto log = CDHydrationLog::fetch(context, id);
        if (!log)
            throw failure(HydrationLogError::notFound);
        const QDateTime now = clock->now();
        log->deletedAt = now;
        CDHydrationLog::apply(context, *log);
        const int resealed = resealEarlierDays(context, CDUserProfile::fetchFirst(context), {log->assignedDayKey}, now);
        context.save();
        logResealed(resealed);
        qCInfo(Logger::persistence, "Soft-deleted hydration log: %s", qUtf8Printable(JsonFields::uuidText(id)));
    });
}

QFuture<HydrationLog> HydrationLogRepository::updateLog(const QUuid& id, double amountMl, const LogDrinkEdit& drink,
                                                        const QDateTime& timestamp) {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [=](StoreContext& context) {
        requireValidAmount(amountMl);
        requireValidTimestamp(timestamp);
        const UserProfile profile = requireProfile(context);
        auto log = CDHydrationLog::fetch(context, id);
        if (!log)
            throw failure(HydrationLogError::notFound);
        const QString oldKey = log->assignedDayKey;

        double coefficient = 1.0;
        double caffeine = 0;
        if (drink.isUnchanged) {
            if (log->amountMl > 0) {
                coefficient = log->adjustedMl / log->amountMl;
                caffeine = log->caffeineMg / log->amountMl * amountMl;
            }
        } else if (drink.preset) {
            coefficient = drink.preset->hydrationCoefficient;
            caffeine = caffeineFor(*drink.preset, amountMl);
            log->presetSnapshotName = drink.preset->name;
            log->presetSnapshotIcon = drink.preset->icon;
        } else {
            log->presetSnapshotName = QStringLiteral("");
            log->presetSnapshotIcon = QStringLiteral("");
        }
        log->amountMl = amountMl;
        log->adjustedMl = coefficient * amountMl;
        log->caffeineMg = caffeine;
        // An unchanged time keeps its day even when the day-start hour has moved since the log was made.
        if (log->timestamp != timestamp) {
            log->timestamp = timestamp.toUTC();
            log->assignedDayKey = DayKey::dayKey(timestamp, profile.dayStartHour);
        }
        CDHydrationLog::apply(context, *log);
        if (!drink.isUnchanged)
            CDHydrationLog::setPreset(context, id, drink.preset ? std::optional(drink.preset->id) : std::nullopt);
        const int resealed = resealEarlierDays(context, profile, {oldKey, log->assignedDayKey}, clock->now());
        context.save();
        logResealed(resealed);
        qCInfo(Logger::persistence, "Updated hydration log: %s", qUtf8Printable(JsonFields::uuidText(id)));
        return *log;
    });
}

QFuture<std::optional<HydrationLog>> HydrationLogRepository::undo(const QUuid& id) {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(category, [=](StoreContext& context) -> std::optional<HydrationLog> {
        const auto log = CDHydrationLog::fetch(context, id);
        if (!log)
            return std::nullopt;
        // A creation time in the future (the clock was set back) gives a negative age and is accepted.
        const QDateTime now = clock->now();
        if (log->createdAt.msecsTo(now) > undoWindowMs)
            return std::nullopt;
        context.exec(QStringLiteral("DELETE FROM CDHydrationLog WHERE id = ?"), {StoreValues::fromUuid(id)});
        const int resealed = resealEarlierDays(context, CDUserProfile::fetchFirst(context), {log->assignedDayKey}, now);
        context.save();
        logResealed(resealed);
        qCInfo(Logger::persistence, "Undid hydration log: %s", qUtf8Printable(JsonFields::uuidText(id)));
        return log;
    });
}

QFuture<QList<HydrationLog>> HydrationLogRepository::logs(const QString& dayKey) {
    return m_persistence.performBackground(
        [dayKey](StoreContext& context) { return CDHydrationLog::fetch(context, dayKey, true); });
}

QFuture<QStringList> HydrationLogRepository::earlierDayKeys(const QString& dayKey) {
    return m_persistence.performBackground([dayKey](StoreContext& context) {
        // Only the keys are read; the index on live logs answers it without touching a log row.
        QSqlQuery query = context.exec(QStringLiteral("SELECT DISTINCT assignedDayKey FROM CDHydrationLog "
                                                      "WHERE deletedAt IS NULL AND assignedDayKey < ? "
                                                      "ORDER BY assignedDayKey"),
                                       {dayKey});
        QStringList keys;
        while (query.next()) {
            // A key that is no day (written by another program) would be sealed as one; it is skipped.
            const QString key = query.value(0).toString();
            if (DayKey::parse(key))
                keys.append(key);
        }
        query.finish();
        return keys;
    });
}

QFuture<QList<DrinkTally>> HydrationLogRepository::topDrinks(const QString& firstKey, const QString& lastKey) {
    return m_persistence.performBackground([firstKey, lastKey](StoreContext& context) {
        QSqlQuery query = context.exec(
            QStringLiteral("SELECT IFNULL(presetSnapshotIcon, ''), IFNULL(presetSnapshotName, ''), COUNT(*), "
                           "SUM(adjustedMl) FROM CDHydrationLog "
                           "WHERE deletedAt IS NULL AND assignedDayKey >= ? AND assignedDayKey <= ? "
                           "GROUP BY 1, 2"),
            {firstKey, lastKey});
        QList<DrinkTally> tallies;
        while (query.next()) {
            tallies.append(DrinkTally{
                .name = query.value(1).toString(),
                .icon = query.value(0).toString(),
                .count = query.value(2).toInt(),
                .totalMl = query.value(3).toDouble(),
            });
        }
        query.finish();
        std::stable_sort(tallies.begin(), tallies.end(), [](const DrinkTally& a, const DrinkTally& b) {
            return a.count != b.count ? a.count > b.count : a.totalMl > b.totalMl;
        });
        return tallies;
    });
}

QString HydrationLogRepository::todayKey() const {
    return todayKeyOn(m_persistence.viewContext());
}

QString HydrationLogRepository::todayKeyOn(StoreConnection& connection) const {
    return DayKey::dayKey(m_clock.now(),
                          m_publishedDayStartHour ? *m_publishedDayStartHour : CDUserProfile::dayStartHour(connection));
}

void HydrationLogRepository::followProfile(const UserProfileRepository& profiles) {
    const auto follow = [this](const std::optional<UserProfile>& profile) {
        const std::optional<int> hour = profile ? std::optional(profile->dayStartHour) : std::nullopt;
        if (hour == m_publishedDayStartHour)
            return;
        m_publishedDayStartHour = hour;
        // Today may have moved with the hour; the list follows now rather than at the next save.
        m_todayLogs->refresh();
    };
    follow(profiles.currentProfile());
    connect(&profiles, &UserProfileRepository::profileChanged, this, follow);
}

} // namespace Nerlo

#include "moc_HydrationLogRepository.cpp"
