#include "SettingsGoalUnitsViewModel.h"

#include "platform/core/LocalizedBundle.h"

#include <algorithm>
#include <cmath>

namespace Nerlo {

SettingsGoalUnitsViewModel::SettingsGoalUnitsViewModel(UserProfileRepository& profileRepository, GoalCalculatorService&,
                                                       QObject* parent)
    : ProfileEditingModel(profileRepository, "GoalUnitsSection", parent) {}

void SettingsGoalUnitsViewModel::setUnitSystem(UnitSystem unitSystem) {
    applyField([unitSystem](UserProfile& profile) { profile.unitSystem = unitSystem; });
}

void SettingsGoalUnitsViewModel::setGoalSource(GoalSource goalSource) {
    // Decided on the stored row too, so a manual goal set meanwhile elsewhere is not replaced.
    applyField([goalSource](UserProfile& profile) {
        profile.goalSource = goalSource;
        if (goalSource == GoalSource::manual && profile.manualGoalMl <= 0)
            profile.manualGoalMl = defaultManualGoalMl;
    });
}

void SettingsGoalUnitsViewModel::setManualGoal(double goalMl) {
    if (std::isnan(goalMl)) {
        // No number to clamp: the stored goal must stay a number in range, so nothing is sent.
        setValidationMessage(localizedString(QStringLiteral("settings.goal.manual_range_warning")));
        return;
    }
    const double limited = std::clamp(goalMl, minimumManualGoalMl, maximumManualGoalMl);
    setValidationMessage(limited != goalMl ? localizedString(QStringLiteral("settings.goal.manual_range_warning"))
                                           : QString());
    applyField([limited](UserProfile& profile) { profile.manualGoalMl = limited; });
}

void SettingsGoalUnitsViewModel::setValidationMessage(const QString& message) {
    if (message == m_validationMessage)
        return;
    m_validationMessage = message;
    Q_EMIT validationMessageChanged();
}

} // namespace Nerlo

#include "moc_SettingsGoalUnitsViewModel.cpp"
