/*
 * Computes the daily water goal from the user profile and keeps the goal in force in step with the
 * profile repository. The constructor reads the current profile and its goal, then connects follow
 * to profileChanged. follow recomputes only for a different profile and emits goalChanged only for
 * a different goal.
 */
#include "GoalCalculatorService.h"

#include "UserProfileRepository.h"

#include <cmath>

namespace Nerlo {

namespace {

constexpr double millilitresPerKilogram = 33;
constexpr double roundingStepMl = 25;

// Under 18 gives 1.05, 18 through 55 gives 1.0, 56 and over gives 0.95.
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

GoalCalculatorService::GoalCalculatorService(UserProfileRepository& profileRepository, QObject* parent)
    : QObject(parent), m_profileRepository(profileRepository), m_profile(profileRepository.currentProfile()),
      m_goal(effectiveGoal(m_profile)) {
    connect(&profileRepository, &UserProfileRepository::profileChanged, this, &GoalCalculatorService::follow);
}

void GoalCalculatorService::follow(const std::optional<UserProfile>& profile) {
    // Every load republishes the profile; only a different profile can move the goal, and only a
    // different goal is announced.
    if (profile == m_profile)
        return;
    m_profile = profile;
    const double goal = effectiveGoal(profile);
    if (goal == m_goal)
        return;
    m_goal = goal;
    Q_EMIT goalChanged(goal);
}

double GoalCalculatorService::recommendedGoal(const UserProfile& profile) {
    // Example: 70 kg, age 30, male, high activity gives 70 × 33 × 1.0 × 1.05 × 1.15 = 2789.325 ml.
    return profile.weightKg * millilitresPerKilogram * ageFactor(profile.age) * sexFactor(profile.sex) *
           activityFactor(profile.activityLevel);
}

double GoalCalculatorService::effectiveGoal(const std::optional<UserProfile>& profile) {
    if (!profile)
        return 0;
    if (profile->goalSource == GoalSource::manual)
        return profile->manualGoalMl;
    // Continuing the example, 2789.325 / 25 = 111.573, which rounds to 112 and gives 2800 ml; a
    // manual goal skips the rounding.
    return std::round(recommendedGoal(*profile) / roundingStepMl) * roundingStepMl;
}

} // namespace Nerlo

#include "moc_GoalCalculatorService.cpp"
