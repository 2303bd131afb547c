#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/DailySummary.h"
#include "app/records/store/DrinkPreset.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/UserProfile.h"
#include "app/services/shared/WidgetSnapshot.h"
#include "platform/core/Clock.h"
#include "platform/core/Deadline.h"
#include "platform/core/SerialExecutor.h"
#include "platform/core/Timer.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTimeZone>
#include <chrono>
#include <memory>
#include <optional>

namespace Nerlo {

class DailySummaryRepository;
class GoalCalculatorService;
class HydrationLogRepository;
class PersistenceController;
class UserProfileRepository;
class WidgetTimelines;
template <typename Value> class StoreFeed;

// Keeps "widget-snapshot.json" in step with the application and asks the widget to reload after each
// write. Every delivered input value asks for an attempt; attempts run one after another, each reading the
// inputs as they are when it builds, so the requests made while one runs are one attempt after it. An
// attempt builds on the main thread and writes on a thread of the writer's own, which the writer's end waits
// for. An attempt whose snapshot has the same content as the last one written writes nothing and reloads
// nothing, so the extra attempts below cost only three store reads.
//
// Beside the inputs, an attempt is also made after every save of the store (a reseal of a past day changes
// the week without changing today's logs) and when the snapshot's day ends, so that after a day without
// drinks the widget does not show the day as ended all the next day.
//
// The snapshot also names the drinks parked by the widget that the store holds for its day
// (storedPendingIds): each drink from the widget seen among today's logs, and still once deleted, for the
// store then counts it as it stands and its parked file must no longer add it. The drain removes a parked
// file only once a written snapshot accounts for its drink (written()), so the widget, which adds the
// parked drinks not named, shows the store's total at every moment, however Nerlo ends. The widget reads no
// snapshot naming more than WidgetSnapshot::maxStoredPendingIds drinks, so on a day with more the snapshot
// names the ones seen stored last: a file still parked belongs to one of those (the drain keeps few files
// waiting, and tells of each through keepNaming()), and an older drink's file is long gone.
//
// A write the disk refused (an immutable file, a full or read-only folder) is tried again on a timer, after
// firstRetryDelay and twice as long after each refusal that follows, up to longestRetryDelay. The drain stops
// storing while many drinks wait for a snapshot, so nothing else may ever ask for one. Requests made meanwhile
// wait for the retry: a refusing disk is not tried once per save.
class WidgetSnapshotWriter : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1String widgetKind{"NerloWidget"};
    // Short enough that a snapshot that can be written again is written within seconds.
    static constexpr std::chrono::seconds firstRetryDelay{1};
    static constexpr std::chrono::seconds longestRetryDelay{5};

    // `endOfDay` is the wall-clock deadline kept at the latest snapshot's validUntil.
    WidgetSnapshotWriter(DailySummaryRepository& dailySummaries, UserProfileRepository& profileRepository,
                         WidgetTimelines& timelines, std::unique_ptr<Deadline> endOfDay,
                         TimerFactory& timers = QtTimerFactory::shared(), const Clock& clock = SystemClock::shared(),
                         QTimeZone zone = processTimeZone(), QObject* parent = nullptr);
    ~WidgetSnapshotWriter() override;

    // Subscribes to the application's feeds, reading each current value once as a new subscriber does.
    // Equal profiles in a row are dropped: the writer's own profile load republishes the profile, which
    // would otherwise make it write for ever.
    void connectInputs(HydrationLogRepository& hydrationLogs, GoalCalculatorService& goal,
                       StoreFeed<QList<DrinkPreset>>& pinnedPresets, PersistenceController& persistence);

    // Also notes the drinks from the widget among them, for the snapshot to name.
    void updateTodayLogs(const QList<HydrationLog>& logs);
    // The drain stored this drink again, or anew, and its file waits for a snapshot that names it: counted as
    // seen stored now. A drink not yet among today's logs comes with them, as seen last.
    void keepNaming(const HydrationLog& log);
    void updateGoal(double goalMl);
    void updateUnitSystem(UnitSystem unitSystem);
    void updatePinnedPresets(const QList<DrinkPreset>& presets);

    // Queues one attempt; returns at once.
    void scheduleWrite();
    // No attempt running or about to start; one may wait for the retry of a refused write.
    bool isIdle() const { return !m_attemptRunning && (m_pendingAttempts == 0 || m_retry->isActive()); }

    // Nerlo is ending: the event loop runs no more, so an attempt under way never ends, and the feeds have
    // not caught up with the last saves. Reads today's logs, the week and the streak on the store's worker,
    // behind every write handed to it so far, waiting at most `limit` for them, and hands the snapshot they
    // make to the writer's thread, whose end (the destructor) waits for it. Makes no attempt after this.
    void finish(std::chrono::milliseconds limit);

    // The last snapshot written by this process, if any.
    const std::optional<WidgetSnapshot>& lastWritten() const { return m_lastWritten; }

    // What one attempt builds, from the inputs and the three store reads.
    struct Inputs {
        double todayTotalMl = 0;
        double goalMl = 0;
        UnitSystem unitSystem = UnitSystem::ml;
        QList<DrinkPreset> pinnedPresets;
        // The drinks from the widget seen among today's logs, by the day each was stored into, each with when
        // it was last seen stored (a count that only grows). The snapshot names those of its own day, at most
        // the maxStoredPendingIds seen last, in the order of their ids, so the same drinks make the same
        // content.
        QMap<QString, QHash<QUuid, quint64>> storedPending;
    };
    static WidgetSnapshot makeSnapshot(const Inputs& inputs, const QList<DailySummary>& summaries, int streakDays,
                                       int dayStartHour, const QDateTime& now, const QTimeZone& zone);
    static QList<WidgetDay> makeWeek(const QList<DailySummary>& summaries, const QDateTime& now, int dayStartHour,
                                     double todayTotalMl, double goalMl, const QTimeZone& zone);
    static QDateTime validUntil(const QDateTime& now, int dayStartHour, const QTimeZone& zone);

Q_SIGNALS:
    // A snapshot reached the file.
    void written(const WidgetSnapshot& snapshot);

private:
    void startNextAttempt();
    void write();
    void finishAttempt();
    // Writes the snapshot unless it is the one written last, then finishes the attempt.
    void store(const WidgetSnapshot& snapshot);
    void encodeFailed(const QString& text);
    void writeRefused(const QString& text);
    void profileChanged(const std::optional<UserProfile>& profile);
    void noteStoredPending(const QList<HydrationLog>& logs);
    // Keeps the noted drinks to `today` and later: the snapshot names only those of its own day.
    void forgetEarlierDays(const QString& today);

    DailySummaryRepository& m_dailySummaries;
    UserProfileRepository& m_profileRepository;
    WidgetTimelines& m_timelines;
    HydrationLogRepository* m_hydrationLogs = nullptr;
    std::unique_ptr<Deadline> m_endOfDay;
    const Clock& m_clock;
    QTimeZone m_zone;
    std::unique_ptr<Timer> m_retry;
    // The wait before the next retry.
    std::chrono::seconds m_retryDelay = firstRetryDelay;
    Inputs m_inputs;
    quint64 m_lastSeenStored = 0;
    std::optional<UserProfile> m_lastProfile;
    std::optional<WidgetSnapshot> m_lastWritten;
    // Handed to the writer's thread and not yet written.
    std::optional<WidgetSnapshot> m_writing;
    bool m_finished = false;
    int m_pendingAttempts = 0;
    bool m_attemptRunning = false;
    bool m_readingInputs = false;
    SerialExecutor m_disk{QStringLiteral("Nerlo widget snapshot")};
};

} // namespace Nerlo
