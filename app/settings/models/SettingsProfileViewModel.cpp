/*
 * Each field setter hands a one-field edit to the base class's applyField. The savedProfile
 * override runs after a save and turns the stored profile into a ProfileSaveOutcome with its
 * effective goal and unit system. That outcome stays for the toast until the page calls
 * clearSaveOutcome.
 */
#include "SettingsProfileViewModel.h"

#include "app/records/store/GoalCalculatorService.h"

namespace Nerlo {

// The calculator argument is unnamed and unused. The base receives the fixed "ProfileSection" text
// unchanged.
SettingsProfileViewModel::SettingsProfileViewModel(UserProfileRepository& profileRepository, GoalCalculatorService&,
                                                   QObject* parent)
    : ProfileEditingModel(profileRepository, "ProfileSection", parent) {}

void SettingsProfileViewModel::clearSaveOutcome() {
    // Clearing when there is no outcome emits nothing, so clearing twice announces only once.
    if (!m_saveOutcome)
        return;
    m_saveOutcome.reset();
    Q_EMIT saveOutcomeChanged();
}

void SettingsProfileViewModel::setWeight(double weightKg) {
    applyField([weightKg](UserProfile& profile) { profile.weightKg = weightKg; });
}

void SettingsProfileViewModel::setAge(int age) {
    applyField([age](UserProfile& profile) { profile.age = age; });
}

void SettingsProfileViewModel::setSex(Sex sex) {
    applyField([sex](UserProfile& profile) { profile.sex = sex; });
}

void SettingsProfileViewModel::setActivityLevel(ActivityLevel activityLevel) {
    applyField([activityLevel](UserProfile& profile) { profile.activityLevel = activityLevel; });
}

void SettingsProfileViewModel::savedProfile(const UserProfile& stored) {
    // Two saves with the same goal and unit still announce twice: each save earns its toast.
    m_saveOutcome = ProfileSaveOutcome{GoalCalculatorService::effectiveGoal(stored), stored.unitSystem};
    Q_EMIT saveOutcomeChanged();
}

} // namespace Nerlo

#include "moc_SettingsProfileViewModel.cpp"
