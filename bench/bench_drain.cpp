// Times the drain of the widget's parked drinks in the real Nerlo: the drinks lie in the shared folder when
// Nerlo starts (parked while it was closed), and Nerlo, onboarding complete, its tray item and its closed
// popover built, stores them all. Timed from starting the process until the folder is empty (wall) and until
// Nerlo has gone quiet after it (the process's CPU time, all threads), less what a start with nothing parked
// costs, for 100, 1,000 and 4,000 drinks, three rounds each. One more run per count opens the popover
// through a "nerlo://open" link half-way through the drain and times how long it takes to show, the second
// Nerlo that hands the link over included (timed on its own first, with nothing to drain).
//
// Usage: bench_drain [--quick] [--counts 100,1000,4000] [--rounds 3] [--yesterday] <path of Nerlo>   (on a
// display and a session bus, see the README; --yesterday parks the drinks a day earlier, so each one stored
// corrects yesterday's summary; --quick drains 20 drinks once and opens the popover during it, to show the
// benchmark still runs)
#include "app/records/store/DrinkPreset.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfile.h"
#include "app/services/shared/PendingDrinkLog.h"
#include "app/services/shared/SharedContainer.h"
#include "bench/OnboardedHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace Nerlo;

namespace {

const QUuid glassId = QUuid::fromString(QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301"));

[[noreturn]] void stop(const QString& why) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(why));
    std::exit(1);
}

// A profile, and the glass the widget's drinks were quick-added from, pinned.
void seedStore(const QString& storePath) {
    PersistenceController store(storePath);
    store
        .performBackground("Bench",
                           [](StoreContext& context) {
                               const QDateTime now = QDateTime::currentDateTimeUtc();
                               CDUserProfile::apply(
                                   context, UserProfile{.id = QUuid::createUuid(), .createdAt = now, .updatedAt = now});
                               CDDrinkPreset::apply(context, DrinkPreset{.id = glassId,
                                                                         .name = QStringLiteral("Glass"),
                                                                         .volumeMl = 250,
                                                                         .icon = QStringLiteral("drop.fill"),
                                                                         .drinkKind = DrinkKind::water,
                                                                         .hydrationCoefficient = 1,
                                                                         .sortOrder = 0,
                                                                         .isPinnedToQuickAdd = true,
                                                                         .isDefault = false,
                                                                         .createdAt = now,
                                                                         .updatedAt = now,
                                                                         .caffeineMgPer100Ml = std::nullopt});
                               context.save();
                           })
        .waitForFinished();
}

// `count` glasses quick-added today (or as many days before), oldest first, a second apart where the day so
// far has room for that.
void parkDrinks(int count, int daysAgo) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Nerlo's day starts at 04:00 without another hour in the profile.
    const QDateTime localNow = now.toLocalTime();
    QDateTime dayStart(localNow.date(), QTime(4, 0));
    if (localNow < dayStart)
        dayStart = dayStart.addDays(-1);
    const qint64 room = std::max<qint64>(1, dayStart.secsTo(localNow) - 60);
    const qint64 step = std::min<qint64>(1000, room * 1000 / std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        PendingDrinkLog::park(PendingDrinkLog{
            .id = QUuid::createUuid(),
            .presetId = glassId,
            .amountMl = 250,
            .hydrationCoefficient = 1,
            .presetName = QStringLiteral("Glass"),
            .presetIcon = QStringLiteral("drop.fill"),
            .requestedAt = now.addMSecs(-step * (count - i)).addDays(-daysAgo),
            .caffeineMgPer100Ml = std::nullopt,
        });
    }
}

int parkedCount(const QString& folder) {
    return int(QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

// User and system CPU time of a running process, in milliseconds.
double cpuMsOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which ends at the last ')': utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// Nerlo, started over a home, its standard error going to a file (a pipe read too late would hold it up).
class RunningNerlo {
public:
    RunningNerlo(const QString& program, const QProcessEnvironment& environment, const QString& logPath)
        : m_log(logPath) {
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(logPath);
        m_clock.start();
        m_process.start(program, {QStringLiteral("--ui-test")});
        if (!m_process.waitForStarted(30000))
            stop(QStringLiteral("%1 did not start").arg(program));
    }
    ~RunningNerlo() {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(30000))
            m_process.kill();
        m_process.waitForFinished();
    }

    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return cpuMsOf(m_process.processId()); }

    // Reads what Nerlo has written so far; true when it has written `line` since it started.
    bool said(const char* line) {
        if (!m_log.isOpen())
            m_log.open(QIODevice::ReadOnly);
        m_output += m_log.readAll();
        if (m_process.state() != QProcess::Running)
            stop(QStringLiteral("Nerlo ended:\n%1").arg(QString::fromUtf8(m_output.right(4000))));
        return m_output.contains(line);
    }
    int count(const char* line) const { return int(m_output.count(line)); }

    // Waits until the CPU time stops growing, then gives it.
    double quietCpuMs() {
        double before = cpuMs();
        for (;;) {
            QThread::msleep(300);
            said("");
            const double now = cpuMs();
            if (now == before)
                return now;
            before = now;
        }
    }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    QFile m_log;
    QByteArray m_output;
};

template <typename Done> void waitUntil(Done done, int limitMs, const QString& what) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            stop(QStringLiteral("timed out waiting for %1").arg(what));
        QThread::msleep(20);
    }
}

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double popoverMs = 0;
};

// Starts `Nerlo nerlo://open` as a second start does, which hands the link to the running one.
void openLink(const QString& program, const QProcessEnvironment& environment) {
    QProcess link;
    link.setProcessEnvironment(environment);
    link.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    link.start(program, {QStringLiteral("nerlo://open")});
    if (!link.waitForFinished(30000))
        stop(QStringLiteral("the link's Nerlo did not end"));
}

Run drain(const QString& program, int count, int daysAgo, bool openHalfWay) {
    Bench::OnboardedHome home;
    seedStore(home.storePath());
    QProcessEnvironment environment = home.environment();
    // Lines the benchmark waits for: the event loop's first turn, and the popover shown.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("studio.quendrel.Nerlo.lifecycle.debug=true"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(environment.value(QStringLiteral("XDG_DATA_HOME"))));
    const QString folder = *sharedContainerPath() + QLatin1Char('/') + PendingDrinkLog::folderName;
    parkDrinks(count, daysAgo);
    if (parkedCount(folder) != count)
        stop(QStringLiteral("parked %1 of %2 drinks").arg(parkedCount(folder)).arg(count));

    RunningNerlo nerlo(program, environment, environment.value(QStringLiteral("HOME")) + QStringLiteral("/nerlo.log"));
    Run run;
    bool opened = false;
    QElapsedTimer popover;
    waitUntil(
        [&] {
            // Listing the folder costs in step with what is left in it; the machine is shared with Nerlo.
            const int left = parkedCount(folder);
            if (openHalfWay && !opened && left <= count / 2) {
                opened = true;
                popover.start();
                openLink(program, environment);
            }
            if (opened && run.popoverMs == 0 && nerlo.said("Popover shown"))
                run.popoverMs = double(popover.nsecsElapsed()) / 1e6;
            return left == 0 && nerlo.said("Event loop running");
        },
        600'000, QStringLiteral("the drain of %1 drinks").arg(count));
    run.wallMs = nerlo.elapsedMs();
    if (openHalfWay && run.popoverMs == 0) {
        waitUntil([&] { return nerlo.said("Popover shown"); }, 60'000, QStringLiteral("the popover"));
        run.popoverMs = double(popover.nsecsElapsed()) / 1e6;
    }
    run.cpuMs = nerlo.quietCpuMs();
    if (nerlo.count("handed off by the widget") != count)
        stop(QStringLiteral("%1 of %2 drinks were stored").arg(nerlo.count("handed off by the widget")).arg(count));
    return run;
}

// A start with nothing parked: until the first turn of the event loop (wall), until quiet (CPU); and the
// time a link takes to show the popover then.
Run startAlone(const QString& program) {
    Bench::OnboardedHome home;
    seedStore(home.storePath());
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("studio.quendrel.Nerlo.lifecycle.debug=true"));
    RunningNerlo nerlo(program, environment, environment.value(QStringLiteral("HOME")) + QStringLiteral("/nerlo.log"));
    Run run;
    waitUntil([&] { return nerlo.said("Event loop running"); }, 60'000, QStringLiteral("the event loop"));
    run.wallMs = nerlo.elapsedMs();
    run.cpuMs = nerlo.quietCpuMs();
    QElapsedTimer popover;
    popover.start();
    openLink(program, environment);
    waitUntil([&] { return nerlo.said("Popover shown"); }, 60'000, QStringLiteral("the popover"));
    run.popoverMs = double(popover.nsecsElapsed()) / 1e6;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    QList<int> counts{100, 1000, 4000};
    int rounds = 3;
    const int daysAgo = arguments.removeAll(QStringLiteral("--yesterday")) > 0 ? 1 : 0;
    for (qsizetype i = 0; i + 1 < arguments.size();) {
        if (arguments.at(i) == u"--counts") {
            counts.clear();
            for (const QString& count : arguments.at(i + 1).split(QLatin1Char(',')))
                counts.append(count.toInt());
        } else if (arguments.at(i) == u"--rounds") {
            rounds = std::max(1, arguments.at(i + 1).toInt());
        } else {
            ++i;
            continue;
        }
        arguments.remove(i, 2);
    }
    if (arguments.size() != 1) {
        std::fprintf(
            stderr,
            "usage: bench_drain [--quick] [--counts 100,1000,4000] [--rounds 3] [--yesterday] <path of Nerlo>\n");
        return 2;
    }
    const QString program = arguments.first();
    setBundleAppGroup(std::nullopt);
    // The store the benchmark fills says where it is each time.
    QLoggingCategory::setFilterRules(QStringLiteral("studio.quendrel.*.info=false"));

    if (quick) {
        drain(program, 20, 0, true);
        std::printf("20 drinks drained, the popover opened\n");
        return 0;
    }

    std::vector<double> startWall, startCpu, startPopover;
    for (int round = 0; round < rounds; ++round) {
        const Run alone = startAlone(program);
        startWall.push_back(alone.wallMs);
        startCpu.push_back(alone.cpuMs);
        startPopover.push_back(alone.popoverMs);
    }
    const double baseWall = Bench::median(startWall);
    const double baseCpu = Bench::median(startCpu);
    std::printf("start with nothing parked (medians of %d): wall %.0f ms, CPU %.0f ms; a link opens the popover in "
                "%.0f ms\n\n",
                rounds, baseWall, baseCpu, Bench::median(startPopover));
    std::printf("%6s %12s %12s %14s %14s %16s\n", "drinks", "wall ms", "CPU ms", "wall/drink ms", "CPU/drink ms",
                "popover shown");
    for (const int count : counts) {
        std::vector<double> wall, cpu;
        for (int round = 0; round < rounds; ++round) {
            const Run run = drain(program, count, daysAgo, false);
            wall.push_back(run.wallMs - baseWall);
            cpu.push_back(run.cpuMs - baseCpu);
        }
        const Run opened = drain(program, count, daysAgo, true);
        const double w = Bench::median(wall);
        const double c = Bench::median(cpu);
        std::printf("%6d %12.0f %12.0f %14.2f %14.2f %13.0f ms\n", count, w, c, w / count, c / count, opened.popoverMs);
        std::printf("%6s %12.0f %12.0f %14.2f %14.2f   (popover opened half-way)\n", "", opened.wallMs - baseWall,
                    opened.cpuMs - baseCpu, (opened.wallMs - baseWall) / count, (opened.cpuMs - baseCpu) / count);
        std::fflush(stdout);
    }
    return 0;
}
