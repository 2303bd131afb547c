// How often Nerlo wakes the process while the user does nothing, against how often its own timers fire.
// A ratio near 1 means every wake-up is one of our timers: nothing polls.
//
//     bench_idle_wakeups [seconds]             the hydration services alone, built as the application
//                                              builds them over a store in a temporary folder, on real
//                                              timers (default 310 s: five drying checks, one reminder tick)
//     --past-half                              the same over a profile and drinks of today past half of
//                                              the goal, where drying cannot begin and its checks rest
//     bench_idle_wakeups --windows [seconds]   the whole running program, built as main() builds it over an
//                                              onboarded home with drinks today: the popover, its
//                                              statistics page and the settings window are opened and all
//                                              closed again before the count (default 60 s)
//     --quick                                  a short settling and one second: shows it still works,
//                                              measures nothing
//
// Every timer event of the main thread is counted by what it drives, so a timer that moves something on
// screen shows by name; Qt's animation driver, which ticks while any animation runs, is counted apart, and
// the animations still running at the end are listed.

#include "app/interface/widgets/Theme.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/CaffeineNoticeService.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/services/hydration/NotificationService.h"
#include "app/services/hydration/ReminderEngine.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/shell/core/AppDelegate.h"
#include "app/shell/core/LiveApplicationServices.h"
#include "app/shell/core/LiveEnvironment.h"
#include "app/shell/live/LiveShellFactory.h"
#include "bench/GlassLog.h"
#include "bench/OnboardedHome.h"
#include "platform/core/JsonSettings.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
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

bool drivesAnimations(const QObject* receiver) {
    return receiver->inherits("QAnimationDriver") || receiver->inherits("QUnifiedTimer") ||
           receiver->inherits("QAbstractAnimationTimer");
}

// "QTimer in Nerlo::DryingAnimator": the timer's class and what owns it, with object names where set.
QString describe(const QObject* receiver) {
    const auto named = [](const QObject* object) {
        QString text = QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            text += QStringLiteral(" \"%1\"").arg(object->objectName());
        return text;
    };
    QString text = named(receiver);
    if (const QObject* owner = receiver->parent())
        text += QStringLiteral(" in ") + named(owner);
    return text;
}

// Counts the main thread's timer events by their receiver while counting is on. Installed on the
// application, it sees every event sent to an object of the main thread.
class TimerEventCount final : public QObject {
public:
    bool counting = false;
    QMap<QString, int> byReceiver;
    int animationTicks = 0;
    // Before the count: what the windows animated while open, to show the driver is seen at all.
    int animationTicksBefore = 0;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Timer)
            return false;
        if (!counting)
            animationTicksBefore += drivesAnimations(receiver) ? 1 : 0;
        else if (drivesAnimations(receiver))
            ++animationTicks;
        else
            ++byReceiver[describe(receiver)];
        return false;
    }
};

// The animations of the application's objects still running.
QStringList runningAnimations() {
    QList<QObject*> roots{QCoreApplication::instance()};
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            roots.append(widget);
    }
    QStringList running;
    for (QObject* root : roots) {
        for (const QAbstractAnimation* animation : root->findChildren<QAbstractAnimation*>()) {
            if (animation->state() == QAbstractAnimation::Running)
                running.append(describe(animation));
        }
    }
    return running;
}

// Counts for `seconds`, then reports and quits. `ownFirings`, when given, reads the firings of the services'
// timers, which every wake-up is set against; the whole program has no such figure.
void countIdle(int seconds, TimerEventCount& timerEvents, const std::function<int()>& ownFirings = {}) {
    static int awake = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [] { ++awake; });
    const int firingsBefore = ownFirings ? ownFirings() : 0;
    const long switchesBefore = voluntarySwitches();
    const double cpuBefore = cpuMilliseconds();
    timerEvents.counting = true;
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), [=, &timerEvents] {
        timerEvents.counting = false;
        const long switches = voluntarySwitches() - switchesBefore;
        // This very timer woke the loop once more, and its own thread switch counts too.
        const int ownWakeups = std::max(0, awake - 1);
        const long ownSwitches = std::max(0L, switches - 1);
        std::printf("idle %d s: %d event-loop wake-ups, %ld voluntary context switches\n", seconds, ownWakeups,
                    ownSwitches);
        std::printf("CPU time while idle: %.1f ms\n", cpuMilliseconds() - cpuBefore);
        if (ownFirings) {
            const int firings = ownFirings() - firingsBefore;
            std::printf("timer firings: %d; wake-ups per firing: %.2f (context switches per firing: %.2f)\n", firings,
                        firings > 0 ? double(ownWakeups) / firings : double(ownWakeups),
                        firings > 0 ? double(ownSwitches) / firings : double(ownSwitches));
        }
        // Qt's driver ticks at every frame while any animation runs, one with no parent too.
        std::printf("animation driver ticks: %d (before the count: %d)\n", timerEvents.animationTicks,
                    timerEvents.animationTicksBefore);
        const QStringList running = runningAnimations();
        std::printf("animations running at the end, of those with a parent: %lld\n", qlonglong(running.size()));
        for (const QString& animation : running)
            std::printf("    %s\n", qUtf8Printable(animation));
        std::printf("timer events by receiver (the counting timer itself included):\n");
        for (auto it = timerEvents.byReceiver.begin(); it != timerEvents.byReceiver.end(); ++it)
            std::printf("%8d  %s\n", it.value(), qUtf8Printable(it.key()));
        QCoreApplication::quit();
    });
}

// A profile of the default values (a goal of 2300 ml), made a month before `now`.
void applyProfile(StoreContext& context, const QDateTime& now) {
    CDUserProfile::apply(
        context, UserProfile{.id = QUuid::createUuid(), .createdAt = now.addDays(-30), .updatedAt = now.addDays(-30)});
}

// A profile and six glasses drunk in the last minutes: past half of the goal.
void seedPastHalf(PersistenceController& store) {
    store
        .performBackground("Bench",
                           [](StoreContext& context) {
                               const QDateTime now = QDateTime::currentDateTimeUtc();
                               applyProfile(context, now);
                               for (int i = 1; i <= 6; ++i) {
                                   const QDateTime at = now.addSecs(-i * 30);
                                   CDHydrationLog::apply(context, Bench::glassLog(at, DayKey::dayKey(at, 4)));
                               }
                               context.save();
                           })
        .waitForFinished();
}

int runServices(int argc, char** argv, bool quick, bool pastHalf, int seconds) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication app(argc, argv);
    TimerEventCount timerEvents;
    app.installEventFilter(&timerEvents);

    PersistenceController store(home.filePath(QStringLiteral("Nerlo.sqlite")));
    if (pastHalf)
        seedPastHalf(store);
    HydrationLogRepository logs(store);
    UserProfileRepository profiles(store);
    // The application loads the profile once at start; the goal and the progress follow from it.
    if (pastHalf)
        profiles.load();
    logs.followProfile(profiles);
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
    QTimer::singleShot(quick ? 200 : 2000, &app,
                       [&] { countIdle(seconds, timerEvents, [&timers] { return timers.firings; }); });
    return app.exec();
}

// A profile, a pinned drink and four drinks of today, so the popover shows a chip and its timeline, and the
// statistics their bars.
void seedToday(PersistenceController& store) {
    store
        .performBackground("Bench",
                           [](StoreContext& context) {
                               const QDateTime now = QDateTime::currentDateTimeUtc();
                               applyProfile(context, now);
                               CDDrinkPreset::apply(context, DrinkPreset{.id = QUuid::createUuid(),
                                                                         .name = QStringLiteral("Glass"),
                                                                         .volumeMl = 250,
                                                                         .icon = QStringLiteral("drop"),
                                                                         .drinkKind = DrinkKind::water,
                                                                         .hydrationCoefficient = 1,
                                                                         .sortOrder = 0,
                                                                         .isPinnedToQuickAdd = true,
                                                                         .isDefault = true,
                                                                         .createdAt = now,
                                                                         .updatedAt = now});
                               for (int i = 1; i <= 4; ++i) {
                                   const QDateTime at = now.addSecs(-i * 600);
                                   CDHydrationLog::apply(
                                       context, Bench::glassLog(at, DayKey::dayKey(at, 4), QStringLiteral("drop")));
                               }
                               context.save();
                           })
        .waitForFinished();
}

QAbstractButton* buttonNamed(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->objectName() == name)
            return button;
    }
    return nullptr;
}

int runWindows(int argc, char** argv, bool quick, int seconds) {
    Bench::OnboardedHome home;
    const QProcessEnvironment environment = home.environment();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toUtf8());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Nerlo"));
    QApplication::setOrganizationName(QStringLiteral("studio.quendrel"));
    TimerEventCount timerEvents;
    app.installEventFilter(&timerEvents);

    // As main() does, but for the single instance and the kit, which time nothing.
    Theme::shared().setPreference(SettingsStore::shared().themePreference());
    Theme::shared().install();
    LocalizationController::installBundle();
    PersistenceController store;
    seedToday(store);
    LiveShellFactory factory;
    AppDelegate delegate(std::make_unique<LiveApplicationServices>(store, SettingsStore::shared()), factory,
                         liveEnvironment({QStringLiteral("--ui-test")}));
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // As main() has it readied once the font configuration has loaded; done before the popover first opens.
    if (MenuBarControlling* menuBar = delegate.menuBarController())
        menuBar->prepareWhileIdle();

    // Each window open for a while and gone through as a person would, then every one of them closed.
    const int step = quick ? 300 : 1500;
    const auto click = [](const QString& name) -> std::function<void()> {
        return [name] {
            if (QAbstractButton* button = buttonNamed(name))
                button->click();
            else
                std::fprintf(stderr, "no button %s\n", qUtf8Printable(name));
        };
    };
    const auto closeAll = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                window->close();
        }
    };
    const auto openPopover = [&] { delegate.openURLs({QStringLiteral("nerlo://open")}); };
    QList<std::function<void()>> steps{openPopover, click(QStringLiteral("popover.topbar.statistics_button"))};
    for (const char* tab : {"week", "month", "year", "today"})
        steps.append(click(QStringLiteral("statistics.tabbar.") + QLatin1String(tab)));
    steps.append([&] { delegate.showSettings(); });
    for (const char* page : {"profile", "myDrinks", "reminders", "permissions", "about", "general"})
        steps.append(click(QStringLiteral("settings.sidebar.") + QLatin1String(page)));
    // Last, a drink logged from its chip and the popover closed at once: its undo card was counting down.
    steps.append(closeAll);
    steps.append(openPopover);
    steps.append([] {
        if (QAbstractButton* back = buttonNamed(QStringLiteral("statistics.back")); back && back->isVisible())
            back->click();
    });
    steps.append(click(QStringLiteral("popover.preset.0")));
    steps.append(closeAll);
    // What each step left on screen.
    const auto showOpenWindows = [] {
        QStringList open;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                open.append(describe(window));
        }
        std::fprintf(stderr, "open: %s\n", qUtf8Printable(open.join(QStringLiteral(", "))));
    };
    for (int i = 0; i < steps.size(); ++i) {
        QTimer::singleShot(step * (i + 1), &app, steps.at(i));
        QTimer::singleShot(step * (i + 1) + step / 2, &app, showOpenWindows);
    }
    // Closing animations end well within the settling.
    QTimer::singleShot(step * (int(steps.size()) + 2), &app, [&] { countIdle(seconds, timerEvents); });
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    // The plain Unix event dispatcher reports each wake-up through awake(); the GLib one does not.
    qputenv("QT_NO_GLIB", "1");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    const bool windows = arguments.removeAll(QStringLiteral("--windows")) > 0;
    const bool pastHalf = arguments.removeAll(QStringLiteral("--past-half")) > 0;
    const int seconds = quick ? 1 : !arguments.isEmpty() ? arguments.first().toInt() : windows ? 60 : 310;
    return windows ? runWindows(argc, argv, quick, seconds) : runServices(argc, argv, quick, pastHalf, seconds);
}
