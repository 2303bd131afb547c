#pragma once

#include "app/records/UserProfile.h"

#include <optional>

namespace Nerlo {

class GoalCalculatorService {
public:
    // Millilitres, unrounded: weight × 33 × the age, sex and activity factors, in that order.
    static double recommendedGoal(const UserProfile& profile);

    // The goal in force: 0 without a profile, the manual goal as stored, or the recommendation rounded to
    // the nearest 25 ml (halves away from zero). Every writer of a summary's goal uses this one rule.
    static double effectiveGoal(const std::optional<UserProfile>& profile);
};

} // namespace Nerlo
