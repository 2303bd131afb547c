#pragma once

#include "app/records/store/ReminderContracts.h"
#include "app/settings/controls/SettingsSectionScaffold.h"

#include <QMap>

namespace Nerlo {

class DrinkPresetRepository;
class IntervalSlider;
class ReminderEngine;
class ReminderNotificationPreview;
class RemindersSectionModel;
class SettingsChoiceTile;
class SettingsStore;
class SettingsSwitch;
class TimePickerControl;
class TokenLabel;
class UserProfileRepository;
struct SettingsDependencies;

// The Reminders page: how reminders arrive (with a picture of the banner), how often, the quiet hours and
// what holds them. Every control shows the store's value, re-read after each change of the store, and only
// the user's own changes write, each then re-arming the reminder engine. Built anew each time its tab is
// chosen.
class RemindersSection : public SettingsSectionScaffold {
    Q_OBJECT

public:
    // The store outlives the page; the others may be null.
    RemindersSection(SettingsStore& settings, ReminderEngine* reminderEngine, DrinkPresetRepository* presetRepository,
                     UserProfileRepository* profileRepository, QWidget* parent = nullptr);

    RemindersSectionModel& model() const { return *m_model; }
    SettingsChoiceTile* modeTile(ReminderMode mode) const { return m_modeTiles.value(mode); }
    ReminderNotificationPreview* preview() const { return m_preview; }
    IntervalSlider* intervalSlider() const { return m_interval; }
    TimePickerControl* quietStartPicker() const { return m_quietStart; }
    TimePickerControl* quietEndPicker() const { return m_quietEnd; }
    TokenLabel* quietHoursError() const { return m_quietError; }
    SettingsSwitch* pauseCallsSwitch() const { return m_pauseCalls; }
    SettingsSwitch* pauseFullscreenSwitch() const { return m_pauseFullscreen; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void showPreview();
    void nameQuietPickers();

    RemindersSectionModel* m_model;
    QMap<ReminderMode, SettingsChoiceTile*> m_modeTiles;
    ReminderNotificationPreview* m_preview;
    IntervalSlider* m_interval;
    TimePickerControl* m_quietStart;
    TimePickerControl* m_quietEnd;
    TokenLabel* m_quietError;
    SettingsSwitch* m_pauseCalls;
    SettingsSwitch* m_pauseFullscreen;
};

// The Reminders page over the settings window's services.
QWidget* makeRemindersSection(const SettingsDependencies& dependencies);

} // namespace Nerlo
