// How often the hydration services wake the process while the user does nothing, against how often their
// own timers fire. Built as the application builds them, over a store in a temporary folder, on real timers.
// A ratio near 1 means every wake-up is one of our timers: nothing polls.
//
//     bench_idle_wakeups [seconds]   (default 310: five drying checks and one reminder tick)
//     bench_idle_wakeups --quick     (one second after a short settling: shows it still works, measures nothing)

#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/CaffeineNoticeService.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/services/hydration/NotificationService.h"
#include "app/services/hydration/ReminderEngine.h"
#include "platform/core/JsonSettings.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace Nerlo;

namespace {

// Real timers whose firings are counted.
class CountingTimerFactory final : public TimerFactory {
public:
    int firings = 0;
    std::unique_ptr<Timer> makeTimer(Timer::Mode mode, Timer::Precision precision) override {
        auto timer = QtTimerFactory::shared().makeTimer(mode, precision);
        QObject::connect(timer.get(), &Timer::timeout, [this] { ++firings; });
        return timer;
    }
};

// CPU time of the process so far, in milliseconds.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Voluntary context switches of every thread of the process.
long voluntarySwitches() {
    long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(24).trimmed().toLong();
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    // The plain Unix event dispatcher reports each wake-up through awake(); the GLib one does not.
    qputenv("QT_NO_GLIB", "1");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int seconds = quick ? 1 : argc > 1 ? std::atoi(argv[1]) : 310;
    const int settleMs = quick ? 200 : 2000;

    PersistenceController store(home.filePath(QStringLiteral("Nerlo.sqlite")));
    HydrationLogRepository logs(store);
    UserProfileRepository profiles(store);
    GoalCalculatorService goals(profiles);
    DrinkPresetRepository presets(store);
    auto defaults = JsonSettings::openFile(home.filePath(QStringLiteral("defaults.json")));
    SettingsStore settings(*defaults);
    CountingTimerFactory timers;

    HydrationViewModel viewModel(logs, profiles, goals);
    DryingAnimator drying(viewModel, SystemClock::shared(), timers);
    DesktopNotifications desktop;
    NotificationService notifications(desktop, nullptr, timers);
    ReminderEngine::Live live = ReminderEngine::live(notifications, logs, profiles, presets, settings, timers);
    live.engine->start();
    CaffeineNoticeService caffeine(logs, notifications, settings);

    // Let start-up settle (bus replies, the first store reads) before counting.
    int awake = 0;
    QTimer::singleShot(settleMs, &app, [&] {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++awake; });
        const int firingsBefore = timers.firings;
        const long switchesBefore = voluntarySwitches();
        const double cpuBefore = cpuMilliseconds();
        QTimer::singleShot(seconds * 1000, &app, [&, firingsBefore, switchesBefore, cpuBefore] {
            const int firings = timers.firings - firingsBefore;
            const long switches = voluntarySwitches() - switchesBefore;
            // This very timer woke the loop once more, and its own thread switch counts too.
            const int ownWakeups = std::max(0, awake - 1);
            const long ownSwitches = std::max(0L, switches - 1);
            std::printf("idle %d s: %d timer firings, %d event-loop wake-ups, %ld voluntary context switches\n",
                        seconds, firings, ownWakeups, ownSwitches);
            std::printf("CPU time while idle: %.1f ms\n", cpuMilliseconds() - cpuBefore);
            std::printf("wake-ups per firing: %.2f (context switches per firing: %.2f)\n",
                        firings > 0 ? double(ownWakeups) / firings : double(ownWakeups),
                        firings > 0 ? double(ownSwitches) / firings : double(ownSwitches));
            app.quit();
        });
    });
    return app.exec();
}
