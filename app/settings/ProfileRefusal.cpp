/*
 * Turns a failed profile save into localized text. A UserProfileFailure's code picks the message
 * for the rule it broke, and any other failure gets the generic not-saved text.
 */
#include "ProfileRefusal.h"

#include "app/records/store/UserProfile.h"
#include "platform/core/LocalizedBundle.h"

namespace Nerlo {

QString profileRefusalText(const Failure& failure) {
    const auto* refusal = dynamic_cast<const UserProfileFailure*>(&failure);
    if (!refusal)
        return localizedString(QStringLiteral("settings.profile.error.not_saved"));
    switch (refusal->code()) {
    case UserProfileError::invalidWeight:
        return localizedString(QStringLiteral("settings.profile.error.weight"));
    case UserProfileError::invalidAge:
        return localizedString(QStringLiteral("settings.profile.error.age"));
    case UserProfileError::invalidDayStartHour:
        return localizedString(QStringLiteral("settings.profile.error.day_start"));
    case UserProfileError::invalidManualGoal:
        // Breaks out to the shared manual-goal warning below.
        break;
    }
    return localizedString(QStringLiteral("settings.goal.manual_range_warning"));
}

} // namespace Nerlo
