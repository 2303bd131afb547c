// Times the statistics page's loads over ten years of history (about 45,000 logs): each read as the model
// issues it, answer back on the main thread included, and one whole refresh of the model. Aim: every read
// under 5 ms.
//
// Usage: bench_statistics [--quick]   (--quick: one year, a few rounds, to show it still works, not to measure)

#include "StatisticsHistory.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/DailySummaryRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "platform/core/GuardedThen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2025, 3, 8), QTime(12, 0), processTimeZone()); }
};

// Timed runs of each load, after the runs that warm the caches.
struct Runs {
    int timed = 100;
    int warmUp = 10;
};

// Runs the read and the event loop until its answer has come back to the main thread.
template <typename Issue> double timeOnce(QObject& receiver, Issue issue) {
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    bool done = false;
    guardedThen(issue(), &receiver, [&](const auto&) {
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    return timer.nsecsElapsed() / 1000.0;
}

template <typename Issue> void report(Runs runs, const char* name, QObject& receiver, Issue issue) {
    std::vector<double> micros;
    for (int i = 0; i < runs.timed + runs.warmUp; ++i) {
        const double elapsed = timeOnce(receiver, issue);
        if (i >= runs.warmUp)
            micros.push_back(elapsed);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%-34s %10.0f %10.0f %10.0f\n", name, micros[micros.size() / 2], micros.front(), micros.back());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("studio.quendrel.Nerlo.*.info=false"));
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const Runs runs = quick ? Runs{3, 1} : Runs{};

    PersistenceController store(true);
    FixedClock clock;
    DailySummaryRepository summaries(store, clock);
    HydrationLogRepository logs(store, clock);
    const QDate today = *DayKey::parse(DayKey::dayKey(clock.now(), DayKey::defaultDayStartHour));

    // Ten years (one when quick) ending yesterday, each generated drink split in three: about twelve logs a day.
    QList<HistoryDay> history = generateHistory(today.addDays(-1), quick ? 365 : 3652, 18);
    qsizetype logCount = 0;
    for (HistoryDay& day : history) {
        QList<double> split;
        for (const double ml : day.drinksMl)
            split << ml / 3 << ml / 3 << ml / 3;
        day.drinksMl = split;
        logCount += split.size();
    }
    writeHistory(store, history);
    // Yesterday back 300 days all hit, the day before them missed.
    for (int i = 1; i <= 300; ++i)
        writeSummary(store, DayKey::format(today.addDays(-i)), 2500);
    writeSummary(store, DayKey::format(today.addDays(-301)), 100);
    QCoreApplication::processEvents();
    std::printf("%lld logs over %lld days\n\n", qlonglong(logCount), qlonglong(history.size()));

    const QString todayKey = DayKey::format(today);
    const QString windowFirst = DayKey::format(today.addDays(-29));
    const auto [monthFirst, monthLast] = monthKeyRange(today);
    const QString yearFirst = DayKey::format(QDate(today.year(), 1, 1));
    const QString yearLast = DayKey::format(QDate(today.year(), 12, 31));
    const QString detailKey = DayKey::format(today.addDays(-40));
    RepositoryStatisticsReads reads(summaries, logs);
    QObject receiver;

    std::printf("%-34s %10s %10s %10s\n", "load", "median us", "min us", "max us");
    report(runs, "week: 30-day window", receiver, [&] { return reads.summaries(windowFirst, todayKey); });
    report(runs, "week: streak (300 days)", receiver, [&] { return reads.currentStreak(); });
    report(runs, "month: summaries", receiver, [&] { return reads.summaries(monthFirst, monthLast); });
    report(runs, "month: earliest day", receiver, [&] { return reads.earliestDayKey(); });
    report(runs, "year: summaries", receiver, [&] { return reads.summaries(yearFirst, yearLast); });
    report(runs, "year: top drink", receiver, [&] { return reads.topDrinks(yearFirst, yearLast); });
    report(runs, "day detail: logs", receiver, [&] { return reads.logs(detailKey); });
    report(runs, "day detail: summary", receiver, [&] { return reads.summary(detailKey); });
    writeSummary(store, DayKey::format(today.addDays(-4)), 100);
    QCoreApplication::processEvents();
    report(runs, "week: streak (3 days)", receiver, [&] { return reads.currentStreak(); });

    // Whole refreshes of one model, with a day open (eight reads).
    StatisticsViewModel model(summaries, logs, store, clock);
    model.openDayDetail(detailKey);
    std::vector<double> micros;
    for (int i = 0; i < runs.timed + runs.warmUp; ++i) {
        QSignalSpy refreshed(&model, &StatisticsViewModel::refreshed);
        QElapsedTimer timer;
        timer.start();
        model.refresh();
        refreshed.wait(10000);
        if (i >= runs.warmUp)
            micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%-34s %10.0f %10.0f %10.0f\n", "whole refresh (8 reads)", micros[micros.size() / 2], micros.front(),
                micros.back());
    std::printf("\nstreaks read: %d\n", model.currentStreak());
    return 0;
}
