#pragma once

#include "app/records/store/ReminderContracts.h"
#include "app/records/store/UserProfile.h"

namespace Nerlo {

// The profile and reminder choices the first-run steps edit; nothing of it is stored until Finish. The
// weight is always in kilograms, whatever unit the profile step shows.
struct OnboardingDraft {
    double weightKg = 70.0;
    int age = 30;
    Sex sex = Sex::female;
    ActivityLevel activityLevel = ActivityLevel::moderate;
    UnitSystem unitSystem = UnitSystem::ml;
    ReminderMode reminderMode = ReminderMode::notification;

    bool operator==(const OnboardingDraft&) const = default;

    // A new profile of these values with an automatic goal and the day starting at 04:00, made at `now`.
    UserProfile makeProfile(const QDateTime& now) const;

    // Whether the profile step may be left: exactly what the profile repository accepts, so that Finish
    // never fails on a value the step let through.
    bool hasValidProfile() const;
};

} // namespace Nerlo
