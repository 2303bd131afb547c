/*
 * Loads what the statistics page shows through a `StatisticsReads` interface and keeps it,
 * together with today's live logs taken from the log repository's feed. `refresh` snapshots the
 * day, month and year keys from one clock reading and the current offsets into a `Load`, then
 * `step` issues one read at a time, each answer handled by `read` advancing to the next, until
 * `publish` copies everything into the members and emits the change signals. A generation counter
 * makes any newer refresh abandon older loads at their next answer. Month and year navigation
 * moves an offset and refreshes; an open day detail adds two reads to the chain; entry edits go
 * straight to the log repository with failures logged.
 */
#include "StatisticsViewModel.h"

#include "app/records/core/DayKey.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

#include <algorithm>

namespace Nerlo {

namespace {

// The recent window reaches 29 days of 24 h back; the week tab keeps the last seven logical days of it.
constexpr qint64 recentWindowSeconds = 2'505'600;
constexpr int lastSevenDays = 7;

// The list is taken by value and sorted with a stable sort on descending timestamp, so entries
// with equal times keep their incoming order.
QList<HydrationLog> newestFirst(QList<HydrationLog> logs) {
    std::stable_sort(logs.begin(), logs.end(),
                     [](const HydrationLog& a, const HydrationLog& b) { return a.timestamp > b.timestamp; });
    return logs;
}

// Today's list as the page shows it: live logs only, newest first, equal times in the order delivered.
QList<HydrationLog> liveNewestFirst(const QList<HydrationLog>& delivered) {
    QList<HydrationLog> live;
    for (const HydrationLog& log : delivered)
        if (!log.deletedAt)
            live.append(log);
    return newestFirst(std::move(live));
}

// Used only for the first and last day of a year as the bounds of the year reads.
QString yearKey(int year, int month, int day) {
    return DayKey::format(QDate(year, month, day));
}

} // namespace

// The first day of the month and the day before the first of the next month, so a 30-day month
// ends on its 30th without counting days.
std::pair<QString, QString> monthKeyRange(QDate date) {
    const QDate start(date.year(), date.month(), 1);
    return {DayKey::format(start), DayKey::format(start.addMonths(1).addDays(-1))};
}

// What one refresh loads, published only when the whole of it has arrived and no newer refresh started.
struct StatisticsViewModel::Load {
    quint64 generation = 0;
    // Which case of the `step` switch runs next; 8 or more publishes.
    int step = 0;
    QString windowFirstKey;
    QString todayKey;
    // The detail day open when the refresh started, compared in `publish` with the one open when
    // it ends.
    std::optional<QString> detailKey;
    QString monthFirstKey;
    QString monthLastKey;
    QString yearFirstKey;
    QString yearLastKey;

    QList<DailySummary> summaries;
    int streak = 0;
    QList<DailySummary> monthSummaries;
    QList<DailySummary> yearSummaries;
    std::optional<DrinkTally> topDrink;
    std::optional<QString> earliestDayKey;
    QList<HydrationLog> detailLogs;
    std::optional<DailySummary> detailSummary;
};

// The day-start hour is read from the store each time the provider is called, and the lambda holds
// `store` by reference, so the store must outlive this object.
StatisticsViewModel::StatisticsViewModel(DailySummaryRepository& summaries, HydrationLogRepository& logs,
                                         PersistenceController& store, const Clock& clock, QObject* parent)
    : StatisticsViewModel(
          std::make_unique<RepositoryStatisticsReads>(summaries, logs), logs, store,
          [&store] { return storedDayStartHour(store); }, clock, parent) {}

StatisticsViewModel::StatisticsViewModel(std::unique_ptr<StatisticsReads> reads, HydrationLogRepository& logs,
                                         PersistenceController& store, DayStartHourProvider dayStartHour,
                                         const Clock& clock, QObject* parent)
    : QObject(parent), m_reads(std::move(reads)), m_logs(logs), m_dayStartHour(std::move(dayStartHour)),
      m_clock(clock) {
    // Today's list follows the feed from here on; the line after seeds it at once so the first
    // frame does not wait for a change.
    connect(&m_logs.todayLogs(), &StoreFeedSignals::changed, this, &StatisticsViewModel::takeTodayLogs);
    m_todayLogs = liveNewestFirst(m_logs.todayLogs().value());
    // Every save reloads the whole page, including the first load started just below.
    connect(&store, &PersistenceController::didSave, this, &StatisticsViewModel::refresh);
    refresh();
}

StatisticsViewModel::~StatisticsViewModel() = default;

int StatisticsViewModel::storedDayStartHour(PersistenceController& store) {
    try {
        return CDUserProfile::dayStartHour(store.viewContext());
    } catch (const Failure&) {
        // A failing profile read falls back to the default hour instead of leaving the page
        // without a day key.
        return DayKey::defaultDayStartHour;
    }
}

void StatisticsViewModel::takeTodayLogs() {
    m_todayLogs = liveNewestFirst(m_logs.todayLogs().value());
    Q_EMIT todayLogsChanged();
}

void StatisticsViewModel::setMonthOffset(int offset) {
    // Negative offsets clamp to 0, the current month; a signal goes out only for a real change,
    // and nothing is reloaded here.
    offset = std::max(offset, 0);
    if (offset == m_monthOffset)
        return;
    m_monthOffset = offset;
    Q_EMIT monthOffsetChanged();
}

void StatisticsViewModel::setYearOffset(int offset) {
    offset = std::max(offset, 0);
    if (offset == m_yearOffset)
        return;
    m_yearOffset = offset;
    Q_EMIT yearOffsetChanged();
}

QString StatisticsViewModel::todayKey() const {
    // Recomputed from the clock on every call, so the key moves on once the day-start hour passes.
    return DayKey::dayKey(m_clock.now(), m_dayStartHour());
}

double StatisticsViewModel::todayTotalMl() const {
    // Sums the adjusted amounts of the live logs; 0 when there are none.
    double total = 0;
    for (const HydrationLog& log : m_todayLogs)
        total += log.adjustedMl;
    return total;
}

std::optional<DailySummary> StatisticsViewModel::todaySummary() const {
    const QString today = todayKey();
    for (const DailySummary& summary : m_summaries)
        if (summary.dayKey == today)
            return summary;
    return std::nullopt;
}

QList<DailySummary> StatisticsViewModel::lastSevenDaysSummaries() const {
    // Counted in calendar days from today's key: seven times 24 h misses by an hour across a daylight-saving
    // change, and in the hour before the day start that hour moves the cut by a whole day.
    const QString today = todayKey();
    const std::optional<QDate> todayDate = DayKey::parse(today);
    // Seven calendar days back from today's key; a key that does not parse keeps only today
    // onward. From day D this admits keys D-7 up to D, up to eight summaries, cut to the last
    // seven below.
    const QString firstKey = todayDate ? DayKey::format(todayDate->addDays(-lastSevenDays)) : today;
    QList<DailySummary> kept;
    for (const DailySummary& summary : m_summaries)
        if (summary.dayKey >= firstKey)
            kept.append(summary);
    if (kept.size() > lastSevenDays)
        kept = kept.mid(kept.size() - lastSevenDays);
    return kept;
}

QDate StatisticsViewModel::displayedMonthStart() const {
    const std::optional<QDate> today = DayKey::parse(todayKey());
    // A today key that does not parse falls back to the clock's date in the process time zone.
    const QDate date = today ? *today : m_clock.now().toTimeZone(processTimeZone()).date();
    return QDate(date.year(), date.month(), 1).addMonths(-m_monthOffset);
}

double StatisticsViewModel::monthDailyAverageMl() const {
    const auto [firstKey, lastKey] = monthKeyRange(displayedMonthStart());
    double sum = 0;
    qsizetype count = 0;
    for (const DailySummary& summary : m_monthSummaries) {
        sum += summary.totalMl;
        ++count;
    }
    const QString today = todayKey();
    // Today counts as one more recorded day only while it lies in the displayed month, has a live
    // total above 0 and has no sealed summary yet: summaries of 2000 and 1000 ml and a live 1500
    // ml give 4500 / 3 = 1500 ml.
    if (today >= firstKey && today <= lastKey) {
        const double live = todayTotalMl();
        const bool sealed = std::any_of(m_monthSummaries.cbegin(), m_monthSummaries.cend(),
                                        [&](const DailySummary& summary) { return summary.dayKey == today; });
        if (live > 0 && !sealed) {
            sum += live;
            ++count;
        }
    }
    // 0 for a month with no recorded days instead of dividing by zero.
    return count == 0 ? 0 : sum / double(count);
}

bool StatisticsViewModel::hasEarlierMonth() const {
    // Compares the keys as strings; with no recorded day at all there is no earlier month.
    return m_earliestDayKey && *m_earliestDayKey < monthKeyRange(displayedMonthStart()).first;
}

int StatisticsViewModel::selectedYear() const {
    const std::optional<QDate> today = DayKey::parse(todayKey());
    const QDate date = today ? *today : m_clock.now().toTimeZone(processTimeZone()).date();
    // Same fallback as `displayedMonthStart`, then the offset counts whole years back.
    return date.year() - m_yearOffset;
}

bool StatisticsViewModel::hasEarlierYear() const {
    if (!m_earliestDayKey)
        return false;
    const std::optional<QDate> earliest = DayKey::parse(*m_earliestDayKey);
    return earliest && earliest->year() < selectedYear();
}

// Each navigation returns false and changes nothing at its limit; otherwise the refresh is needed
// because `Load` takes its keys from the offsets.
bool StatisticsViewModel::showEarlierMonth() {
    if (!hasEarlierMonth())
        return false;
    setMonthOffset(m_monthOffset + 1);
    refresh();
    return true;
}

bool StatisticsViewModel::showLaterMonth() {
    // Offset 0 is the current month, so nothing lies later.
    if (m_monthOffset < 1)
        return false;
    setMonthOffset(m_monthOffset - 1);
    refresh();
    return true;
}

bool StatisticsViewModel::showEarlierYear() {
    if (!hasEarlierYear())
        return false;
    setYearOffset(m_yearOffset + 1);
    refresh();
    return true;
}

bool StatisticsViewModel::showLaterYear() {
    if (m_yearOffset < 1)
        return false;
    setYearOffset(m_yearOffset - 1);
    refresh();
    return true;
}

void StatisticsViewModel::refresh() {
    auto load = std::make_shared<Load>();
    // Raising the counter here makes every load still running stale.
    load->generation = ++m_generation;
    // One clock reading for all keys, so the reads of one load agree on which day is today.
    const QDateTime now = m_clock.now();
    load->windowFirstKey = DayKey::dayKey(now.addSecs(-recentWindowSeconds), m_dayStartHour());
    load->todayKey = DayKey::dayKey(now, m_dayStartHour());
    load->detailKey = m_detailDayKey;
    std::tie(load->monthFirstKey, load->monthLastKey) = monthKeyRange(displayedMonthStart());
    const int year = selectedYear();
    load->yearFirstKey = yearKey(year, 1, 1);
    load->yearLastKey = yearKey(year, 12, 31);
    step(load);
}

template <typename T, typename Assign>
void StatisticsViewModel::read(const std::shared_ptr<Load>& load, QFuture<T> answer, Assign assign) {
    // The answer is handed back tied to this object; a load superseded meanwhile is dropped before
    // it assigns anything.
    guardedThen(std::move(answer), this, [this, load, assign](const T& value) {
        if (load->generation != m_generation)
            return;
        assign(*load, value);
        ++load->step;
        step(load);
    });
}

// One read at a time, in a fixed order; each answer first checks that no newer refresh has started, so a
// superseded load stops at its next read instead of finishing work nobody will see.
void StatisticsViewModel::step(const std::shared_ptr<Load>& load) {
    if (load->generation != m_generation)
        return;
    switch (load->step) {
    case 0:
        read(load, m_reads->summaries(load->windowFirstKey, load->todayKey),
             [](Load& l, const QList<DailySummary>& v) { l.summaries = v; });
        return;
    case 1:
        read(load, m_reads->currentStreak(), [](Load& l, int v) { l.streak = v; });
        return;
    case 2:
        read(load, m_reads->summaries(load->monthFirstKey, load->monthLastKey),
             [](Load& l, const QList<DailySummary>& v) { l.monthSummaries = v; });
        return;
    case 3:
        read(load, m_reads->summaries(load->yearFirstKey, load->yearLastKey),
             [](Load& l, const QList<DailySummary>& v) { l.yearSummaries = v; });
        return;
    case 4:
        read(load, m_reads->topDrinks(load->yearFirstKey, load->yearLastKey), [](Load& l, const QList<DrinkTally>& v) {
            // Only the first tally is kept, none for an empty list.
            l.topDrink = v.isEmpty() ? std::nullopt : std::optional<DrinkTally>(v.first());
        });
        return;
    case 5:
        read(load, m_reads->earliestDayKey(), [](Load& l, const std::optional<QString>& v) { l.earliestDayKey = v; });
        return;
    case 6:
        // Without an open detail day both detail reads are skipped by jumping to 8, which
        // publishes.
        if (!load->detailKey) {
            load->step = 8;
            step(load);
            return;
        }
        read(load, m_reads->logs(*load->detailKey),
             [](Load& l, const QList<HydrationLog>& v) { l.detailLogs = newestFirst(v); });
        return;
    case 7:
        read(load, m_reads->summary(*load->detailKey),
             [](Load& l, const std::optional<DailySummary>& v) { l.detailSummary = v; });
        return;
    default:
        publish(*load);
        return;
    }
}

void StatisticsViewModel::publish(const Load& load) {
    m_summaries = load.summaries;
    m_currentStreak = load.streak;
    m_monthSummaries = load.monthSummaries;
    m_yearSummaries = load.yearSummaries;
    m_yearTopDrink = load.topDrink;
    m_earliestDayKey = load.earliestDayKey;
    // If the detail was opened for another day or closed while this load ran, its detail reads
    // belong to the wrong day and are left out; only the other values are published.
    const bool detailStands = m_detailDayKey == load.detailKey;
    if (detailStands) {
        m_detailLogs = load.detailLogs;
        m_detailSummary = load.detailSummary;
    }
    // The views hear of the new values only once every one of them is in place.
    Q_EMIT summariesChanged();
    Q_EMIT currentStreakChanged();
    Q_EMIT monthSummariesChanged();
    Q_EMIT yearSummariesChanged();
    Q_EMIT yearTopDrinkChanged();
    Q_EMIT earliestDayKeyChanged();
    if (detailStands)
        Q_EMIT detailChanged();
    Q_EMIT refreshed();
}

void StatisticsViewModel::openDayDetail(const QString& dayKey) {
    // Old entries are cleared at once so the view shows none until the refresh started below
    // delivers this day's, and that refresh supersedes any load still running.
    m_detailDayKey = dayKey;
    m_detailLogs.clear();
    m_detailSummary.reset();
    Q_EMIT detailChanged();
    refresh();
}

void StatisticsViewModel::closeDayDetail() {
    // No refresh: a load still running now fails the match in `publish`, so its detail is not
    // shown.
    m_detailDayKey.reset();
    m_detailLogs.clear();
    m_detailSummary.reset();
    Q_EMIT detailChanged();
}

namespace {

// Turns a write of any result type into a `QFuture<void>` whose failure is logged under the
// persistence category with `message` and the exception text.
template <typename T> QFuture<void> logFailure(QFuture<T> write, QObject* receiver, const char* message) {
    QFuture<void> settled;
    if constexpr (std::is_void_v<T>)
        settled = guardedThen(std::move(write), receiver, [] {});
    else
        settled = guardedThen(std::move(write), receiver, [](const T&) {});
    return guardedOnFailed(std::move(settled), receiver, [message](const std::exception& error) {
        qCCritical(Logger::persistence, "%s: %s", message, error.what());
    });
}

} // namespace

QFuture<void> StatisticsViewModel::addEntry(double amountMl, const LogDrinkEdit& drink, const QDateTime& timestamp) {
    // An unchanged drink passes no preset to the new log.
    const std::optional<DrinkPreset> preset = drink.isUnchanged ? std::nullopt : drink.preset;
    return logFailure(m_logs.addLog(preset, LogSource::manualEntry, amountMl, timestamp), this, "Entry add failed");
}

QFuture<void> StatisticsViewModel::updateEntry(const QUuid& id, double amountMl, const LogDrinkEdit& drink,
                                               const QDateTime& timestamp) {
    return logFailure(m_logs.updateLog(id, amountMl, drink, timestamp), this, "Entry update failed");
}

QFuture<void> StatisticsViewModel::deleteEntry(const QUuid& id) {
    return logFailure(m_logs.softDelete(id), this, "Entry delete failed");
}

} // namespace Nerlo

#include "moc_StatisticsViewModel.cpp"
