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

#include <QObject>
#include <QTimeZone>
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
class WidgetSnapshotWriter : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1String widgetKind{"NerloWidget"};

    // `endOfDay` is the wall-clock deadline kept at the latest snapshot's validUntil.
    WidgetSnapshotWriter(DailySummaryRepository& dailySummaries, UserProfileRepository& profileRepository,
                         WidgetTimelines& timelines, std::unique_ptr<Deadline> endOfDay,
                         const Clock& clock = SystemClock::shared(), QTimeZone zone = processTimeZone(),
                         QObject* parent = nullptr);
    ~WidgetSnapshotWriter() override;

    // Subscribes to the application's feeds, reading each current value once as a new subscriber does.
    // Equal profiles in a row are dropped: the writer's own profile load republishes the profile, which
    // would otherwise make it write for ever.
    void connectInputs(HydrationLogRepository& hydrationLogs, GoalCalculatorService& goal,
                       StoreFeed<QList<DrinkPreset>>& pinnedPresets, PersistenceController& persistence);

    void updateTodayLogs(const QList<HydrationLog>& logs);
    void updateGoal(double goalMl);
    void updateUnitSystem(UnitSystem unitSystem);
    void updatePinnedPresets(const QList<DrinkPreset>& presets);

    // Queues one attempt; returns at once.
    void scheduleWrite();
    // No attempt running or queued.
    bool isIdle() const { return !m_attemptRunning && m_pendingAttempts == 0; }

    // What one attempt builds, from the inputs and the three store reads.
    struct Inputs {
        double todayTotalMl = 0;
        double goalMl = 0;
        UnitSystem unitSystem = UnitSystem::ml;
        QList<DrinkPreset> pinnedPresets;
    };
    static WidgetSnapshot makeSnapshot(const Inputs& inputs, const QList<DailySummary>& summaries, int streakDays,
                                       int dayStartHour, const QDateTime& now, const QTimeZone& zone);
    static QList<WidgetDay> makeWeek(const QList<DailySummary>& summaries, const QDateTime& now, int dayStartHour,
                                     double todayTotalMl, double goalMl, const QTimeZone& zone);
    static QDateTime validUntil(const QDateTime& now, int dayStartHour, const QTimeZone& zone);

private:
    void startNextAttempt();
    void write();
    void finishAttempt();
    // Writes the snapshot unless it is the one written last, then finishes the attempt.
    void store(const WidgetSnapshot& snapshot);
    void writeFailed(const QString& text);
    void profileChanged(const std::optional<UserProfile>& profile);

    DailySummaryRepository& m_dailySummaries;
    UserProfileRepository& m_profileRepository;
    WidgetTimelines& m_timelines;
    std::unique_ptr<Deadline> m_endOfDay;
    const Clock& m_clock;
    QTimeZone m_zone;
    Inputs m_inputs;
    std::optional<UserProfile> m_lastProfile;
    std::optional<WidgetSnapshot> m_lastWritten;
    int m_pendingAttempts = 0;
    bool m_attemptRunning = false;
    bool m_readingInputs = false;
    SerialExecutor m_disk{QStringLiteral("Nerlo widget snapshot")};
};

} // namespace Nerlo
