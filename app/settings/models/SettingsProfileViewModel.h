#pragma once

#include "ProfileEditingModel.h"
#include "ProfileSaveOutcome.h"

namespace Nerlo {

class GoalCalculatorService;

// The body data behind the Profile and goal page: weight, age, sex and activity level, the goal they
// give, and an outcome after each save for the confirming toast.
class SettingsProfileViewModel : public ProfileEditingModel {
    Q_OBJECT

public:
    // The goal is computed by the calculator's own rule, so the service itself is not consulted.
    SettingsProfileViewModel(UserProfileRepository& profileRepository, GoalCalculatorService& goalCalculator,
                             QObject* parent = nullptr);

    // The effective goal of profile(); 0 without one. Announced by previewChanged().
    double previewGoalMl() const { return preview(); }

    // Set after each successful save that no newer edit superseded; the page clears it with its toast.
    const std::optional<ProfileSaveOutcome>& saveOutcome() const { return m_saveOutcome; }
    void clearSaveOutcome();

    // Stored as given: the repository refuses a weight outside 30…250 kg, which is then only logged.
    void setWeight(double weightKg);
    void setAge(int age);
    void setSex(Sex sex);
    void setActivityLevel(ActivityLevel activityLevel);

Q_SIGNALS:
    void saveOutcomeChanged();

private:
    void savedProfile(const UserProfile& stored) override;

    std::optional<ProfileSaveOutcome> m_saveOutcome;
};

} // namespace Nerlo
