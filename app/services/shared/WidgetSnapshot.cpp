/*
 * Encodes and decodes the snapshot file the application writes into the shared container and the
 * widget reads. Every decoder checks bounds on amounts, ratios, the goal, integer fields and array
 * lengths, so a hand-made file fails as a whole instead of yielding out-of-range values. load
 * reads the file through readSharedFile and decode and turns each failure into no snapshot.
 * hasSameContent compares a new snapshot with the last one written, leaving out updatedAt and
 * comparing week days by local date.
 */
#include "WidgetSnapshot.h"

#include "PendingDrinkLog.h"
#include "SharedContainer.h"
#include "SharedJson.h"
#include "platform/core/Clock.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Logging.h"

#include <QJsonArray>

namespace Nerlo {

using namespace JsonFields;
using SharedJson::within;

namespace {

// Amounts may be exactly 0 (low included), up to the snapshot's maxAmountMl.
double boundedAmount(double value, QLatin1String key) {
    return within(value, 0, WidgetSnapshot::maxAmountMl, true, key);
}

// A day's total over a goal of at least a millilitre stays below the largest total.
double boundedRatio(double value, QLatin1String key) {
    return boundedAmount(value, key);
}

// A goal of exactly 0 passes. Only values strictly between 0 and minGoalMl fail.
double goal(const QJsonObject& object) {
    const QLatin1String key("goalMl");
    const double goal = boundedAmount(requireDouble(object, key), key);
    // Below a millilitre any total would be a percentage past every integer.
    if (goal > 0 && goal < WidgetSnapshot::minGoalMl)
        throw DecodingFailure(QStringLiteral("key \"%1\" is out of range").arg(key));
    return goal;
}

// A missing key and a value of the wrong type fail with different messages.
QJsonArray requireArray(const QJsonObject& object, QLatin1String key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw DecodingFailure(QStringLiteral("missing key \"%1\"").arg(key));
    if (!it.value().isArray())
        throw DecodingFailure(QStringLiteral("key \"%1\" is not an array").arg(key));
    return it.value().toArray();
}

// Absent or null gives none. Any other value that is not an array fails through requireArray.
std::optional<QJsonArray> optionalArray(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return requireArray(object, key);
}

QJsonObject elementObject(const QJsonValue& value, QLatin1String key) {
    if (!value.isObject())
        throw DecodingFailure(QStringLiteral("an element of \"%1\" is not an object").arg(key));
    return value.toObject();
}

// The range is checked on the 64-bit value before narrowing, so a huge number cannot wrap into
// range as an int.
std::optional<int> optionalInt(const QJsonObject& object, QLatin1String key, int low, int high) {
    const auto value = SharedJson::optionalInteger(object, key);
    if (!value)
        return std::nullopt;
    if (*value < low || *value > high)
        throw DecodingFailure(QStringLiteral("key \"%1\" is out of range").arg(key));
    return int(*value);
}

// The length is checked before any element is decoded, so an oversized array fails without
// decoding its elements.
void requireAtMost(const QJsonArray& array, qsizetype most, QLatin1String key) {
    if (array.size() > most)
        throw DecodingFailure(QStringLiteral("key \"%1\" has too many elements").arg(key));
}

std::optional<QString> optionalString(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return requireString(object, key);
}

// Dates are compared as calendar days in the process's time zone.
QDate logicalDate(const QDateTime& date) {
    return date.toTimeZone(processTimeZone()).date();
}

// Days are matched position by position by local date, not by exact instant. Two weeks whose
// entries fall on the same days at different times of day therefore count as equal.
bool sameLogicalDays(const QList<WidgetDay>& a, const QList<WidgetDay>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (logicalDate(a[i].date) != logicalDate(b[i].date) || a[i].ratio != b[i].ratio ||
            a[i].goalHit != b[i].goalHit || a[i].isToday != b[i].isToday)
            return false;
    }
    return true;
}

} // namespace

QJsonObject WidgetDay::toJson() const {
    QJsonObject object;
    SharedJson::putDate(object, QLatin1String("date"), date);
    SharedJson::putOptionalNumber(object, QLatin1String("ratio"), ratio);
    object.insert(QLatin1String("goalHit"), goalHit);
    object.insert(QLatin1String("isToday"), isToday);
    return object;
}

WidgetDay WidgetDay::fromJson(const QJsonObject& object) {
    // A present ratio must lie between 0 and the largest amount. An absent or null ratio stays
    // none.
    std::optional<double> dayRatio = optionalDouble(object, QLatin1String("ratio"));
    if (dayRatio)
        dayRatio = boundedRatio(*dayRatio, QLatin1String("ratio"));
    return WidgetDay{
        .date = requireDate(object, QLatin1String("date")),
        .ratio = dayRatio,
        .goalHit = requireBool(object, QLatin1String("goalHit")),
        .isToday = requireBool(object, QLatin1String("isToday")),
    };
}

QJsonObject WidgetPreset::toJson() const {
    QJsonObject object;
    object.insert(QLatin1String("id"), uuidText(id));
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("icon"), icon);
    SharedJson::putNumber(object, QLatin1String("volumeMl"), volumeMl);
    SharedJson::putNumber(object, QLatin1String("hydrationCoefficient"), hydrationCoefficient);
    SharedJson::putOptionalNumber(object, QLatin1String("caffeineMgPer100Ml"), caffeineMgPer100Ml);
    return object;
}

// The preset's numbers are bounded with PendingDrinkLog's limits, so a drink copied from a loaded
// preset passes the numeric checks of PendingDrinkLog::fromJson. Name and icon are unbounded here,
// and PendingDrinkLog's encoder fits them.
WidgetPreset WidgetPreset::fromJson(const QJsonObject& object) {
    std::optional<double> caffeine = optionalDouble(object, QLatin1String("caffeineMgPer100Ml"));
    if (caffeine)
        caffeine =
            within(*caffeine, 0, PendingDrinkLog::maxCaffeineMgPer100Ml, true, QLatin1String("caffeineMgPer100Ml"));
    return WidgetPreset{
        .id = requireUuid(object, QLatin1String("id")),
        .name = requireString(object, QLatin1String("name")),
        .icon = requireString(object, QLatin1String("icon")),
        .volumeMl = within(requireDouble(object, QLatin1String("volumeMl")), 0, PendingDrinkLog::maxAmountMl, false,
                           QLatin1String("volumeMl")),
        .hydrationCoefficient =
            within(requireDouble(object, QLatin1String("hydrationCoefficient")), 0,
                   PendingDrinkLog::maxHydrationCoefficient, true, QLatin1String("hydrationCoefficient")),
        .caffeineMgPer100Ml = caffeine,
    };
}

// Without a last snapshot the answer is always different, so the first write happens. updatedAt is
// not compared, so a snapshot that differs only in its write time counts as the same.
bool WidgetSnapshot::hasSameContent(const std::optional<WidgetSnapshot>& lastWritten) const {
    if (!lastWritten)
        return false;
    const WidgetSnapshot& last = *lastWritten;
    // The weeks match when both are absent, or when both are present with the same days.
    const bool sameWeek = week.has_value() == last.week.has_value() && (!week || sameLogicalDays(*week, *last.week));
    return todayTotalMl == last.todayTotalMl && goalMl == last.goalMl && totalDisplay == last.totalDisplay &&
           goalDisplay == last.goalDisplay && validUntil == last.validUntil && unitSystemRaw == last.unitSystemRaw &&
           dayStartHour == last.dayStartHour && sameWeek && streakDays == last.streakDays &&
           pinnedPresets == last.pinnedPresets && storedPendingIds == last.storedPendingIds;
}

QJsonObject WidgetSnapshot::toJson() const {
    QJsonObject object;
    SharedJson::putNumber(object, QLatin1String("todayTotalMl"), todayTotalMl);
    SharedJson::putNumber(object, QLatin1String("goalMl"), goalMl);
    object.insert(QLatin1String("totalDisplay"), totalDisplay);
    object.insert(QLatin1String("goalDisplay"), goalDisplay);
    QJsonArray ratios;
    for (const double ratio : last7DaysRatios)
        ratios.append(SharedJson::finite(ratio, QLatin1String("last7DaysRatios")));
    object.insert(QLatin1String("last7DaysRatios"), ratios);
    SharedJson::putDate(object, QLatin1String("validUntil"), validUntil);
    SharedJson::putDate(object, QLatin1String("updatedAt"), updatedAt);
    // Optional fields are written only when set, leaving the key out rather than writing null.
    if (unitSystemRaw)
        object.insert(QLatin1String("unitSystemRaw"), *unitSystemRaw);
    if (dayStartHour)
        object.insert(QLatin1String("dayStartHour"), *dayStartHour);
    if (week) {
        QJsonArray days;
        for (const WidgetDay& day : *week)
            days.append(day.toJson());
        object.insert(QLatin1String("week"), days);
    }
    if (streakDays)
        object.insert(QLatin1String("streakDays"), *streakDays);
    if (pinnedPresets) {
        QJsonArray presets;
        for (const WidgetPreset& preset : *pinnedPresets)
            presets.append(preset.toJson());
        object.insert(QLatin1String("pinnedPresets"), presets);
    }
    if (storedPendingIds) {
        QJsonArray ids;
        for (const QUuid& id : *storedPendingIds)
            ids.append(uuidText(id));
        object.insert(QLatin1String("storedPendingIds"), ids);
    }
    return object;
}

QByteArray WidgetSnapshot::encode() const {
    return SharedJson::compact(toJson());
}

WidgetSnapshot WidgetSnapshot::fromJson(const QJsonObject& object) {
    WidgetSnapshot snapshot;
    snapshot.todayTotalMl =
        boundedAmount(requireDouble(object, QLatin1String("todayTotalMl")), QLatin1String("todayTotalMl"));
    snapshot.goalMl = goal(object);
    snapshot.totalDisplay = requireString(object, QLatin1String("totalDisplay"));
    snapshot.goalDisplay = requireString(object, QLatin1String("goalDisplay"));
    const QJsonArray ratios = requireArray(object, QLatin1String("last7DaysRatios"));
    requireAtMost(ratios, maxWeekDays, QLatin1String("last7DaysRatios"));
    for (const QJsonValue& ratio : ratios) {
        // An element that is a string, a boolean or null fails the whole file.
        if (!ratio.isDouble())
            throw DecodingFailure(QStringLiteral("an element of \"last7DaysRatios\" is not a number"));
        snapshot.last7DaysRatios.append(boundedRatio(ratio.toDouble(), QLatin1String("last7DaysRatios")));
    }
    snapshot.validUntil = requireDate(object, QLatin1String("validUntil"));
    snapshot.updatedAt = requireDate(object, QLatin1String("updatedAt"));
    snapshot.unitSystemRaw = optionalString(object, QLatin1String("unitSystemRaw"));
    // dayStartHour, when present, must be a whole number from 0 to maxDayStartHour.
    snapshot.dayStartHour = optionalInt(object, QLatin1String("dayStartHour"), 0, maxDayStartHour);
    if (const auto days = optionalArray(object, QLatin1String("week"))) {
        requireAtMost(*days, maxWeekDays, QLatin1String("week"));
        // An empty week array still gives an empty list rather than none.
        snapshot.week.emplace();
        for (const QJsonValue& day : *days)
            snapshot.week->append(WidgetDay::fromJson(elementObject(day, QLatin1String("week"))));
    }
    snapshot.streakDays = optionalInt(object, QLatin1String("streakDays"), 0, maxStreakDays);
    if (const auto presets = optionalArray(object, QLatin1String("pinnedPresets"))) {
        requireAtMost(*presets, maxPinnedPresets, QLatin1String("pinnedPresets"));
        snapshot.pinnedPresets.emplace();
        for (const QJsonValue& preset : *presets)
            snapshot.pinnedPresets->append(
                WidgetPreset::fromJson(elementObject(preset, QLatin1String("pinnedPresets"))));
    }
    if (const auto ids = optionalArray(object, QLatin1String("storedPendingIds"))) {
        requireAtMost(*ids, maxStoredPendingIds, QLatin1String("storedPendingIds"));
        snapshot.storedPendingIds.emplace();
        for (const QJsonValue& id : *ids) {
            // Each id must be a string that parses as a UUID. A number or malformed text fails the
            // whole snapshot.
            const auto parsed = id.isString() ? uuidFromText(id.toString()) : std::nullopt;
            if (!parsed)
                throw DecodingFailure(QStringLiteral("an element of \"storedPendingIds\" is not a UUID"));
            snapshot.storedPendingIds->append(*parsed);
        }
    }
    return snapshot;
}

WidgetSnapshot WidgetSnapshot::decode(const QByteArray& data) {
    return fromJson(SharedJson::parseObject(data));
}

std::optional<WidgetSnapshot> WidgetSnapshot::load() {
    const auto container = sharedContainerPath();
    if (!container)
        return std::nullopt;
    QByteArray data;
    // A failed read, such as a missing, oversized or non-regular file, gives none quietly. Only a
    // file that reads but does not decode is logged.
    try {
        data = readSharedFile(*container + QLatin1Char('/') + fileName, maxFileSize);
    } catch (const Failure&) {
        return std::nullopt;
    }
    try {
        return decode(data);
    } catch (const Failure& failure) {
        qCCritical(Logger::widget, "Failed to decode widget snapshot: %s", qUtf8Printable(failure.text()));
        return std::nullopt;
    }
}

} // namespace Nerlo
