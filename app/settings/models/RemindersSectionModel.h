#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/DrinkPreset.h"
#include "app/records/store/ReminderContracts.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace Nerlo {

class DrinkPresetRepository;
class ReminderEngine;
class SettingsStore;
class UserProfileRepository;
template <typename Value> class StoreFeed;

// What the Reminders page shows and changes: the reminder mode, the interval, the quiet hours and the two
// holds, all read from the settings store every time and written there only by the user's own changes,
// each followed by re-arming the reminder engine when one runs. Also the drink the reminder's log button
// would record (the first pinned preset) for the banner preview. Lives as long as the page. Main thread.
class RemindersSectionModel : public QObject {
    Q_OBJECT

public:
    static constexpr double silentPreviewOpacity = 0.45;

    // The store is not owned and outlives the model; the others may be null (no engine, no repositories)
    // and may go away first.
    RemindersSectionModel(SettingsStore& settings, ReminderEngine* reminderEngine,
                          DrinkPresetRepository* presetRepository, UserProfileRepository* profileRepository,
                          QObject* parent = nullptr);
    ~RemindersSectionModel() override;

    ReminderMode mode() const;
    // The stored interval as it stands (90 for none); the slider shows its grid value.
    int intervalMinutes() const;
    // Minutes after midnight.
    int quietHoursStart() const;
    int quietHoursEnd() const;
    // A warning only: equal values are still stored.
    bool quietHoursEqual() const;
    bool pauseDuringCalls() const;
    bool pauseWhenFullscreen() const;

    double previewOpacity() const;
    // The log chip's text: the plain glass without a pinned drink, else the drink's name and amount.
    QString previewLogTitle() const;
    const std::optional<DrinkPreset>& firstPinned() const { return m_firstPinned; }
    UnitSystem unitSystem() const { return m_unitSystem; }

    // Reads the profile's unit system for the preview; a missing or failed read keeps millilitres.
    void appear();

    // The user's changes: each writes the store, then re-arms the engine.
    void chooseMode(ReminderMode mode);
    // Stored as its grid value.
    void setIntervalMinutes(int minutes);
    void setQuietHoursStart(int minuteOfDay);
    void setQuietHoursEnd(int minuteOfDay);
    void setPauseDuringCalls(bool pause);
    void setPauseWhenFullscreen(bool pause);

    // Today at the minute of the day (clamped to 0…1439) in `zone`, for the time pickers.
    static QDateTime dateFromMinutes(int minuteOfDay, const QDateTime& now, const QTimeZone& zone);
    static int minutesOfDay(const QDateTime& date, const QTimeZone& zone);

Q_SIGNALS:
    // A stored value changed (after the write), from this page or elsewhere.
    void settingsChanged();
    // The preview's drink or unit changed.
    void previewChanged();

private:
    void reconfigure();
    void setFirstPinned(std::optional<DrinkPreset> preset);

    SettingsStore& m_settings;
    QPointer<ReminderEngine> m_reminderEngine;
    QPointer<UserProfileRepository> m_profileRepository;
    std::unique_ptr<StoreFeed<QList<DrinkPreset>>> m_pinnedFeed;
    std::optional<DrinkPreset> m_firstPinned;
    UnitSystem m_unitSystem = UnitSystem::ml;
};

} // namespace Nerlo
