#pragma once

#include "app/settings/models/SettingsGoalUnitsViewModel.h"
#include "app/settings/models/SettingsProfileViewModel.h"
#include "platform/core/Timer.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QStackedWidget;

namespace Nerlo {

class InAppToast;
class IntegerStepper;
class NumericStepper;

class SettingsChoiceTile;
class SettingsSectionScaffold;
class SettingsSegmented;

// The unit the weight row shows and takes; 1 kg = 2.20462 lb.
enum class ProfileMassUnit { kg, lb };

// The Profile and goal page: the daily goal in an accent card (automatic with the computed value, or
// manual with an editable amount), the body data the automatic goal comes from, and metric or imperial
// units. Every control writes at once through the page's two models; a toast confirms each saved goal,
// and a warning says why an edit was refused (the control then shows the stored value again). A stored
// weight outside the accepted range (older builds allowed one) is marked invalid until it is changed.
class ProfileSection final : public QWidget {
    Q_OBJECT

public:
    static constexpr double poundsPerKilogram = 2.20462;
    // The weights the store accepts, and the whole pounds that stay inside them.
    static constexpr double minimumWeightKg = 30;
    static constexpr double maximumWeightKg = 250;
    static constexpr double minimumWeightLb = 67;
    static constexpr double maximumWeightLb = 550;
    static constexpr double minimumGoalOz = 16.907;
    static constexpr double maximumGoalOz = 202.884;

    ProfileSection(UserProfileRepository& profileRepository, GoalCalculatorService& goalCalculator,
                   QWidget* parent = nullptr, TimerFactory& timers = QtTimerFactory::shared());
    ~ProfileSection() override;

    SettingsProfileViewModel& profileViewModel() const { return *m_profileModel; }
    SettingsGoalUnitsViewModel& goalUnitsViewModel() const { return *m_goalUnitsModel; }
    ProfileMassUnit massUnit() const { return m_massUnit; }

    // A weight typed in pounds, in kilograms the store accepts.
    static double weightKgFromPounds(double pounds);
    // A manual goal typed in fluid ounces, in millilitres; the range's ends are exactly 500 and 6000 ml.
    static double goalMlFromOunces(double ounces);
    // The automatic goal's number: whole millilitres or ounces to one decimal, written as its saved note writes
    // it (localizedFigure in the locale).
    static QString readoutNumber(double goalMl, UnitSystem unit, const QLocale& locale);

    // The unit tiles' action: the store gets the unit, the weight row follows at once.
    void selectUnitSystem(UnitSystem unit);

    InAppToast* toast() const { return m_toast; }
    InAppToast* errorToast() const { return m_errorToast; }
    QLabel* readout() const { return m_readoutNumber; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void showProfile();
    void showMassUnit();
    void fitStepperWidths();
    void showOutcome();
    void showSaveError();
    void present(InAppToast* toast, const QString& message);
    // Hides the toast, with its leaving motion when `animated`; the strip goes once nothing shows in it.
    void takeAway(InAppToast* toast, bool animated);
    void syncToastStrip();
    void retranslate();

    std::unique_ptr<SettingsProfileViewModel> m_profileModel;
    std::unique_ptr<SettingsGoalUnitsViewModel> m_goalUnitsModel;
    ProfileMassUnit m_massUnit = ProfileMassUnit::kg;
    std::optional<UnitSystem> m_lastUnit;
    // What the two unit-dependent fields are set up for.
    std::optional<UnitSystem> m_goalFieldUnit;
    std::optional<ProfileMassUnit> m_weightFieldUnit;
    std::optional<ProfileSaveOutcome> m_shownOutcome;
    TimerFactory& m_timers;

    SettingsSectionScaffold* m_scroll = nullptr;
    QLabel* m_goalLabel = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_content = nullptr;
    SettingsSegmented* m_goalSource = nullptr;
    QStackedWidget* m_goalValue = nullptr;
    NumericStepper* m_manualGoal = nullptr;
    QLabel* m_goalWarning = nullptr;
    QLabel* m_readoutNumber = nullptr;
    QLabel* m_readoutUnit = nullptr;
    QLabel* m_goalCaption = nullptr;
    NumericStepper* m_weight = nullptr;
    IntegerStepper* m_age = nullptr;
    SettingsSegmented* m_sex = nullptr;
    SettingsSegmented* m_activity = nullptr;
    SettingsChoiceTile* m_metric = nullptr;
    SettingsChoiceTile* m_imperial = nullptr;
    // Under the page, holding the toasts while one shows.
    QWidget* m_toastStrip = nullptr;
    InAppToast* m_toast = nullptr;
    InAppToast* m_errorToast = nullptr;
};

} // namespace Nerlo
