/*
 * Computes a daily goal in millilitres from a profile: a per-kilogram base scaled by age, sex and
 * activity factors. The effective goal is then either the stored manual value or that figure
 * rounded to a 25 ml step.
 */
#include "GoalCalculatorService.h"

#include <cmath>

namespace Nerlo {

namespace {

constexpr double millilitresPerKilogram = 33;
constexpr double roundingStepMl = 25;

// Under 18 gives 1.05, 18 through 55 inclusive 1.0, and 56 or older 0.95.
double ageFactor(int age) {
    if (age < 18)
        return 1.05;
    if (age <= 55)
        return 1.0;
    return 0.95;
}

double sexFactor(Sex sex) {
    return sex == Sex::male ? 1.05 : 1.0;
}

double activityFactor(ActivityLevel level) {
    switch (level) {
    case ActivityLevel::low:
        return 0.95;
    case ActivityLevel::high:
        return 1.15;
    case ActivityLevel::moderate:
        break;
    }
    return 1.0;
}

} // namespace

double GoalCalculatorService::recommendedGoal(const UserProfile& profile) {
    return profile.weightKg * millilitresPerKilogram * ageFactor(profile.age) * sexFactor(profile.sex) *
           activityFactor(profile.activityLevel);
}

double GoalCalculatorService::effectiveGoal(const std::optional<UserProfile>& profile) {
    if (!profile)
        return 0;
    if (profile->goalSource == GoalSource::manual)
        return profile->manualGoalMl;
    // For 70 kg, age 30, male, moderate: 70 × 33 × 1.0 × 1.05 × 1.0 = 2425.5, then 2425.5 / 25 =
    // 97.02, which rounds to 97, giving 2425.
    return std::round(recommendedGoal(*profile) / roundingStepMl) * roundingStepMl;
}

} // namespace Nerlo
