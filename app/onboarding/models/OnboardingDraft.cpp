/*
 * Turns the draft into a new profile and checks that profile with the profile repository's own
 * validation, so that the step's check and the saved profile cannot disagree.
 */
#include "OnboardingDraft.h"

#include "app/records/store/UserProfileRepository.h"

namespace Nerlo {

UserProfile OnboardingDraft::makeProfile(const QDateTime& now) const {
    // Every call creates a new random id, so two calls never give the same profile.
    return UserProfile{.id = QUuid::createUuid(),
                       .weightKg = weightKg,
                       .age = age,
                       .sex = sex,
                       .activityLevel = activityLevel,
                       .unitSystem = unitSystem,
                       .dayStartHour = 4,
                       .goalSource = GoalSource::automatic,
                       .manualGoalMl = 0,
                       .createdAt = now,
                       .updatedAt = now};
}

bool OnboardingDraft::hasValidProfile() const {
    try {
        // The timestamps are a null QDateTime here. Only UserProfileFailure counts as invalid; any
        // other exception passes to the caller.
        UserProfileRepository::validate(makeProfile({}));
        return true;
    } catch (const UserProfileFailure&) {
        return false;
    }
}

} // namespace Nerlo
