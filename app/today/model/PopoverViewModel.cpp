/*
 * Builds the popover's state from today's log feed, the goal service, two preset feeds, the
 * profile repository, the notification status source and the settings store, and wraps its writes
 * in futures that log failures instead of passing them on. Incoming values reach apply methods
 * that compare them with what is held and emit the property's own signal, then changed. Those that
 * can move the banner, the height or the progress run inside withDerived, which checks these three
 * against what was last announced. The last-added id, amount and timestamp back the undo offer,
 * and the recent custom amounts are rebuilt from each delivery of today's logs.
 */
#include "PopoverViewModel.h"

#include "UIPulseEvent.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

#include <algorithm>
#include <cmath>

namespace Nerlo {

namespace {

// The cap on recent custom amounts, shared by rememberCustomAmount and refreshCustomAmountRecents.
constexpr int maxCustomAmountRecents = 4;
// The popover's height with at most one row of quick-add tiles and no banner; each further row of
// three tiles adds rowHeight.
constexpr double baseHeight = 496;
constexpr double rowHeight = 88;

// Newest first; logs with equal timestamps keep the order they came in.
QList<HydrationLog> sortNewestFirst(QList<HydrationLog> logs) {
    std::stable_sort(logs.begin(), logs.end(),
                     [](const HydrationLog& a, const HydrationLog& b) { return a.timestamp > b.timestamp; });
    return logs;
}

// Only these three statuses count as allowed; with any of them applyNotificationStatus clears the
// dismissed flag, and any other status leaves it alone.
bool allowsNotifications(NotificationAuthorizationStatus status) {
    return status == NotificationAuthorizationStatus::authorized ||
           status == NotificationAuthorizationStatus::provisional ||
           status == NotificationAuthorizationStatus::ephemeral;
}

// Two NaNs count as equal, so a total, goal or progress that stays NaN does not emit a change each
// time it is reapplied.
bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Hands the finished write's value to `body` on the model's thread, or logs its failure as "Popover <what>
// failed: <text>"; the returned future finishes after either.
template <typename T, typename Body>
QFuture<void> handleWrite(QFuture<T> write, QObject* context, const char* what, Body body) {
    // On a finished future, waitForFinished in the void case and result() otherwise rethrow a
    // stored failure, which is what brings it to the catch clauses below.
    return guardedThen(write, context, [what, body](QFuture<T> done) mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                done.waitForFinished();
                body();
            } else {
                body(done.result());
            }
        } catch (const Failure& failure) {
            // Failure is logged with its text and anything else without one; nothing is rethrown
            // to the caller's future.
            qCCritical(Logger::popover, "Popover %s failed: %s", what, qUtf8Printable(failure.text()));
        } catch (...) {
            qCCritical(Logger::popover, "Popover %s failed: unknown error", what);
        }
    });
}

} // namespace

PopoverViewModel::PopoverViewModel(const Dependencies& dependencies, std::function<void()> openSettings,
                                   QObject* parent)
    : QObject(parent), m_hydrationLogs(dependencies.hydrationLogs), m_drinkPresets(dependencies.drinkPresets),
      m_dailySummaries(dependencies.dailySummaries), m_settings(dependencies.settings),
      m_notificationService(dependencies.notificationService), m_clock(dependencies.clock),
      m_openSettings(std::move(openSettings)) {
    // Each source is read once before it is connected so the model starts with current values; the
    // lambda reads the feed's value at each change because the signal carries none.
    auto& todayFeed = m_hydrationLogs.todayLogs();
    applyTodayLogs(todayFeed.value());
    connect(&todayFeed, &StoreFeedSignals::changed, this, [this, &todayFeed] { applyTodayLogs(todayFeed.value()); });

    GoalCalculatorService& goal = dependencies.goalCalculator;
    applyGoal(goal.goal());
    connect(&goal, &GoalCalculatorService::goalChanged, this, &PopoverViewModel::applyGoal);

    // The preset feeds are held in m_pinnedFeed and m_allFeed, so they and their connections last
    // as long as the model.
    m_pinnedFeed = m_drinkPresets.presetsFeed(PresetFilter::pinned);
    applyPinnedPresets(m_pinnedFeed->value());
    connect(m_pinnedFeed.get(), &StoreFeedSignals::changed, this,
            [this] { applyPinnedPresets(m_pinnedFeed->value()); });
    m_allFeed = m_drinkPresets.presetsFeed(PresetFilter::all);
    applyAllPresets(m_allFeed->value());
    connect(m_allFeed.get(), &StoreFeedSignals::changed, this, [this] { applyAllPresets(m_allFeed->value()); });

    UserProfileRepository& profiles = dependencies.profileRepository;
    applyProfile(profiles.currentProfile());
    connect(&profiles, &UserProfileRepository::profileChanged, this, &PopoverViewModel::applyProfile);

    applyNotificationStatus(m_notificationService.authorizationStatus());
    connect(&m_notificationService, &NotificationStatusSource::authorizationStatusChanged, this,
            &PopoverViewModel::applyNotificationStatus);

    // Settings changes carry no value; applySettings only re-derives the banner, height and
    // progress.
    connect(&m_settings, &SettingsStore::changed, this, &PopoverViewModel::applySettings);

    PersistenceController& store = m_hydrationLogs.persistence();
    connect(&store, &PersistenceController::storeFailed, this, &PopoverViewModel::noticeStoreFailure);
    // A failure from before this model existed is noticed too, since its storeFailed signal was
    // sent before the connection.
    if (store.hasFailed())
        noticeStoreFailure();

    // The announced values start at what the model now holds, so the first change after
    // construction is measured against them rather than against the member defaults.
    m_announcedBanner = showsPermissionBanner();
    m_announcedHeight = preferredHeight();
    m_announcedProgress = progress();
}

PopoverViewModel::~PopoverViewModel() = default;

template <typename Change> void PopoverViewModel::withDerived(Change change) {
    // `change` returns whether it already emitted a property signal; changed() is sent once at the
    // end if it or any derived value moved.
    bool any = change();
    // Compared with what was last announced, not read before the change: the settings store announces
    // after it has written.
    if (m_announcedBanner != showsPermissionBanner()) {
        m_announcedBanner = showsPermissionBanner();
        Q_EMIT showsPermissionBannerChanged();
        any = true;
    }
    // Example: a pinned list growing from 3 to 4 presets makes 2 rows, so the height goes from 496
    // to 584 and preferredHeightChanged is sent here, not by the apply method.
    if (m_announcedHeight != preferredHeight()) {
        m_announcedHeight = preferredHeight();
        Q_EMIT preferredHeightChanged();
        any = true;
    }
    if (!sameNumber(m_announcedProgress, progress())) {
        m_announcedProgress = progress();
        Q_EMIT progressChanged();
        any = true;
    }
    if (any)
        Q_EMIT changed();
}

bool PopoverViewModel::showsPermissionBanner() const {
    // Only a denied status shows it; any other status hides it whatever the dismissed flag says.
    return m_notificationStatus == NotificationAuthorizationStatus::denied && !m_settings.permissionBannerDismissed();
}

double PopoverViewModel::layoutHeight() const {
    // Example: 4 pinned presets give ceil(4 / 3) = 2 rows, 1 extra row, 496 + 88 = 584, plus the
    // banner's height while it shows; 0 to 3 presets add nothing.
    const int rows = int(std::ceil(double(m_pinnedPresets.size()) / 3.0));
    const int extraRows = rows >= 2 ? rows - 1 : 0;
    return baseHeight + rowHeight * extraRows + (showsPermissionBanner() ? m_permissionBannerHeight : 0);
}

double PopoverViewModel::preferredHeight() const {
    const double height = layoutHeight() + m_contentOverflow;
    // A popover taller than its screen's room would hang past the screen's edge, its lower controls out of
    // reach: its content gives way inside the room instead.
    return m_heightLimit ? std::min(height, *m_heightLimit) : height;
}

void PopoverViewModel::setHeightLimit(std::optional<double> height) {
    withDerived([&] {
        // A negative limit is raised to 0; the lambda returns false because only derived values
        // can move here.
        m_heightLimit = height ? std::optional(std::max(0.0, *height)) : std::nullopt;
        return false;
    });
}

void PopoverViewModel::setContentOverflow(double height) {
    withDerived([&] {
        // Negative overflow counts as none.
        m_contentOverflow = std::max(0.0, height);
        return false;
    });
}

void PopoverViewModel::setPermissionBannerHeight(double height) {
    withDerived([&] {
        // The banner height is stored as passed; it moves the preferred height only while the
        // banner shows.
        m_permissionBannerHeight = height;
        return false;
    });
}

double PopoverViewModel::progress() const {
    // Example: 1,250 of 2,500 ml gives 0.5; a goal of 0 or below gives 0.
    return m_goalMl > 0 ? m_totalMl / m_goalMl : 0;
}

std::optional<TimelineCaffeine> PopoverViewModel::timelineCaffeine() const {
    // A caffeine total that is not above zero, NaN included, hides the chip.
    if (!m_settings.caffeineTrackingEnabled() || !(m_caffeineMg > 0))
        return std::nullopt;
    return TimelineCaffeine{m_caffeineMg, m_settings.caffeineDailyLimitMg()};
}

void PopoverViewModel::setLastAddedLogTimestamp(const std::optional<QDateTime>& timestamp) {
    // Setting the value it already holds emits nothing.
    if (m_lastAddedLogTimestamp == timestamp)
        return;
    m_lastAddedLogTimestamp = timestamp;
    Q_EMIT lastAddedLogTimestampChanged();
    Q_EMIT changed();
}

void PopoverViewModel::setShowingCustomAmount(bool showing) {
    if (m_isShowingCustomAmount == showing)
        return;
    m_isShowingCustomAmount = showing;
    Q_EMIT isShowingCustomAmountChanged();
    Q_EMIT changed();
}

void PopoverViewModel::setLastAdded(std::optional<QUuid> id, std::optional<double> amountMl,
                                    std::optional<QDateTime> timestamp) {
    // The id has no signal of its own; only the amount and the timestamp are properties, so only
    // their moves emit.
    m_lastAddedLogId = id;
    const bool amountMoved = m_lastAddedAmountMl != amountMl;
    m_lastAddedAmountMl = amountMl;
    const bool timestampMoved = m_lastAddedLogTimestamp != timestamp;
    m_lastAddedLogTimestamp = timestamp;
    if (amountMoved)
        Q_EMIT lastAddedAmountMlChanged();
    if (timestampMoved)
        Q_EMIT lastAddedLogTimestampChanged();
    if (amountMoved || timestampMoved)
        Q_EMIT changed();
}

QFuture<void> PopoverViewModel::log(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl) {
    // A NaN amount is refused too, as the comparison is false for it.
    if (!(amountMl > 0))
        return QtFuture::makeReadyFuture();
    return handleWrite(m_hydrationLogs.addLog(preset, source, amountMl), this, "log",
                       [this, source, amountMl](const HydrationLog& log) {
                           // The undo window runs from the log's creation, the instant the store measures it
                           // from too.
                           setLastAdded(log.id, amountMl, log.createdAt);
                           // Only custom amounts enter the recents, at once rather than waiting
                           // for the feed; refreshCustomAmountRecents rebuilds the list from
                           // today's logs whenever they arrive.
                           if (source == LogSource::customAmount)
                               rememberCustomAmount(amountMl);
                           HapticAndAnimationCoordinator::emit(UIPulseEvent::rippleStart);
                       });
}

QFuture<void> PopoverViewModel::undoLastAdd() {
    if (!m_lastAddedLogId)
        return QtFuture::makeReadyFuture();
    // The id is copied before the write so the continuation can tell whether a newer log took the
    // offer meanwhile.
    const QUuid id = *m_lastAddedLogId;
    return handleWrite(m_hydrationLogs.undo(id), this, "undo", [this, id](const std::optional<HydrationLog>&) {
        // A drink logged while the undo was on its way keeps its own undo.
        if (m_lastAddedLogId == id)
            setLastAdded(std::nullopt, std::nullopt, std::nullopt);
        // The bounce is emitted whether or not the offer was cleared.
        HapticAndAnimationCoordinator::emit(UIPulseEvent::undoBounce);
    });
}

QFuture<void> PopoverViewModel::updateLog(const QUuid& id, const LogEntryDraft& draft) {
    // The log returned by the update is not used here.
    return handleWrite(m_hydrationLogs.updateLog(id, draft.amountMl, draft.drink, draft.timestamp), this, "updateLog",
                       [](const HydrationLog&) {});
}

QFuture<void> PopoverViewModel::deleteLog(const QUuid& id) {
    return handleWrite(m_hydrationLogs.softDelete(id), this, "deleteLog", [] {});
}

void PopoverViewModel::rememberCustomAmount(double amountMl) {
    // Example: recents [250, 300, 150, 500], remembering 300 gives [300, 250, 150, 500];
    // remembering 200 then gives [200, 300, 250, 150], with 500 dropped.
    QList<double> recents = m_customAmountRecents;
    recents.removeAll(amountMl);
    recents.prepend(amountMl);
    while (recents.size() > maxCustomAmountRecents)
        recents.removeLast();
    setCustomAmountRecents(recents);
}

void PopoverViewModel::setCustomAmountRecents(const QList<double>& recents) {
    if (recents == m_customAmountRecents)
        return;
    m_customAmountRecents = recents;
    Q_EMIT customAmountRecentsChanged();
    Q_EMIT changed();
}

void PopoverViewModel::openSettings() const {
    // Without a callback, as the constructor's default allows, this does nothing.
    if (m_openSettings)
        m_openSettings();
}

void PopoverViewModel::dismissPermissionBanner() {
    // The settings store announces the change; applySettings then announces the smaller height.
    m_settings.setPermissionBannerDismissed(true);
}

void PopoverViewModel::noticeStoreFailure() {
    // m_storeFailureNoticed is never reset, so once dismissed the notice stays closed for the rest
    // of the process.
    if (m_storeFailureNoticed)
        return;
    m_storeFailureNoticed = true;
    m_showsStoreFailure = true;
    qCInfo(Logger::popover, "Telling the user that the store failed");
    Q_EMIT showsStoreFailureChanged();
    Q_EMIT changed();
}

void PopoverViewModel::dismissStoreFailure() {
    // A second dismiss sends nothing.
    if (!m_showsStoreFailure)
        return;
    m_showsStoreFailure = false;
    Q_EMIT showsStoreFailureChanged();
    Q_EMIT changed();
}

void PopoverViewModel::applyTodayLogs(const QList<HydrationLog>& logs) {
    // Logs with deletedAt set are left out of the list and of both totals; the total adds each
    // log's adjusted amount, not the amount entered.
    QList<HydrationLog> live;
    live.reserve(logs.size());
    std::copy_if(logs.begin(), logs.end(), std::back_inserter(live),
                 [](const HydrationLog& log) { return !log.deletedAt; });
    live = sortNewestFirst(live);
    double total = 0;
    double caffeine = 0;
    for (const HydrationLog& log : live) {
        total += log.adjustedMl;
        caffeine += log.caffeineMg;
    }
    withDerived([&] {
        bool any = false;
        if (live != m_todayLogs) {
            m_todayLogs = live;
            Q_EMIT todayLogsChanged();
            any = true;
        }
        if (!sameNumber(total, m_totalMl)) {
            m_totalMl = total;
            Q_EMIT totalMlChanged();
            any = true;
        }
        if (!sameNumber(caffeine, m_caffeineMg)) {
            m_caffeineMg = caffeine;
            Q_EMIT caffeineMgChanged();
            any = true;
        }
        // The drink offered for undo was edited: the offer names what undo would now remove.
        const auto offered = std::find_if(live.begin(), live.end(),
                                          [this](const HydrationLog& log) { return log.id == m_lastAddedLogId; });
        // Only while an amount is offered and its log is still live; a log that has left the list
        // leaves the offer as it was.
        if (m_lastAddedAmountMl && offered != live.end() && offered->amountMl != *m_lastAddedAmountMl) {
            m_lastAddedAmountMl = offered->amountMl;
            Q_EMIT lastAddedAmountMlChanged();
            any = true;
        }
        return any;
    });
    // Runs on the same live, sorted list once the model's own values are in place.
    refreshCustomAmountRecents(live);
}

void PopoverViewModel::refreshCustomAmountRecents(const QList<HydrationLog>& liveLogs) {
    QList<HydrationLog> custom;
    std::copy_if(liveLogs.begin(), liveLogs.end(), std::back_inserter(custom),
                 [](const HydrationLog& log) { return log.source == LogSource::customAmount; });
    QList<double> recents;
    // Example: custom logs newest first of 300, 250, 300, 500, 200, 100 give [300, 250, 500, 200];
    // the second 300 is skipped and the loop stops at four.
    for (const HydrationLog& log : sortNewestFirst(custom)) {
        if (!recents.contains(log.amountMl))
            recents.append(log.amountMl);
        if (recents.size() == maxCustomAmountRecents)
            break;
    }
    setCustomAmountRecents(recents);
}

// A goal change moves the progress, which withDerived then announces.
void PopoverViewModel::applyGoal(double goal) {
    withDerived([&] {
        if (sameNumber(goal, m_goalMl))
            return false;
        m_goalMl = goal;
        Q_EMIT goalMlChanged();
        return true;
    });
}

void PopoverViewModel::applyPinnedPresets(const QList<DrinkPreset>& presets) {
    withDerived([&] {
        if (presets == m_pinnedPresets)
            return false;
        m_pinnedPresets = presets;
        Q_EMIT pinnedPresetsChanged();
        return true;
    });
}

// All presets move none of the derived values, so this runs without withDerived.
void PopoverViewModel::applyAllPresets(const QList<DrinkPreset>& presets) {
    if (presets == m_allPresets)
        return;
    m_allPresets = presets;
    Q_EMIT allPresetsChanged();
    Q_EMIT changed();
}

void PopoverViewModel::applyProfile(const std::optional<UserProfile>& profile) {
    // The last profile is recorded even when empty, so a profile that comes back after none is
    // applied again; an empty profile keeps the unit system and day start as they were.
    const bool repeat = profile == m_lastProfile;
    m_lastProfile = profile;
    if (repeat || !profile)
        return;
    bool any = false;
    // These two values move none of the derived ones, so this runs without withDerived.
    if (profile->unitSystem != m_unitSystem) {
        m_unitSystem = profile->unitSystem;
        Q_EMIT unitSystemChanged();
        any = true;
    }
    if (profile->dayStartHour != m_dayStartHour) {
        m_dayStartHour = profile->dayStartHour;
        Q_EMIT dayStartHourChanged();
        any = true;
    }
    if (any)
        Q_EMIT changed();
}

void PopoverViewModel::applyNotificationStatus(NotificationAuthorizationStatus status) {
    withDerived([&] {
        if (status == m_notificationStatus)
            return false;
        m_notificationStatus = status;
        Q_EMIT notificationStatusChanged();
        return true;
    });
    // Allowed again: a later denial shows the notice again.
    if (allowsNotifications(status) && m_settings.permissionBannerDismissed())
        m_settings.setPermissionBannerDismissed(false);
}

// Returns true so changed() is always sent, since the caffeine chip reads the settings store
// directly and has no signal of its own.
void PopoverViewModel::applySettings() {
    // The banner flag and the caffeine settings live in the settings store.
    withDerived([] { return true; });
}

} // namespace Nerlo

#include "moc_PopoverViewModel.cpp"
