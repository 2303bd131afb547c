#pragma once

#include "app/records/core/UnitSystem.h"
#include "platform/core/Failure.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>

namespace Nerlo {

enum class Sex { female, male };
enum class ActivityLevel { low, moderate, high };
enum class GoalSource { automatic, manual };

template <> struct StoredNames<Sex> {
    static constexpr StoredCaseTable<Sex, 2> cases{{{Sex::female, "female"}, {Sex::male, "male"}}};
};
template <> struct StoredNames<ActivityLevel> {
    static constexpr StoredCaseTable<ActivityLevel, 3> cases{
        {{ActivityLevel::low, "low"}, {ActivityLevel::moderate, "moderate"}, {ActivityLevel::high, "high"}}};
};
// "auto" is a C++ keyword, so the case is spelled out; it is stored as "auto".
template <> struct StoredNames<GoalSource> {
    static constexpr StoredCaseTable<GoalSource, 2> cases{
        {{GoalSource::automatic, "auto"}, {GoalSource::manual, "manual"}}};
};

// The one user profile: it feeds the daily goal, the logical day's start hour and the unit on screen.
struct UserProfile {
    QUuid id;
    double weightKg = 70;
    int age = 30;
    Sex sex = Sex::female;
    ActivityLevel activityLevel = ActivityLevel::moderate;
    UnitSystem unitSystem = UnitSystem::ml;
    int dayStartHour = 4;
    GoalSource goalSource = GoalSource::automatic;
    double manualGoalMl = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    bool operator==(const UserProfile&) const = default;

    // JSON with the field names as keys, every key required. Throws DecodingFailure.
    QJsonObject toJson() const;
    static UserProfile fromJson(const QJsonObject& object);
};

// invalidManualGoal: a manual goal that is not a finite number (0 and every finite value are accepted).
enum class UserProfileError { invalidWeight, invalidAge, invalidDayStartHour, invalidManualGoal };
using UserProfileFailure = CodedFailure<UserProfileError>;

} // namespace Nerlo
