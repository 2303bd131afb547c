#pragma once

#include "StatisticsReads.h"
#include "app/records/store/DailySummary.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/HydrationLog.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

class DailySummaryRepository;
class HydrationLogRepository;
class PersistenceController;

// The statistics page's model: today's live logs, the last 30 logical days, the streak, one month and one
// year chosen by offsets back from today, the year's top drink, the earliest day on record and, while a
// day is open, that day's logs and summary. Every value is reloaded after each save of the store; the
// page's own writes show up only through that reload. Main thread only.
//
// Each refresh supersedes the one before: an older load stops at its next read and publishes nothing, so
// the properties always hold one complete load, never a mix of two.
class StatisticsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentStreak READ currentStreak NOTIFY currentStreakChanged)
    Q_PROPERTY(int monthOffset READ monthOffset WRITE setMonthOffset NOTIFY monthOffsetChanged)
    Q_PROPERTY(int yearOffset READ yearOffset WRITE setYearOffset NOTIFY yearOffsetChanged)
    Q_PROPERTY(double todayTotalMl READ todayTotalMl NOTIFY todayLogsChanged)

public:
    using DayStartHourProvider = std::function<int()>;

    // The page's form: reads the repositories, takes the day-start hour from `store`'s view context.
    StatisticsViewModel(DailySummaryRepository& summaries, HydrationLogRepository& logs, PersistenceController& store,
                        const Clock& clock = SystemClock::shared(), QObject* parent = nullptr);
    StatisticsViewModel(std::unique_ptr<StatisticsReads> reads, HydrationLogRepository& logs,
                        PersistenceController& store, DayStartHourProvider dayStartHour, const Clock& clock,
                        QObject* parent = nullptr);
    ~StatisticsViewModel() override;

    // The stored profile's day-start hour read on the view context, 4 without a profile or on a failed read.
    static int storedDayStartHour(PersistenceController& store);

    const QList<HydrationLog>& todayLogs() const { return m_todayLogs; }
    const QList<DailySummary>& summaries() const { return m_summaries; }
    int currentStreak() const { return m_currentStreak; }
    const std::optional<QString>& detailDayKey() const { return m_detailDayKey; }
    const QList<HydrationLog>& detailLogs() const { return m_detailLogs; }
    const std::optional<DailySummary>& detailSummary() const { return m_detailSummary; }
    int monthOffset() const { return m_monthOffset; }
    int yearOffset() const { return m_yearOffset; }
    const QList<DailySummary>& monthSummaries() const { return m_monthSummaries; }
    const QList<DailySummary>& yearSummaries() const { return m_yearSummaries; }
    const std::optional<DrinkTally>& yearTopDrink() const { return m_yearTopDrink; }
    const std::optional<QString>& earliestDayKey() const { return m_earliestDayKey; }

    // Offsets below 0 are taken as 0. Changing an offset does not reload; the tabs call refresh().
    void setMonthOffset(int offset);
    void setYearOffset(int offset);

    int dayStartHour() const { return m_dayStartHour(); }
    QDateTime now() const { return m_clock.now(); }
    QString todayKey() const;

    // Derived afresh at each read.
    double todayTotalMl() const;
    std::optional<DailySummary> todaySummary() const;
    QList<DailySummary> lastSevenDaysSummaries() const;
    QDate displayedMonthStart() const;
    double monthDailyAverageMl() const;
    bool hasEarlierMonth() const;
    int selectedYear() const;
    bool hasEarlierYear() const;

    // The month pager's and the year pager's steps: each moves its offset only where there is somewhere to
    // go and then reloads; they return whether they moved.
    bool showEarlierMonth();
    bool showLaterMonth();
    bool showEarlierYear();
    bool showLaterYear();

    // Starts a new load and returns at once.
    void refresh();
    void openDayDetail(const QString& dayKey);
    void closeDayDetail();

    // The page's writes, through the log repository (which reseals the touched days). They never fail
    // outward: a failure is logged under "persistence" and changes nothing here. The futures finish when
    // the write has settled.
    QFuture<void> addEntry(double amountMl, const LogDrinkEdit& drink, const QDateTime& timestamp);
    QFuture<void> updateEntry(const QUuid& id, double amountMl, const LogDrinkEdit& drink, const QDateTime& timestamp);
    QFuture<void> deleteEntry(const QUuid& id);

Q_SIGNALS:
    void todayLogsChanged();
    void summariesChanged();
    void currentStreakChanged();
    void detailChanged();
    void monthOffsetChanged();
    void yearOffsetChanged();
    void monthSummariesChanged();
    void yearSummariesChanged();
    void yearTopDrinkChanged();
    void earliestDayKeyChanged();
    // After a load was published whole (all the signals above that apply have been sent).
    void refreshed();

private:
    struct Load;
    void takeTodayLogs();
    void step(const std::shared_ptr<Load>& load);
    template <typename T, typename Assign>
    void read(const std::shared_ptr<Load>& load, QFuture<T> answer, Assign assign);
    void publish(const Load& load);

    std::unique_ptr<StatisticsReads> m_reads;
    HydrationLogRepository& m_logs;
    DayStartHourProvider m_dayStartHour;
    const Clock& m_clock;
    quint64 m_generation = 0;

    QList<HydrationLog> m_todayLogs;
    QList<DailySummary> m_summaries;
    int m_currentStreak = 0;
    std::optional<QString> m_detailDayKey;
    QList<HydrationLog> m_detailLogs;
    std::optional<DailySummary> m_detailSummary;
    int m_monthOffset = 0;
    int m_yearOffset = 0;
    QList<DailySummary> m_monthSummaries;
    QList<DailySummary> m_yearSummaries;
    std::optional<DrinkTally> m_yearTopDrink;
    std::optional<QString> m_earliestDayKey;
};

// The first and the last day key of the month that holds `date`.
std::pair<QString, QString> monthKeyRange(QDate date);

} // namespace Nerlo
