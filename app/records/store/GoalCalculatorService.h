#pragma once

#include "UserProfile.h"

#include <QObject>
#include <optional>

namespace Nerlo {

class UserProfileRepository;

// The daily goal in force, following the profile repository. Lives on the main thread.
class GoalCalculatorService : public QObject {
    Q_OBJECT

public:
    explicit GoalCalculatorService(UserProfileRepository& profileRepository, QObject* parent = nullptr);

    // The effective goal of the current profile; 0 while there is none.
    double goal() const { return m_goal; }

    // Millilitres, unrounded: weight × 33 × the age, sex and activity factors, in that order.
    static double recommendedGoal(const UserProfile& profile);

    // The goal in force: 0 without a profile, the manual goal as stored, or the recommendation rounded to
    // the nearest 25 ml (halves away from zero). Every writer of a summary's goal uses this one rule.
    static double effectiveGoal(const std::optional<UserProfile>& profile);

Q_SIGNALS:
    // Emitted only when the goal differs from the one before.
    void goalChanged(double goal);

private:
    void follow(const std::optional<UserProfile>& profile);

    UserProfileRepository& m_profileRepository;
    std::optional<UserProfile> m_profile;
    double m_goal = 0;
};

} // namespace Nerlo
