// Times the hydration log repository against its budgets:
//  - adding a log end to end (the call, the commit and today's feed updated on the main thread) within
//    1.3 times a plain SQLite insert of the same row with the same durability on the same file system
//    (medians; on a file system whose fsync costs nothing, /dev/shm, the difference of the two is the
//    repository's own cost);
//  - over ten years of logs, today's logs, a year's top drinks and the earlier day keys each under 5 ms.
//
// Usage: bench_logs [--quick] [folder]   (the store files go to a temporary folder inside `folder`, default
// /tmp; --quick runs a few rounds over one year, to show the benchmark still works, not to measure)
#include "FutureTesting.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfileRepository.h"
#include "bench/PlainInsert.h"
#include "platform/core/GuardedThen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace Nerlo;
using Bench::PlainInsert;

namespace {

// A clock the benchmark moves by hand.
class BenchClock final : public Clock {
public:
    explicit BenchClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override {
        QMutexLocker locker(&m_mutex);
        return m_now;
    }
    void advanceSeconds(qint64 seconds) {
        QMutexLocker locker(&m_mutex);
        m_now = m_now.addSecs(seconds);
    }

private:
    mutable QMutex m_mutex;
    QDateTime m_now;
};

struct Stats {
    double meanMs = 0;
    double medianMs = 0;
    double maxMs = 0;
};

Stats stats(QList<double> samples) {
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double sample : samples)
        sum += sample;
    return {sum / double(samples.size()), samples[samples.size() / 2], samples.last()};
}

void seedProfile(PersistenceController& store, const QDateTime& now) {
    store
        .performBackground("Bench",
                           [now](StoreContext& context) {
                               CDUserProfile::apply(
                                   context, UserProfile{.id = QUuid::createUuid(), .createdAt = now, .updatedAt = now});
                               context.save();
                           })
        .waitForFinished();
}

// CPU time of the whole process so far (every thread), in milliseconds.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void benchmarkAdding(const QString& folder, int rounds) {
    const QDateTime start(QDate(2025, 3, 8), QTime(6, 0), Qt::UTC);
    BenchClock clock(start);
    PersistenceController store(folder + QStringLiteral("/Nerlo.sqlite"));
    seedProfile(store, start);
    HydrationLogRepository repository(store, clock);
    // As the application has it: the profile loaded and published, its day-start hour followed.
    UserProfileRepository profiles(store);
    Testing::await(profiles.load());
    repository.followProfile(profiles);
    PlainInsert plain(folder + QStringLiteral("/Plain.sqlite"));

    // One add: from the call until today's feed on the main thread holds the new log.
    const auto addOnce = [&] {
        QElapsedTimer timer;
        timer.start();
        QEventLoop loop;
        const auto connection =
            QObject::connect(&repository.todayLogs(), &StoreFeedSignals::changed, &loop, &QEventLoop::quit);
        guardedOnFailed(repository.addLog(std::nullopt, LogSource::quickAdd, 250), &loop,
                        [](const Failure& failure) -> HydrationLog {
                            std::fprintf(stderr, "add failed: %s\n", qUtf8Printable(failure.text()));
                            std::exit(1);
                        });
        loop.exec();
        QObject::disconnect(connection);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // About ten drinks a day, so today's list stays the size it has in use.
        clock.advanceSeconds(8640);
        return ms;
    };
    const auto insertOnce = [&] {
        const PlainInsert::Row row = PlainInsert::rowAt(clock.now());
        QElapsedTimer timer;
        timer.start();
        plain.insert(row);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        clock.advanceSeconds(8640);
        return ms;
    };

    for (int i = 0; i < 20; ++i) {
        addOnce();
        insertOnce();
    }
    // Interleaved rounds, so both sides see the same disk and cache conditions.
    // The CPU time of both sides is counted too: on a loaded machine the add's two thread hops wait for a
    // processor, which stretches its wall time but not its CPU time.
    QList<double> adds;
    QList<double> inserts;
    double addCpuMs = 0;
    double insertCpuMs = 0;
    for (int round = 0; round < rounds; ++round) {
        double before = cpuMilliseconds();
        for (int i = 0; i < 25; ++i)
            adds.append(addOnce());
        addCpuMs += cpuMilliseconds() - before;
        before = cpuMilliseconds();
        for (int i = 0; i < 25; ++i)
            inserts.append(insertOnce());
        insertCpuMs += cpuMilliseconds() - before;
    }
    const Stats add = stats(adds);
    const Stats insert = stats(inserts);
    std::printf("add end to end:   mean %.3f ms, median %.3f ms, max %.3f ms (%lld adds)\n", add.meanMs, add.medianMs,
                add.maxMs, qlonglong(adds.size()));
    std::printf("plain insert:     mean %.3f ms, median %.3f ms, max %.3f ms\n", insert.meanMs, insert.medianMs,
                insert.maxMs);
    std::printf("ratio (median):   %.2f   aim: at most 1.30  %s\n", add.medianMs / insert.medianMs,
                add.medianMs / insert.medianMs <= 1.3 ? "ok" : "OVER");
    std::printf("ratio (mean):     %.2f\n", add.meanMs / insert.meanMs);
    std::printf("add above insert: %.3f ms (medians)\n", add.medianMs - insert.medianMs);
    std::printf("CPU time:         %.3f ms an add, %.3f ms an insert (all threads)\n", addCpuMs / adds.size(),
                insertCpuMs / inserts.size());
}

void benchmarkReads(const QString& folder, int years, int runs) {
    const QDate lastDay(2025, 3, 8);
    const QDate firstDay = lastDay.addYears(-years).addDays(1);
    PersistenceController store(folder + QStringLiteral("/History.sqlite"));
    seedProfile(store, QDateTime(firstDay.startOfDay(Qt::UTC)));

    // Years of about twelve drinks a day from a handful of presets; one in fifty deleted.
    const QStringList names{QStringLiteral("Glass"),    QStringLiteral("Mug"),    QStringLiteral("Bottle S"),
                            QStringLiteral("Bottle L"), QStringLiteral("Coffee"), QStringLiteral("Tea")};
    QElapsedTimer generation;
    generation.start();
    const int count = Testing::await(store.performBackground("Bench", [&](StoreContext& context) {
        int written = 0;
        for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
            const int drinks = 10 + int(day.toJulianDay() % 5);
            for (int i = 0; i < drinks; ++i) {
                const QDateTime at = QDateTime(day, QTime(7, 0), Qt::UTC).addSecs(i * 3600);
                const QString& name = names[(written * 7 + i) % names.size()];
                CDHydrationLog::apply(context, HydrationLog{
                                                   .id = QUuid::createUuid(),
                                                   .timestamp = at,
                                                   .amountMl = 250,
                                                   .adjustedMl = 250,
                                                   .presetSnapshotIcon = name.left(1),
                                                   .presetSnapshotName = name,
                                                   .source = LogSource::quickAdd,
                                                   .assignedDayKey = DayKey::dayKey(at, 4),
                                                   .createdAt = at,
                                                   .deletedAt = written % 50 == 0 ? std::optional(at) : std::nullopt,
                                                   .caffeineMg = 0,
                                               });
                ++written;
            }
        }
        context.save();
        return written;
    }));
    std::printf("\ngenerated %d logs over %d years in %.0f ms\n", count, years, double(generation.elapsed()));

    BenchClock clock(QDateTime(lastDay, QTime(20, 0), Qt::UTC));
    HydrationLogRepository repository(store, clock);
    const QString today = repository.todayKey();
    const QString yearAgo = DayKey::format(lastDay.addYears(-1).addDays(1));

    const auto time = [runs](const char* what, int weight, const auto& body) {
        QList<double> samples;
        for (int i = 0; i < runs * weight + 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            body();
            if (i >= 5) // the first runs warm the caches
                samples.append(double(timer.nsecsElapsed()) / 1e6);
        }
        const Stats s = stats(samples);
        std::printf("%-34s median %.3f ms, max %.3f ms  aim: under 5 ms  %s\n", what, s.medianMs, s.maxMs,
                    s.maxMs < 5 ? "ok" : (s.medianMs < 5 ? "median ok" : "OVER"));
    };
    int sizes[3] = {};
    time("today's logs (feed refetch)", 4, [&] {
        repository.todayLogs().refresh();
        sizes[0] = int(repository.todayLogs().value().size());
    });
    time("top drinks of a year", 1,
         [&] { sizes[1] = int(Testing::await(repository.topDrinks(yearAgo, today)).size()); });
    time("earlier day keys", 1, [&] { sizes[2] = int(Testing::await(repository.earlierDayKeys(today)).size()); });
    std::printf("(today %d logs, %d drinks in the year's ranking, %d earlier days)\n", sizes[0], sizes[1], sizes[2]);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    const QString base = arguments.isEmpty() ? QDir::tempPath() : arguments.first();
    QTemporaryDir folder(base + QStringLiteral("/nerlo-bench-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a folder in %s\n", qUtf8Printable(base));
        return 1;
    }
    std::printf("store files in %s\n\n", qUtf8Printable(folder.path()));
    benchmarkAdding(folder.path(), quick ? 4 : 20);
    benchmarkReads(folder.path(), quick ? 1 : 10, quick ? 2 : 50);
    return 0;
}
