/*
 * Reads every reminder setting straight from the settings store and writes the user's changes
 * back, each setter followed by reconfigure(), which reaches the engine only while the QPointer
 * still holds one. The preview keeps two cached values: the first pinned preset, from a live feed
 * of pinned presets, and the unit system, read from the profile on appear(). Both emit
 * previewChanged only when the value really changes.
 */
#include "RemindersSectionModel.h"

#include "IntervalGrid.h"
#include "app/records/core/WallTime.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/ReminderEngine.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/LocalizedBundle.h"

namespace Nerlo {

RemindersSectionModel::RemindersSectionModel(SettingsStore& settings, ReminderEngine* reminderEngine,
                                             DrinkPresetRepository* presetRepository,
                                             UserProfileRepository* profileRepository, QObject* parent)
    : QObject(parent), m_settings(settings), m_reminderEngine(reminderEngine), m_profileRepository(profileRepository) {
    // Re-read after the write, never on the announcement before it, which still sees the old value.
    connect(&m_settings, &SettingsStore::changed, this, &RemindersSectionModel::settingsChanged);
    // Without a preset repository no feed is made and m_firstPinned stays empty, so the preview
    // shows the plain glass.
    if (presetRepository) {
        m_pinnedFeed = presetRepository->presetsFeed(PresetFilter::pinned);
        const auto follow = [this] {
            const QList<DrinkPreset>& pinned = m_pinnedFeed->value();
            setFirstPinned(pinned.isEmpty() ? std::nullopt : std::optional<DrinkPreset>(pinned.first()));
        };
        connect(m_pinnedFeed.get(), &StoreFeedSignals::changed, this, follow);
        // Called once directly, so the preview starts from the feed's current value instead of
        // waiting for its first change.
        follow();
    }
}

RemindersSectionModel::~RemindersSectionModel() = default;

ReminderMode RemindersSectionModel::mode() const {
    return m_settings.reminderMode();
}

int RemindersSectionModel::intervalMinutes() const {
    return m_settings.reminderIntervalMinutes();
}

int RemindersSectionModel::quietHoursStart() const {
    return m_settings.quietHoursStart();
}

int RemindersSectionModel::quietHoursEnd() const {
    return m_settings.quietHoursEnd();
}

// Compared on stored minutes: a start and an end both at 1320 (22:00) report equal.
bool RemindersSectionModel::quietHoursEqual() const {
    return quietHoursStart() == quietHoursEnd();
}

bool RemindersSectionModel::pauseDuringCalls() const {
    return m_settings.pauseDuringCalls();
}

bool RemindersSectionModel::pauseWhenFullscreen() const {
    return m_settings.pauseWhenFullscreen();
}

double RemindersSectionModel::previewOpacity() const {
    return mode() == ReminderMode::silent ? silentPreviewOpacity : 1.0;
}

QString RemindersSectionModel::previewLogTitle() const {
    if (!m_firstPinned)
        return localizedString(QStringLiteral("notification.action.log_glass"));
    // Both filled in one pass: a drink named "%1" shows as typed.
    return localizedString(QStringLiteral("notification.action.log_drink %1 %2"))
        .arg(localizedDrinkName(m_firstPinned->name), format(m_unitSystem, m_firstPinned->volumeMl));
}

void RemindersSectionModel::appear() {
    if (!m_profileRepository)
        return;
    // The result arrives later. A missing profile, or one already in the cached unit, changes
    // nothing and emits no signal.
    guardedThen(m_profileRepository->load(), this, [this](const std::optional<UserProfile>& profile) {
        if (!profile || profile->unitSystem == m_unitSystem)
            return;
        m_unitSystem = profile->unitSystem;
        Q_EMIT previewChanged();
    });
}

void RemindersSectionModel::setFirstPinned(std::optional<DrinkPreset> preset) {
    if (preset == m_firstPinned)
        return;
    m_firstPinned = std::move(preset);
    Q_EMIT previewChanged();
}

void RemindersSectionModel::chooseMode(ReminderMode mode) {
    m_settings.setReminderMode(mode);
    reconfigure();
}

void RemindersSectionModel::setIntervalMinutes(int minutes) {
    // Example: 100 is stored as 90, 30 as 45 and 200 as 180.
    m_settings.setReminderIntervalMinutes(IntervalGrid::gridValue(minutes));
    reconfigure();
}

void RemindersSectionModel::setQuietHoursStart(int minuteOfDay) {
    m_settings.setQuietHoursStart(minuteOfDay);
    reconfigure();
}

void RemindersSectionModel::setQuietHoursEnd(int minuteOfDay) {
    m_settings.setQuietHoursEnd(minuteOfDay);
    reconfigure();
}

void RemindersSectionModel::setPauseDuringCalls(bool pause) {
    m_settings.setPauseDuringCalls(pause);
    reconfigure();
}

void RemindersSectionModel::setPauseWhenFullscreen(bool pause) {
    m_settings.setPauseWhenFullscreen(pause);
    reconfigure();
}

void RemindersSectionModel::reconfigure() {
    // With the engine gone, the store is still written and nothing is re-armed.
    if (m_reminderEngine)
        m_reminderEngine->reconfigure();
}

QDateTime RemindersSectionModel::dateFromMinutes(int minuteOfDay, const QDateTime& now, const QTimeZone& zone) {
    // Clamped so the hour and minute form a valid QTime: -5 gives 00:00 and 1500 gives 23:59.
    const int clamped = std::clamp(minuteOfDay, 0, 24 * 60 - 1);
    // The date is taken after converting `now` into `zone`, so "today" is the zone's day; 615
    // becomes 10:15 on that day.
    const std::optional<QDateTime> date =
        firstInstantAtWallTime(now.toTimeZone(zone).date(), QTime(clamped / 60, clamped % 60), zone);
    // When no instant is found for that wall time, `now` is returned unchanged.
    return date ? date->toTimeZone(zone) : now;
}

int RemindersSectionModel::minutesOfDay(const QDateTime& date, const QTimeZone& zone) {
    // Read on the zone's clock, and seconds are dropped: 10:15:59 gives 615.
    const QTime time = date.toTimeZone(zone).time();
    return time.hour() * 60 + time.minute();
}

} // namespace Nerlo

#include "moc_RemindersSectionModel.cpp"
