// Times DailySummaryRepository::currentStreak over long histories: the cost must follow the length of the
// streak, not the number of sealed days in the store.
//
// Usage: bench_streak [--quick]   (--quick: two cases, a few rounds, to show it still works, not to measure)

#include "app/records/core/DayKey.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/StoreRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Nerlo;

namespace {

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC); }
};

// `historyDays` sealed days ending today, all hit except the day `streak` days back (or none).
void fill(PersistenceController& store, const QString& today, int historyDays, int streak) {
    store
        .performBackground("Bench",
                           [&](StoreContext& context) {
                               // Day i is i days before today's key, so i = 0 is today itself.
                               const QDate last = *DayKey::parse(today);
                               for (int i = 0; i < historyDays; ++i) {
                                   // A total of 500 against a goal of 2000 misses the goal: with
                                   // streak 3, days 0 to 2 are hit and day 3 breaks the run. When
                                   // streak is at least historyDays, no day is missed.
                                   const double total = i == streak ? 500 : 2500;
                                   CDDailySummary::apply(
                                       context, DailySummary{QUuid::createUuid(), DayKey::format(last.addDays(-i)),
                                                             total, 2000, DailySummary::isGoalHit(total, 2000),
                                                             QDateTime::currentDateTimeUtc()});
                               }
                               // Saving inside the job, and waiting on it below, makes every row
                               // stored before the timing starts.
                               context.save();
                           })
        .waitForFinished();
}

struct Timing {
    int streak = 0;
    double medianMicros = 0;
    double minMicros = 0;
};

Timing measure(int historyDays, int streak, int rounds) {
    // Each case gets a store of its own, so histories of different lengths never mix.
    PersistenceController store(true);
    FixedClock clock;
    DailySummaryRepository repository(store, clock);
    fill(store, DayKey::dayKey(clock.now(), DayKey::defaultDayStartHour), historyDays, streak);

    std::vector<double> micros;
    micros.reserve(rounds);
    Timing timing;
    // The first 20 calls warm the caches and are dropped, so `micros` holds exactly `rounds`
    // samples; with 300 rounds the median is element 150 of the sorted list, and `rounds` must be
    // at least 1 or indexing the empty vector fails.
    for (int i = 0; i < rounds + 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        // result() waits for the read to finish, so each sample covers the whole query; the streak
        // from the last call is the one reported.
        timing.streak = repository.currentStreak().result();
        const double elapsed = timer.nsecsElapsed() / 1000.0;
        if (i >= 20) // warm-up
            micros.push_back(elapsed);
    }
    std::sort(micros.begin(), micros.end());
    timing.medianMicros = micros[micros.size() / 2];
    timing.minMicros = micros.front();
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The store's info lines would bury the table.
    QLoggingCategory::setFilterRules(QStringLiteral("studio.quendrel.Nerlo.*.info=false"));
    std::printf("%-14s %-8s %-8s %12s %12s\n", "history days", "wanted", "streak", "median us", "min us");
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    struct Case {
        int history;
        int streak;
    };
    // Each streak length is run over 400 and 3650 days, so similar times for one streak show the
    // cost follows the streak, not the history.
    const std::vector<Case> cases = quick
                                        ? std::vector<Case>{{400, 3}, {400, 300}}
                                        : std::vector<Case>{{400, 3}, {3650, 3}, {400, 300}, {3650, 300}, {3650, 3000}};
    for (const Case& c : cases) {
        const Timing timing = measure(c.history, c.streak, quick ? 5 : 300);
        std::printf("%-14d %-8d %-8d %12.1f %12.1f\n", c.history, c.streak, timing.streak, timing.medianMicros,
                    timing.minMicros);
        // A count other than the one seeded fails the run at once, before the remaining cases.
        if (timing.streak != c.streak) {
            std::fprintf(stderr, "wrong streak: %d, wanted %d\n", timing.streak, c.streak);
            return 1;
        }
    }
    return 0;
}
