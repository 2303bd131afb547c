/*
 * Converts a UserProfile to and from a JSON object and enforces the profile's field rules. toJson
 * writes every field, with enum cases as their stored text and dates as ISO text. fromJson reads
 * every key through the JsonFields require helpers and throws DecodingFailure at the first key
 * that is unusable. validateChanges checks only the fields that differ from an earlier profile,
 * and validate runs it with no earlier profile, so every field is checked.
 */
#include "UserProfile.h"

#include "UserProfileRepository.h"
#include "platform/core/IsoDate.h"
#include "platform/core/JsonFields.h"

#include <cmath>
#include <type_traits>

namespace Nerlo {

using namespace JsonFields;

namespace {

// Maps the key's string to a case through the type's stored-name table. Text that names no case
// throws rather than falling back to a default case.
template <typename Enum> Enum requireCase(const QJsonObject& object, QLatin1String key) {
    const auto value = fromStoredText<Enum>(requireString(object, key));
    if (!value)
        throw DecodingFailure(QStringLiteral("key \"%1\" names no case").arg(key));
    return *value;
}

} // namespace

QJsonObject UserProfile::toJson() const {
    return QJsonObject{
        {QLatin1String("id"), uuidText(id)},
        {QLatin1String("weightKg"), weightKg},
        {QLatin1String("age"), age},
        {QLatin1String("sex"), toStoredText(sex)},
        {QLatin1String("activityLevel"), toStoredText(activityLevel)},
        {QLatin1String("unitSystem"), toStoredText(unitSystem)},
        {QLatin1String("dayStartHour"), dayStartHour},
        {QLatin1String("goalSource"), toStoredText(goalSource)},
        {QLatin1String("manualGoalMl"), manualGoalMl},
        {QLatin1String("createdAt"), IsoDate::toText(createdAt)},
        {QLatin1String("updatedAt"), IsoDate::toText(updatedAt)},
    };
}

UserProfile UserProfile::fromJson(const QJsonObject& object) {
    // Narrows a JSON integer to int and refuses values outside int's range rather than letting
    // static_cast change them. For example, 3000000000 stored as age throws instead of turning
    // into some other int.
    const auto wholeInt = [&](QLatin1String key) {
        const qint64 value = requireInteger(object, key);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            throw DecodingFailure(QStringLiteral("key \"%1\" is out of range").arg(key));
        return static_cast<int>(value);
    };
    // Designated initializers run in declaration order, so keys are read from id to updatedAt. The
    // first failing key throws, and no partly filled profile is returned.
    return UserProfile{
        .id = requireUuid(object, QLatin1String("id")),
        .weightKg = requireDouble(object, QLatin1String("weightKg")),
        .age = wholeInt(QLatin1String("age")),
        .sex = requireCase<Sex>(object, QLatin1String("sex")),
        .activityLevel = requireCase<ActivityLevel>(object, QLatin1String("activityLevel")),
        .unitSystem = requireCase<UnitSystem>(object, QLatin1String("unitSystem")),
        .dayStartHour = wholeInt(QLatin1String("dayStartHour")),
        .goalSource = requireCase<GoalSource>(object, QLatin1String("goalSource")),
        .manualGoalMl = requireDouble(object, QLatin1String("manualGoalMl")),
        .createdAt = requireDate(object, QLatin1String("createdAt")),
        .updatedAt = requireDate(object, QLatin1String("updatedAt")),
    };
}

void UserProfileRepository::validate(const UserProfile& profile) {
    validateChanges(nullptr, profile);
}

void UserProfileRepository::validateChanges(const UserProfile* before, const UserProfile& profile) {
    // Decides whether a field must be checked: always when there is no earlier profile, otherwise
    // only when its value changed. Floating-point fields count two NaNs as equal, because NaN !=
    // NaN would otherwise mark an untouched NaN weight as changed and block edits to other fields.
    const auto moved = [before, &profile](auto field) {
        if (!before)
            return true;
        const auto was = before->*field;
        const auto now = profile.*field;
        if constexpr (std::is_floating_point_v<decltype(now)>)
            return !(was == now || (std::isnan(was) && std::isnan(now)));
        else
            return was != now;
    };
    // Written as "inside the range" so that a weight that is not a number fails too.
    if (moved(&UserProfile::weightKg) && !(profile.weightKg >= 30 && profile.weightKg <= 250))
        throw UserProfileFailure(UserProfileError::invalidWeight, QStringLiteral("invalidWeight"));
    // Example: age 12 with no earlier profile throws invalidAge. If the stored profile already
    // holds age 12 and only sex changes, age has not moved and the check passes.
    if (moved(&UserProfile::age) && !(profile.age >= 13 && profile.age <= 120))
        throw UserProfileFailure(UserProfileError::invalidAge, QStringLiteral("invalidAge"));
    // Only hours 3 through 6 inclusive pass. Rules are tested in the order weight, age, day-start
    // hour, manual goal, so only the first broken rule is reported.
    if (moved(&UserProfile::dayStartHour) && !(profile.dayStartHour >= 3 && profile.dayStartHour <= 6))
        throw UserProfileFailure(UserProfileError::invalidDayStartHour, QStringLiteral("invalidDayStartHour"));
    // A manual goal is never tested against a range, but one that is not a finite number would poison
    // every total and comparison that uses it.
    if (moved(&UserProfile::manualGoalMl) && !std::isfinite(profile.manualGoalMl))
        throw UserProfileFailure(UserProfileError::invalidManualGoal, QStringLiteral("invalidManualGoal"));
}

} // namespace Nerlo
