// Times the drain of the widget's parked drinks in the real Nerlo as a person meets it: a year of history and
// today's drinks in the store, trayer as the tray, and the drinks lying in the shared folder when Nerlo starts
// (parked while it was closed), onboarding complete. Each count drains with the popover closed and with it
// open from the start (a "nerlo://open" link handed to the start, as a launcher does), the two in turn in each
// round, so both stand under the same load. Timed from starting the process until the folder is empty (wall)
// and until Nerlo has gone quiet after it (the process's CPU time, all threads), less what a start with
// nothing parked costs with the popover in the same state; for 1,000 and 4,000 drinks, three rounds each. One
// more run per count opens the popover through a link half-way through the drain and times how long it takes
// to show, the second Nerlo that hands the link over included (timed on its own first, with nothing to drain).
// The start with nothing parked also times Ctrl+Alt+L, the key that logs the first pinned drink, from the press
// to the drink's row in the store. The bare references of the same rounds: a plain insert of the same row,
// and the bare tray program's start to its first event-loop turn (what the second start of a link costs at
// the least).
//
// Usage: bench_drain [--quick] [--counts 1000,4000] [--rounds 3] [--yesterday] [--earlier <an earlier Nerlo>]
// [--bare <bench_bare_tray>] <path of Nerlo>   (on a display and a session bus, see the README; --yesterday
// parks the drinks a day earlier, so each one stored corrects yesterday's summary; --earlier measures another
// Nerlo in the same rounds; --quick, which needs --bare, times once a link in the middle of a drain of 200
// drinks and the key once that drain has gone quiet, drains 20 drinks with the popover open, and fails when
// the popover or the drink came slower than a stall's bound allows)
#include "app/records/store/DrinkPreset.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "app/services/shared/PendingDrinkLog.h"
#include "app/services/shared/SharedContainer.h"
#include "bench/OnboardedHome.h"
#include "bench/PlainInsert.h"
#include "bench/StallCheck.h"
#include "bench/UnderTest.h"
#include "bench/X11Display.h"
#include "bench/YearOfHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <csignal>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

using namespace Nerlo;

namespace {

const QUuid glassId = QUuid::fromString(QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301"));
const QString openLink = QStringLiteral("nerlo://open");
// The quick run's drain, long enough for a link to come in the middle of it.
constexpr int quickDrain = 200;
// Ctrl+Alt+L, Nerlo's key for the first pinned drink, by keysym.
constexpr xcb_keysym_t controlKey = 0xffe3;
constexpr xcb_keysym_t altKey = 0xffe9;
constexpr xcb_keysym_t logKey = 0x006c;

[[noreturn]] void stop(const QString& why) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(why));
    std::exit(1);
}

// The history, and the glass the widget's drinks were quick-added from, pinned.
void seedStore(const QString& storePath) {
    Bench::seedHistory(storePath, [](StoreContext& context) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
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
    });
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
    RunningNerlo(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                 const QString& logPath)
        : m_log(logPath) {
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(logPath);
        m_clock.start();
        Bench::start(m_process, program, QStringList{QStringLiteral("--ui-test")} + arguments);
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
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            QThread::msleep(300);
            said("");
            const double now = cpuMs();
            if (now == before)
                return now;
            before = now;
            // A drain's stores have long ended by then: Nerlo spins.
            if (clock.elapsed() > 120'000)
                stop(QStringLiteral("Nerlo did not go quiet within two minutes"));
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

// The number of drinks in a store, read beside the Nerlo that writes it, as another program would.
class StoredDrinks {
public:
    explicit StoredDrinks(const QString& path) {
        Bench::checkSqlite(sqlite3_open(QFile::encodeName(path).constData(), &m_database), m_database, "open");
        sqlite3_busy_timeout(m_database, 5000);
        Bench::checkSqlite(sqlite3_prepare_v2(m_database, "SELECT COUNT(*) FROM CDHydrationLog", -1, &m_count, nullptr),
                           m_database, "prepare");
    }
    ~StoredDrinks() {
        sqlite3_finalize(m_count);
        sqlite3_close(m_database);
    }

    int count() {
        Bench::checkSqlite(sqlite3_step(m_count), m_database, "count");
        const int drinks = sqlite3_column_int(m_count, 0);
        sqlite3_reset(m_count);
        return drinks;
    }

private:
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_count = nullptr;
};

// From Ctrl+Alt+L pressed to the first pinned drink's row in the store.
double hotKeyMs(Bench::Display& display, const QString& storePath) {
    StoredDrinks drinks(storePath);
    const int before = drinks.count();
    QElapsedTimer clock;
    clock.start();
    display.pressCombination({controlKey, altKey, logKey});
    Bench::waitMs("the hot key's drink in the store", [&] { return drinks.count() > before; });
    return double(clock.nsecsElapsed()) / 1e6;
}

// What the same actions cost at the least, measured in the same round: a plain insert of the drink's row with
// the store's durability beside Nerlo's store, and the bare tray program's start to its first event-loop turn,
// which a link's second start cannot beat; a few samples of each.
struct References {
    std::vector<double> insertMs;
    std::vector<double> bareStartMs;
};

References measureReferences(const QString& bare) {
    Bench::OnboardedHome home;
    References references;
    {
        Bench::PlainInsert plain(QFileInfo(home.storePath()).dir().filePath(QStringLiteral("Plain.sqlite")));
        for (int i = 0; i < 5; ++i) {
            const Bench::PlainInsert::Row row = Bench::PlainInsert::rowAt(QDateTime::currentDateTimeUtc());
            QElapsedTimer clock;
            clock.start();
            plain.insert(row);
            references.insertMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    for (int i = 0; i < Bench::referenceSamples && !bare.isEmpty(); ++i) {
        QProcess process;
        process.setProcessEnvironment(home.environment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setReadChannel(QProcess::StandardError);
        QElapsedTimer clock;
        clock.start();
        Bench::start(process, bare, {});
        QByteArray output;
        while (!output.contains("Event loop running")) {
            if (clock.elapsed() > 45000 || !process.waitForReadyRead(30000))
                stop(QStringLiteral("%1 never reached its event loop").arg(bare));
            output += process.readAllStandardError();
        }
        references.bareStartMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished();
    }
    return references;
}

// A link that opens the popover, timed from the second start that hands it over: until that start has ended,
// until the popover is viewable, and until it has settled.
struct LinkOpening {
    double handedOverMs = 0;
    double viewableMs = 0;
    double settledMs = 0;
};

// Where the popover is while a drain runs.
enum class Popover { closed, openFromStart, openedHalfWay };

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    // Until the popover settled; through a link, until its second start ended and the popover was viewable too.
    double popoverMs = 0;
    LinkOpening link;
    double hotKeyMs = 0;
    // Drinks still parked when the popover showed.
    int leftWhenShown = 0;
};

// A temporary home over the store the benchmark fills, Nerlo's lines the benchmark waits for switched on:
// the event loop's first turn and the popover shown.
struct BenchHome {
    Bench::OnboardedHome home;
    QProcessEnvironment environment;

    BenchHome() {
        seedStore(home.storePath());
        environment = home.environment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("studio.quendrel.Nerlo.lifecycle.debug=true"));
    }
    QString logPath() const { return environment.value(QStringLiteral("HOME")) + QStringLiteral("/nerlo.log"); }
};

// Starts `Nerlo nerlo://open` as a second start does, which hands the link to the running one.
void handOverLink(const QString& program, const QProcessEnvironment& environment) {
    QProcess link;
    link.setProcessEnvironment(environment);
    link.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Bench::start(link, program, {openLink});
    if (!link.waitForFinished(30000))
        stop(QStringLiteral("the link's Nerlo did not end"));
}

// Hands a link over to the running Nerlo and times it. Settled is grown to the page's height, drawn, holding
// still and answering: "Popover shown" in Nerlo's log comes before anything of it is drawn, and a picture holds
// still while Nerlo's main thread is frozen too. While the drain stores drinks the
// popover's total changes from one look to the next, a line of text across it; growing or turning a page
// changes its size or most of it.
LinkOpening linkOpensPopover(Bench::Display& display, const QString& program, const QProcessEnvironment& environment) {
    QElapsedTimer clock;
    clock.start();
    handOverLink(program, environment);
    LinkOpening opening;
    opening.handedOverMs = double(clock.nsecsElapsed()) / 1e6;
    Bench::waitMs("the popover to open", [&] { return display.find("Nerlo", Bench::popoverWidth).has_value(); });
    opening.viewableMs = double(clock.nsecsElapsed()) / 1e6;
    constexpr int lineOfText = Bench::popoverWidth * 32;
    opening.settledMs = Bench::waitSettled(display, "Nerlo", Bench::popoverWidth, clock,
                                           {.grownFrom = Bench::popoverMappedHeight, .stillPixels = lineOfText})
                            .ms;
    return opening;
}

// The popover is still up: nothing took it away while the drain ran.
void checkPopoverShows(Bench::Display& display, const QString& when) {
    if (!display.find("Nerlo", Bench::popoverWidth))
        stop(QStringLiteral("the popover was not open %1").arg(when));
}

// With `hotKey`, the key that logs a drink is timed too once the drain has gone quiet.
Run drain(Bench::Display& display, const QString& program, int count, int daysAgo, Popover popover,
          bool hotKey = false) {
    BenchHome home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.environment.value(QStringLiteral("XDG_DATA_HOME"))));
    const QString folder = *sharedContainerPath() + QLatin1Char('/') + PendingDrinkLog::folderName;
    parkDrinks(count, daysAgo);
    if (parkedCount(folder) != count)
        stop(QStringLiteral("parked %1 of %2 drinks").arg(parkedCount(folder)).arg(count));

    RunningNerlo nerlo(program, popover == Popover::openFromStart ? QStringList{openLink} : QStringList{},
                       home.environment, home.logPath());
    Run run;
    const bool fromStart = popover == Popover::openFromStart;
    bool halfWay = false;
    QElapsedTimer started;
    started.start();
    waitUntil(
        [&] {
            // Listing the folder costs in step with what is left in it; the machine is shared with Nerlo.
            const int left = parkedCount(folder);
            if (popover == Popover::openedHalfWay && !halfWay && left <= count / 2) {
                halfWay = true;
                run.link = linkOpensPopover(display, program, home.environment);
                run.popoverMs = run.link.settledMs;
                run.leftWhenShown = parkedCount(folder);
            }
            // Opened from the start, the popover is only timed to what the drain has done by then.
            if (fromStart && run.popoverMs == 0 && nerlo.said("Popover shown")) {
                run.popoverMs = double(started.nsecsElapsed()) / 1e6;
                run.leftWhenShown = left;
            }
            return left == 0 && nerlo.said("Event loop running");
        },
        600'000, QStringLiteral("the drain of %1 drinks").arg(count));
    run.wallMs = nerlo.elapsedMs();
    if (fromStart && run.popoverMs == 0) {
        waitUntil([&] { return nerlo.said("Popover shown"); }, 60'000, QStringLiteral("the popover"));
        run.popoverMs = double(started.nsecsElapsed()) / 1e6;
    }
    run.cpuMs = nerlo.quietCpuMs();
    if (nerlo.count("handed off by the widget") != count)
        stop(QStringLiteral("%1 of %2 drinks were stored").arg(nerlo.count("handed off by the widget")).arg(count));
    if (popover == Popover::openFromStart)
        checkPopoverShows(display, QStringLiteral("when %1 drinks had been drained").arg(count));
    if (hotKey)
        run.hotKeyMs = hotKeyMs(display, home.home.storePath());
    return run;
}

// A start with nothing parked, the popover closed or opened by the start's link: until the first turn of the
// event loop (wall), until quiet (CPU); and, started closed, the time the hot key takes to store a drink then
// and a link to show the popover.
Run startAlone(Bench::Display& display, const QString& program, Popover popover) {
    BenchHome home;
    const bool open = popover == Popover::openFromStart;
    RunningNerlo nerlo(program, open ? QStringList{openLink} : QStringList{}, home.environment, home.logPath());
    Run run;
    waitUntil([&] { return nerlo.said("Event loop running") && (!open || nerlo.said("Popover shown")); }, 60'000,
              QStringLiteral("the event loop"));
    run.wallMs = nerlo.elapsedMs();
    run.cpuMs = nerlo.quietCpuMs();
    if (open) {
        checkPopoverShows(display, QStringLiteral("once a start with nothing parked had gone quiet"));
        return run;
    }
    // Quiet, so the pinned drinks the key logs from are known.
    run.hotKeyMs = hotKeyMs(display, home.home.storePath());
    run.link = linkOpensPopover(display, program, home.environment);
    run.popoverMs = run.link.settledMs;
    return run;
}

// The samples of one Nerlo over the rounds.
struct Samples {
    explicit Samples(QString path) : program(std::move(path)) {}

    QString program;
    std::vector<double> startWall[2], startCpu[2], startPopover, startHotKey;
    // Per count: wall and CPU with the popover closed [0] and open from the start [1], less the start's.
    std::map<int, std::vector<double>> wall[2], cpu[2], left;
    std::map<int, double> halfWayShown;

    double baseWall(int open) const { return Bench::median(startWall[open]); }
    double baseCpu(int open) const { return Bench::median(startCpu[open]); }
};

void printSamples(const Samples& s, const QList<int>& counts, int rounds) {
    std::printf("%s\n  start with nothing parked (medians of %d): popover closed: wall %.0f ms, CPU %.0f ms; open: "
                "wall %.0f ms, CPU %.0f ms; a link opens the popover in %.0f ms; the hot key stores a drink in "
                "%.0f ms\n",
                qUtf8Printable(s.program), rounds, s.baseWall(0), s.baseCpu(0), s.baseWall(1), s.baseCpu(1),
                Bench::median(s.startPopover), Bench::median(s.startHotKey));
    std::printf("  %6s | %28s | %28s | %8s | %10s | %9s\n", "", "popover closed", "popover open from the start",
                "CPU open", "open: left", "popover");
    std::printf("  %6s | %8s %8s %10s | %8s %8s %10s | %8s | %10s | %9s\n", "drinks", "wall ms", "CPU ms", "CPU/drink",
                "wall ms", "CPU ms", "CPU/drink", "/ closed", "when shown", "mid-drain");
    for (const int count : counts) {
        const double c0 = Bench::median(s.cpu[0].at(count)) / count;
        const double c1 = Bench::median(s.cpu[1].at(count)) / count;
        std::printf("  %6d | %8.0f %8.0f %10.3f | %8.0f %8.0f %10.3f | %8.2f | %10.0f | %6.0f ms\n", count,
                    Bench::median(s.wall[0].at(count)), c0 * count, c0, Bench::median(s.wall[1].at(count)), c1 * count,
                    c1, c1 / c0, Bench::median(s.left.at(count)), s.halfWayShown.at(count));
    }
    if (counts.size() > 1) {
        const int low = counts.first();
        const int high = counts.last();
        const auto perDrink = [&](int open, int count) { return Bench::median(s.cpu[open].at(count)) / count; };
        std::printf("  CPU per drink, %d drinks against %d (1.00: in step with the drinks): popover closed "
                    "%.2f, open %.2f\n",
                    high, low, perDrink(0, high) / perDrink(0, low), perDrink(1, high) / perDrink(1, low));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    QList<int> counts{1000, 4000};
    int rounds = 3;
    QString earlier;
    QString bare;
    const int daysAgo = arguments.removeAll(QStringLiteral("--yesterday")) > 0 ? 1 : 0;
    for (qsizetype i = 0; i + 1 < arguments.size();) {
        if (arguments.at(i) == u"--counts") {
            counts.clear();
            for (const QString& count : arguments.at(i + 1).split(QLatin1Char(',')))
                counts.append(count.toInt());
        } else if (arguments.at(i) == u"--rounds") {
            rounds = std::max(1, arguments.at(i + 1).toInt());
        } else if (arguments.at(i) == u"--earlier") {
            earlier = arguments.at(i + 1);
        } else if (arguments.at(i) == u"--bare") {
            bare = arguments.at(i + 1);
        } else {
            ++i;
            continue;
        }
        arguments.remove(i, 2);
    }
    if (arguments.size() != 1 || (quick && bare.isEmpty())) {
        std::fprintf(stderr, "usage: bench_drain [--quick] [--counts 1000,4000] [--rounds 3] [--yesterday] "
                             "[--earlier <an earlier Nerlo>] [--bare <bench_bare_tray>] <path of Nerlo>\n");
        return 2;
    }
    setBundleAppGroup(std::nullopt);
    // The store the benchmark fills says where it is each time.
    QLoggingCategory::setFilterRules(QStringLiteral("studio.quendrel.*.info=false"));
    Bench::Display display;
    Bench::Trayer tray(display);

    if (quick) {
        const References references = measureReferences(bare);
        const Run halfWay = drain(display, arguments.first(), quickDrain, 0, Popover::openedHalfWay, true);
        std::printf("%d drinks drained, %d still parked when the popover showed\n", quickDrain, halfWay.leftWhenShown);
        drain(display, arguments.first(), 20, 0, Popover::openFromStart);
        std::printf("20 drinks drained with the popover open\n");
        Bench::StallCheck check;
        // In three parts, each bounded: the second start that hands the link over, the popover made and mapped,
        // then drawn and grown. A stall of seconds in any fails its part, while what each takes under load, with
        // Nerlo starved, stays far from its bound.
        const LinkOpening& link = halfWay.link;
        std::printf("a link opening the popover mid-drain, settled at its grown size: %.1f ms\n", link.settledMs);
        check.against("  its second start, to its end", link.handedOverMs, "the bare tray's start",
                      references.bareStartMs);
        // The bare start is no yardstick of the popover's making or drawing: those parts stand against a stall.
        check.within("  then to the popover viewable", link.viewableMs - link.handedOverMs, Bench::StallCheck::stallMs,
                     "the bare tray's start", references.bareStartMs);
        check.within("  then to settled at its grown size", link.settledMs - link.viewableMs,
                     Bench::StallCheck::stallMs, "the bare tray's start", references.bareStartMs);
        check.against("the hot key's drink stored", halfWay.hotKeyMs, "a plain insert of the row", references.insertMs);
        return check.status();
    }

    std::vector<Samples> programs;
    programs.emplace_back(arguments.first());
    if (!earlier.isEmpty())
        programs.emplace_back(earlier);
    std::vector<double> inserts, bareStarts;
    for (int round = 0; round < rounds; ++round) {
        const References references = measureReferences(bare);
        inserts.push_back(Bench::median(references.insertMs));
        if (!bare.isEmpty())
            bareStarts.push_back(Bench::median(references.bareStartMs));
        for (Samples& s : programs) {
            for (const int open : {0, 1}) {
                const Run alone = startAlone(display, s.program, open ? Popover::openFromStart : Popover::closed);
                s.startWall[open].push_back(alone.wallMs);
                s.startCpu[open].push_back(alone.cpuMs);
                if (!open) {
                    s.startPopover.push_back(alone.popoverMs);
                    s.startHotKey.push_back(alone.hotKeyMs);
                }
            }
        }
    }
    for (const int count : counts) {
        for (int round = 0; round < rounds; ++round) {
            for (Samples& s : programs) {
                for (const int open : {0, 1}) {
                    const Run run =
                        drain(display, s.program, count, daysAgo, open ? Popover::openFromStart : Popover::closed);
                    s.wall[open][count].push_back(run.wallMs - s.baseWall(open));
                    s.cpu[open][count].push_back(run.cpuMs - s.baseCpu(open));
                    if (open)
                        s.left[count].push_back(run.leftWhenShown);
                }
            }
        }
        for (Samples& s : programs) {
            s.halfWayShown[count] = drain(display, s.program, count, daysAgo, Popover::openedHalfWay).popoverMs;
            // As it goes: the whole table comes at the end.
            std::fprintf(stderr, "%s, %d drinks: CPU per drink %.3f ms with the popover closed, %.3f ms open\n",
                         qUtf8Printable(s.program), count, Bench::median(s.cpu[0].at(count)) / count,
                         Bench::median(s.cpu[1].at(count)) / count);
        }
    }
    std::printf("references (medians of %d): a plain insert of a drink's row %.1f ms", rounds, Bench::median(inserts));
    if (!bare.isEmpty())
        std::printf(", the bare tray program's start %.0f ms", Bench::median(bareStarts));
    std::printf("\n");
    for (const Samples& s : programs)
        printSamples(s, counts, rounds);
    return 0;
}
