#pragma once

#include "LogEntryDraft.h"
#include "NotificationStatusSource.h"
#include "app/records/core/UnitSystem.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/UserProfile.h"
#include "platform/core/Clock.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

class DailySummaryRepository;
class GoalCalculatorService;
class HydrationLogRepository;
class SettingsStore;
class UserProfileRepository;

// Today's caffeine against the daily limit, for the timeline's chip.
struct TimelineCaffeine {
    double totalMg = 0;
    int limitMg = 0;
    bool operator==(const TimelineCaffeine&) const = default;
};

// The state behind the popover: today's logs and totals, the goal, the presets, the unit system, the
// notification permission, the drink just logged (for undo) and the recent custom amounts, all kept
// current from the repositories and services it is built with. Its four writes (log, undo, edit,
// delete) catch and log their failures and never fail to the caller; their futures finish once the
// model's own state has changed. Main thread only.
class PopoverViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Nerlo::HydrationLog> todayLogs READ todayLogs NOTIFY todayLogsChanged)
    Q_PROPERTY(double totalMl READ totalMl NOTIFY totalMlChanged)
    Q_PROPERTY(double caffeineMg READ caffeineMg NOTIFY caffeineMgChanged)
    Q_PROPERTY(double goalMl READ goalMl NOTIFY goalMlChanged)
    Q_PROPERTY(QList<Nerlo::DrinkPreset> pinnedPresets READ pinnedPresets NOTIFY pinnedPresetsChanged)
    Q_PROPERTY(QList<Nerlo::DrinkPreset> allPresets READ allPresets NOTIFY allPresetsChanged)
    Q_PROPERTY(Nerlo::UnitSystem unitSystem READ unitSystem NOTIFY unitSystemChanged)
    Q_PROPERTY(int dayStartHour READ dayStartHour NOTIFY dayStartHourChanged)
    Q_PROPERTY(QList<double> customAmountRecents READ customAmountRecents NOTIFY customAmountRecentsChanged)
    Q_PROPERTY(std::optional<double> lastAddedAmountMl READ lastAddedAmountMl NOTIFY lastAddedAmountMlChanged)
    Q_PROPERTY(std::optional<QDateTime> lastAddedLogTimestamp READ lastAddedLogTimestamp WRITE setLastAddedLogTimestamp
                   NOTIFY lastAddedLogTimestampChanged)
    Q_PROPERTY(
        QuendrelKit::UNAuthorizationStatus notificationStatus READ notificationStatus NOTIFY notificationStatusChanged)
    Q_PROPERTY(bool isShowingCustomAmount READ isShowingCustomAmount WRITE setShowingCustomAmount NOTIFY
                   isShowingCustomAmountChanged)
    Q_PROPERTY(bool showsPermissionBanner READ showsPermissionBanner NOTIFY showsPermissionBannerChanged)
    Q_PROPERTY(double preferredHeight READ preferredHeight NOTIFY preferredHeightChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool showsStoreFailure READ showsStoreFailure NOTIFY showsStoreFailureChanged)

public:
    struct Dependencies {
        HydrationLogRepository& hydrationLogs;
        DrinkPresetRepository& drinkPresets;
        DailySummaryRepository& dailySummaries;
        UserProfileRepository& profileRepository;
        GoalCalculatorService& goalCalculator;
        SettingsStore& settings;
        NotificationStatusSource& notificationService;
        const Clock& clock;
    };

    // Reads every source once and follows it from then on, in this order: today's logs, the goal, the
    // presets, the profile, the notification permission.
    PopoverViewModel(const Dependencies& dependencies, std::function<void()> openSettings = {},
                     QObject* parent = nullptr);
    ~PopoverViewModel() override;

    const QList<HydrationLog>& todayLogs() const { return m_todayLogs; }
    double totalMl() const { return m_totalMl; }
    double caffeineMg() const { return m_caffeineMg; }
    double goalMl() const { return m_goalMl; }
    const QList<DrinkPreset>& pinnedPresets() const { return m_pinnedPresets; }
    const QList<DrinkPreset>& allPresets() const { return m_allPresets; }
    UnitSystem unitSystem() const { return m_unitSystem; }
    int dayStartHour() const { return m_dayStartHour; }
    const QList<double>& customAmountRecents() const { return m_customAmountRecents; }
    // The amount of the drink logged last, as entered; an edit of that drink moves it along.
    std::optional<double> lastAddedAmountMl() const { return m_lastAddedAmountMl; }
    // The creation time of the drink logged last, while its undo is offered; the undo toast clears it when
    // the undo window ends.
    std::optional<QDateTime> lastAddedLogTimestamp() const { return m_lastAddedLogTimestamp; }
    void setLastAddedLogTimestamp(const std::optional<QDateTime>& timestamp);
    std::optional<QUuid> lastAddedLogId() const { return m_lastAddedLogId; }
    NotificationAuthorizationStatus notificationStatus() const { return m_notificationStatus; }
    bool isShowingCustomAmount() const { return m_isShowingCustomAmount; }
    void setShowingCustomAmount(bool showing);

    // Notifications are denied and the user has not dismissed the notice.
    bool showsPermissionBanner() const;
    // 496 points, 88 more for each row of quick-add tiles beyond the first, the banner's room while it
    // shows, and what the content needs beyond all that; never more than the height limit.
    double preferredHeight() const;
    // The height the popover's parts are laid out for: preferredHeight() before the content's overflow and
    // the height limit.
    double layoutHeight() const;
    // The most the popover may be high where it is placed: the free room below its tray icon (above it, for
    // an icon in the screen's lower half). None until it is placed.
    std::optional<double> heightLimit() const { return m_heightLimit; }
    void setHeightLimit(std::optional<double> height);
    // What the popover's content needs beyond its height that its page does not give way to (a long
    // translation, a new day's verdict on two lines): the popover grows by it rather than cut a text.
    double contentOverflow() const { return m_contentOverflow; }
    void setContentOverflow(double height);
    // The room the banner takes, its margin above included: 34 until the popover measures its text, which
    // may take two lines.
    double permissionBannerHeight() const { return m_permissionBannerHeight; }
    void setPermissionBannerHeight(double height);
    // total ÷ goal, unbounded; 0 without a goal.
    double progress() const;
    // Nothing logged today yet: the hero shows the first-day hint.
    bool isDayOne() const { return m_todayLogs.isEmpty() && m_totalMl == 0; }
    // The timeline's caffeine chip: only while tracking is on and some caffeine was logged today.
    std::optional<TimelineCaffeine> timelineCaffeine() const;

    DailySummaryRepository& dailySummaries() const { return m_dailySummaries; }
    HydrationLogRepository& hydrationLogs() const { return m_hydrationLogs; }
    SettingsStore& settings() const { return m_settings; }
    const Clock& clock() const { return m_clock; }

    // Logs a drink. An amount that is not above 0 writes nothing and changes nothing.
    QFuture<void> log(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl);
    // Removes the drink logged last while the store still allows it, and ends its undo either way.
    QFuture<void> undoLastAdd();
    QFuture<void> updateLog(const QUuid& id, const LogEntryDraft& draft);
    QFuture<void> deleteLog(const QUuid& id);
    // Puts the amount first among the recent custom amounts, each amount once, four at most.
    void rememberCustomAmount(double amountMl);

    // Opens the settings window (the top bar's button, the quick-add row's pin prompt).
    void openSettings() const;
    // Stores that the user dismissed the permission notice; the popover shrinks by its height.
    void dismissPermissionBanner();

    // The store refused a read or a write since Nerlo started (what it read then showed as nothing, what it
    // wrote was lost), and the user has not closed the notice that says so. It is shown once a process:
    // later failures do not bring it back.
    bool showsStoreFailure() const { return m_showsStoreFailure; }
    void dismissStoreFailure();

Q_SIGNALS:
    void todayLogsChanged();
    void totalMlChanged();
    void caffeineMgChanged();
    void goalMlChanged();
    void pinnedPresetsChanged();
    void allPresetsChanged();
    void unitSystemChanged();
    void dayStartHourChanged();
    void customAmountRecentsChanged();
    void lastAddedAmountMlChanged();
    void lastAddedLogTimestampChanged();
    void notificationStatusChanged();
    void isShowingCustomAmountChanged();
    void showsPermissionBannerChanged();
    void preferredHeightChanged();
    void progressChanged();
    void showsStoreFailureChanged();
    // Sent after any of the above, once per change, for views that redraw as a whole.
    void changed();

private:
    void applyTodayLogs(const QList<HydrationLog>& logs);
    void refreshCustomAmountRecents(const QList<HydrationLog>& liveLogs);
    void applyGoal(double goal);
    void applyPinnedPresets(const QList<DrinkPreset>& presets);
    void applyAllPresets(const QList<DrinkPreset>& presets);
    void applyProfile(const std::optional<UserProfile>& profile);
    void applyNotificationStatus(NotificationAuthorizationStatus status);
    void applySettings();
    void noticeStoreFailure();
    void setCustomAmountRecents(const QList<double>& recents);
    void setLastAdded(std::optional<QUuid> id, std::optional<double> amountMl, std::optional<QDateTime> timestamp);

    // Runs `change`, then announces the height, the banner and the progress where they moved.
    template <typename Change> void withDerived(Change change);

    HydrationLogRepository& m_hydrationLogs;
    DrinkPresetRepository& m_drinkPresets;
    DailySummaryRepository& m_dailySummaries;
    SettingsStore& m_settings;
    NotificationStatusSource& m_notificationService;
    const Clock& m_clock;
    std::function<void()> m_openSettings;
    std::unique_ptr<PresetFeed> m_pinnedFeed;
    std::unique_ptr<PresetFeed> m_allFeed;
    std::optional<UserProfile> m_lastProfile;

    QList<HydrationLog> m_todayLogs;
    double m_totalMl = 0;
    double m_caffeineMg = 0;
    double m_goalMl = 0;
    QList<DrinkPreset> m_pinnedPresets;
    QList<DrinkPreset> m_allPresets;
    UnitSystem m_unitSystem = UnitSystem::ml;
    int m_dayStartHour = 4;
    QList<double> m_customAmountRecents;
    std::optional<double> m_lastAddedAmountMl;
    std::optional<QDateTime> m_lastAddedLogTimestamp;
    NotificationAuthorizationStatus m_notificationStatus = NotificationAuthorizationStatus::authorized;
    bool m_isShowingCustomAmount = false;
    std::optional<QUuid> m_lastAddedLogId;
    double m_permissionBannerHeight = 34;
    double m_contentOverflow = 0;
    std::optional<double> m_heightLimit;
    bool m_showsStoreFailure = false;
    bool m_storeFailureNoticed = false;
    bool m_announcedBanner = false;
    double m_announcedHeight = 0;
    double m_announcedProgress = 0;
};

} // namespace Nerlo
