// Times the drain of the widget's parked drinks as the application runs it: the drinks lie in the folder
// when the drain starts (parked while Nerlo was closed), the folder is watched, the store is a file on
// disk, the timers are real. Measured from the first drain until the folder is empty and no drain is left,
// the drain's own deletions included: the process's CPU time (all threads) and the wall time, for 100 to
// 500 drinks. The cost should grow in step with the number of drinks.
//
// Usage: bench_drain [--quick] [folder]   (the store and the shared folder go to a temporary folder inside
// `folder`, default /tmp; --quick drains 20 drinks once, to show the benchmark still runs)
#include "StoreTesting.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/services/shared/PendingDrinkLog.h"
#include "app/services/shared/SharedContainer.h"
#include "app/services/widgetbridge/PendingLogDrainService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace Nerlo;

namespace {

double cpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Run {
    double cpuMs = 0;
    double wallMs = 0;
};

// Lets the event loop run until `done` holds, for at most `limitMs`.
template <typename Done> bool runUntil(Done done, int limitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

Run drainParked(const QString& folder, int count) {
    const QString storePath = folder + QStringLiteral("/Nerlo-%1.sqlite").arg(count);
    PersistenceController store(storePath);
    Testing::storeDefaultProfile(store);
    HydrationLogRepository logs(store);
    DrinkPresetRepository presets(store);

    const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(-count * 10);
    for (int i = 0; i < count; ++i) {
        PendingDrinkLog::park(PendingDrinkLog{
            .id = QUuid::createUuid(),
            .presetId = std::nullopt,
            .amountMl = 250,
            .hydrationCoefficient = 1,
            .presetName = QStringLiteral("Water"),
            .presetIcon = QStringLiteral("drop"),
            .requestedAt = first.addSecs(i * 10),
            .caffeineMgPer100Ml = std::nullopt,
        });
    }

    PendingLogDrainService drain(logs, presets);
    int idles = 0;
    bool idle = false;
    QObject::connect(&drain, &PendingLogDrainService::idle, [&] {
        ++idles;
        idle = true;
    });
    // As the application starts it: the watch, then one drain at once.
    drain.start();
    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    drain.scheduleDrain(0);
    Run run;
    // Done once the folder is empty, the drain is idle, and no change of the folder asks for another within
    // a second (the deletions' last events).
    for (;;) {
        if (!runUntil([&] { return idle && PendingDrinkLog::loadAll().isEmpty(); }, 600'000)) {
            std::fprintf(stderr, "the drain of %d drinks did not finish\n", count);
            std::exit(1);
        }
        run.wallMs = double(wall.nsecsElapsed()) / 1e6;
        run.cpuMs = cpuMs() - cpuBefore;
        idle = false;
        const int idlesBefore = idles;
        QElapsedTimer quiet;
        quiet.start();
        runUntil([&] { return idles != idlesBefore || quiet.elapsed() > 1000; }, 2000);
        if (idles == idlesBefore)
            break;
    }
    drain.stop();
    const int stored = Testing::await(logs.logs(DayKey::dayKey(first, 4))).size();
    if (stored < 1) {
        std::fprintf(stderr, "nothing was stored\n");
        std::exit(1);
    }
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Two info lines a drink would time the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("studio.quendrel.*.info=false"));
    QStringList arguments = app.arguments().mid(1);
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    const QString base = arguments.isEmpty() ? QDir::tempPath() : arguments.first();
    QTemporaryDir folder(base + QStringLiteral("/nerlo-bench-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a folder in %s\n", qUtf8Printable(base));
        return 1;
    }
    // The shared folder lives under the data folder; this run's own, so nothing real is touched.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
    setBundleAppGroup(std::nullopt);
    std::printf("store and shared folder in %s\n\n", qUtf8Printable(folder.path()));

    const QList<int> counts = quick ? QList<int>{20} : QList<int>{100, 200, 300, 400, 500};
    const int rounds = quick ? 1 : 3;
    double firstPerDrink = 0;
    for (const int count : counts) {
        std::vector<double> cpu;
        std::vector<double> wall;
        for (int round = 0; round < rounds; ++round) {
            const Run run = drainParked(folder.path(), count);
            cpu.push_back(run.cpuMs);
            wall.push_back(run.wallMs);
        }
        const double perDrink = median(cpu) / count;
        if (firstPerDrink == 0)
            firstPerDrink = perDrink;
        std::printf("%4d drinks: CPU %8.1f ms (%.2f ms a drink, %.2f × the first), wall %8.1f ms\n", count, median(cpu),
                    perDrink, perDrink / firstPerDrink, median(wall));
    }
    return 0;
}
