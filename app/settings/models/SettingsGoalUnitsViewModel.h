#pragma once

#include "ProfileEditingModel.h"

#include <QString>

namespace Nerlo {

class GoalCalculatorService;

// The unit system, the goal source and the manual goal behind the Profile and goal page.
class SettingsGoalUnitsViewModel : public ProfileEditingModel {
    Q_OBJECT

public:
    static constexpr double minimumManualGoalMl = 500;
    static constexpr double maximumManualGoalMl = 6000;
    // What a first switch to a manual goal starts from when no manual goal was ever set.
    static constexpr double defaultManualGoalMl = 2000;

    // The goal is computed by the calculator's own rule, so the service itself is not consulted.
    SettingsGoalUnitsViewModel(UserProfileRepository& profileRepository, GoalCalculatorService& goalCalculator,
                               QObject* parent = nullptr);

    // The effective goal of profile() (the manual goal while the source is manual); 0 without a profile.
    // Announced by previewChanged().
    double autoGoalPreviewMl() const { return preview(); }

    // The range warning after an out-of-range manual goal; empty after one in range.
    const QString& validationMessage() const { return m_validationMessage; }

    void setUnitSystem(UnitSystem unitSystem);
    // Switching to manual with no manual goal set (0 or less) also sets it to 2000 ml.
    void setGoalSource(GoalSource goalSource);
    // Clamped to 500…6000 ml with the range warning; a value that is not a number shows the warning and
    // is not stored. The warning is updated even while there is no profile.
    void setManualGoal(double goalMl);

Q_SIGNALS:
    void validationMessageChanged();

private:
    void setValidationMessage(const QString& message);

    QString m_validationMessage;
};

} // namespace Nerlo
