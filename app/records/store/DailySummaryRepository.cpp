#include "DailySummaryRepository.h"

#include "GoalCalculatorService.h"
#include "StoreRows.h"
#include "app/records/core/DayKey.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

namespace Nerlo {

namespace {

// Counts back from `startKey` while each day has a summary that hit. The rows come newest first from the
// day-key index and reading stops at the first day that breaks the run, so the cost follows the streak,
// not the length of the history.
int countHitDaysBackFrom(StoreConnection& connection, const QString& startKey) {
    QSqlQuery rows = connection.exec(
        QStringLiteral("SELECT dayKey, goalHit FROM CDDailySummary WHERE dayKey <= ? ORDER BY dayKey DESC"),
        {startKey});
    int count = 0;
    QString expected = startKey;
    while (rows.next()) {
        const QString key = rows.value(0).toString();
        if (key != expected) {
            // A row that is not a well-formed key can never be a day of the run; skip it. A well-formed key
            // below the expected one means the expected day has no summary. (No well-formed key lies
            // between two consecutive days, and keys of equal width sort by date.)
            if (!DayKey::parse(key))
                continue;
            break;
        }
        if (!rows.value(1).toBool())
            break;
        ++count;
        const std::optional<QString> previous = DayKey::previousDayKey(expected);
        if (!previous)
            break;
        expected = *previous;
    }
    rows.finish();
    return count;
}

} // namespace

DailySummaryRepository::DailySummaryRepository(PersistenceController& persistence, const Clock& clock, QObject* parent)
    : QObject(parent), m_persistence(persistence), m_clock(clock) {}

QFuture<std::optional<DailySummary>> DailySummaryRepository::summary(const QString& dayKey) {
    return m_persistence.performBackground(
        [dayKey](StoreContext& context) { return CDDailySummary::fetch(context, dayKey); });
}

QFuture<QList<DailySummary>> DailySummaryRepository::summaries(const QString& fromKey, const QString& toKey) {
    return m_persistence.performBackground(
        [fromKey, toKey](StoreContext& context) { return CDDailySummary::fetch(context, fromKey, toKey); });
}

QFuture<std::optional<QString>> DailySummaryRepository::earliestDayKey() {
    return m_persistence.performBackground([](StoreContext& context) -> std::optional<QString> {
        QSqlQuery query = context.exec(QStringLiteral("SELECT dayKey FROM CDDailySummary ORDER BY dayKey ASC LIMIT 1"));
        if (!query.next())
            return std::nullopt;
        const QString key = query.value(0).toString();
        query.finish();
        return key;
    });
}

QFuture<int> DailySummaryRepository::currentStreak() {
    const QDateTime now = m_clock.now();
    return m_persistence.performBackground([now](StoreContext& context) {
        const QString today = DayKey::dayKey(now, CDUserProfile::dayStartHour(context));
        const std::optional<DailySummary> todays = CDDailySummary::fetch(context, today);
        QString start = today;
        if (!todays || !todays->goalHit)
            start = DayKey::previousDayKey(today).value_or(today);
        return countHitDaysBackFrom(context, start);
    });
}

QFuture<void> DailySummaryRepository::upsert(const DailySummary& summary) {
    return m_persistence.performBackground("DailySummaryRepository", [summary](StoreContext& context) {
        CDDailySummary::apply(context, summary);
        context.save();
        qCInfo(Logger::persistence, "Upserted DailySummary for %s", qUtf8Printable(summary.dayKey));
    });
}

QFuture<std::optional<DailySummary>> DailySummaryRepository::seal(const QString& dayKey) {
    const Clock* clock = &m_clock;
    return m_persistence.performBackground(
        "DailySummaryRepository", [dayKey, clock](StoreContext& context) -> std::optional<DailySummary> {
            const std::optional<UserProfile> profile = CDUserProfile::fetchFirst(context);
            if (!profile)
                return std::nullopt;
            const double totalMl = CDHydrationLog::dayTotal(context, dayKey);
            const double goalMl = GoalCalculatorService::effectiveGoal(profile);
            const DailySummary summary{
                QUuid::createUuid(), dayKey, totalMl, goalMl, DailySummary::isGoalHit(totalMl, goalMl), clock->now()};
            CDDailySummary::apply(context, summary);
            context.save();
            return summary;
        });
}

QFuture<int> DailySummaryRepository::profileDayStartHour() {
    // A read that fails before the body runs yields an empty optional, which falls back like no profile.
    auto read = m_persistence.performBackground(
        [](StoreContext& context) { return std::optional(CDUserProfile::dayStartHour(context)); });
    return guardedThen(read, [](const std::optional<int>& hour) { return hour.value_or(DayKey::defaultDayStartHour); });
}

} // namespace Nerlo

#include "moc_DailySummaryRepository.cpp"
