// The windows a person opens, timed and weighed: Nerlo (onboarding complete, a year of history and today's
// drinks logged) against the bare Qt tray program, started alternately in one run, with trayer as the tray,
// under one display and session bus (see the README). The clicks are the X server's own (XTEST).
//
// Time runs from the click on the docked icon (or the popover's settings button) to the window being
// viewable: the bare program makes a window of the popover's size on its first click; Nerlo's popover is
// timed on its first and a later opening, the settings window on its first opening and on one after it was
// closed. Memory is read from /proc/<pid>/smaps_rollup after start, and again after the popover, its
// statistics page and back, the settings window twice and every window closed again. --quick runs one round
// and fails when a window came slower than a stall's bound allows. --preload <library> loads a library into
// Nerlo alone (LD_PRELOAD), as the tests load the tripwires of bench_freeze.cpp, which the quick run must catch.
#include "bench/OnboardedHome.h"
#include "bench/StallCheck.h"
#include "bench/UnderTest.h"
#include "bench/X11Display.h"
#include "bench/YearOfHistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

using namespace Nerlo;
using Bench::Display;
using Bench::Look;
using Bench::popoverMappedHeight;
using Bench::popoverWidth;
using Bench::seedHistory;
using Bench::Settled;
using Bench::Settling;
using Bench::waitMs;
using Bench::waitSettled;

namespace {

constexpr int settingsWidth = 900;
// The popover's top bar: the statistics button left of the settings gear; the statistics page's back button.
constexpr QPoint statisticsButton(207, 32);
constexpr QPoint settingsButton(242, 32);
constexpr QPoint backButton(30, 30);

double rssMB(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

struct Program {
    Display& display;
    QByteArray instance;
    QProcess process;

    // With `showErrors`, what the program writes to standard error goes to the run's own.
    Program(Display& screen, const QString& path, const QStringList& arguments, QByteArray name,
            const QProcessEnvironment& environment, bool showErrors = false)
        : display(screen), instance(std::move(name)) {
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        if (showErrors)
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        else
            process.setStandardErrorFile(QProcess::nullDevice());
        Bench::start(process, path, arguments);
        waitMs("the icon to dock", [&] { return display.find(instance, std::nullopt).has_value(); });
    }
    ~Program() {
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished();
        // The tray forgets the icon: the next program's icon is the only one of its name.
        waitMs("the icon to leave the tray", [&] { return !display.find(instance, std::nullopt).has_value(); });
    }

    // Where the icon is, once the tray has laid it out: trayer maps an icon as soon as it has embedded it, and
    // only then grows its own window and moves it to the screen's top right, so a place read sooner is where
    // the icon no longer is, and a click there goes to no one. Laid out is wholly on the screen, at its top
    // right, and where it was before the server answered about the mapping.
    QPoint icon() const {
        QRect place;
        waitMs("the icon to be laid out in the tray", [&] {
            const std::optional<QRect> before = display.find(instance, std::nullopt);
            if (!before || !display.topRight().contains(*before))
                return false;
            place = *before;
            return display.find(instance, std::nullopt) == before;
        });
        return place.center();
    }
};

// Clicks there and waits until a window of that width is viewable; the time from the click, on `clock`.
double clickOpen(Display& display, QPoint at, const QByteArray& instance, int width, QElapsedTimer& clock) {
    clock.start();
    display.click(at);
    const QByteArray what = "a window " + QByteArray::number(width) + " wide to open";
    waitMs(what.constData(), [&] { return display.find(instance, width).has_value(); });
    return double(clock.nsecsElapsed()) / 1e6;
}

// Opens a window with a click and times it until it is viewable: the bare program's window, which shows
// nothing but its background.
double openMs(Display& display, QPoint at, const QByteArray& instance, int width) {
    QElapsedTimer clock;
    return clickOpen(display, at, instance, width, clock);
}

// A window of Nerlo's opened by a click: when it became viewable, and when a person could act on it. A window
// that maps and then freezes before it is drawn or grown is viewable at once: only the second shows it, and
// one that freezes once drawn and grown only by the answer the second waits for.
struct Opening {
    double viewableMs;
    Settled settled;
};

Opening open(Display& display, QPoint at, const QByteArray& instance, int width, const Settling& settling = {}) {
    QElapsedTimer clock;
    const double viewableMs = clickOpen(display, at, instance, width, clock);
    return Opening{viewableMs, waitSettled(display, instance, width, clock, settling)};
}

void waitClosed(Display& display, const QByteArray& instance, int width) {
    waitMs("a window to close", [&] { return !display.find(instance, width).has_value(); });
}

struct Spread {
    double median, low, high;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {Bench::median(values), values.front(), values.back()};
}

void print(const char* what, const std::vector<double>& values, const char* unit) {
    const Spread s = spread(values);
    std::printf("%-44s %8.1f %s  (%.1f–%.1f)\n", what, s.median, unit, s.low, s.high);
}

// One round of a Nerlo: the popover twice, the statistics page and back, the settings window twice.
struct NerloSamples {
    std::vector<double> firstReveal, firstSettled, laterReveal, laterSettled, settingsFirst, settingsFirstSettled,
        settingsAgain, settingsAgainSettled, startRss, popoverRss, statisticsRss, settingsRss, afterRss;
    // The popover's height once settled: a first opening frozen half-way through its growth holds still at
    // another than the later one.
    std::vector<int> firstHeight, laterHeight;

    void measure(Display& display, const QString& nerlo, const QProcessEnvironment& environment, unsigned long idleMs,
                 bool showErrors) {
        Program program(display, nerlo, {QStringLiteral("--ui-test")}, "Nerlo", environment, showErrors);
        const qint64 pid = program.process.processId();
        QThread::msleep(idleMs);
        startRss.push_back(rssMB(pid));

        const auto openPopover = [&] {
            return open(display, program.icon(), "Nerlo", popoverWidth, {.grownFrom = popoverMappedHeight});
        };
        const auto popoverSettled = [&](std::optional<Look> before = std::nullopt) {
            QElapsedTimer clock;
            clock.start();
            return waitSettled(display, "Nerlo", popoverWidth, clock,
                               {.leaving = before, .grownFrom = popoverMappedHeight})
                .look;
        };
        const auto inPopover = [&](QPoint point) {
            const std::optional<QRect> frame = display.find("Nerlo", popoverWidth);
            return frame ? frame->topLeft() + point : point;
        };
        // A click on a button of the popover that turns its page: the pointer brought over the button first
        // and its hover shown, so that what the page looks like next is the new page, not the hover.
        const auto turnPage = [&](QPoint button) {
            display.point(inPopover(button));
            const Look hovered = popoverSettled();
            display.click(inPopover(button));
            popoverSettled(hovered);
        };
        // The gear closes the popover as the settings window opens.
        const auto openSettings = [&](std::vector<double>& viewable, std::vector<double>& settled) {
            const Opening opening = open(display, inPopover(settingsButton), "Nerlo", settingsWidth);
            viewable.push_back(opening.viewableMs);
            settled.push_back(opening.settled.ms);
        };
        const auto closeSettings = [&] {
            display.escape();
            waitClosed(display, "Nerlo", settingsWidth);
            QThread::msleep(idleMs);
        };
        const Opening first = openPopover();
        firstReveal.push_back(first.viewableMs);
        firstSettled.push_back(first.settled.ms);
        firstHeight.push_back(first.settled.look.frame.height());
        display.click(program.icon());
        waitClosed(display, "Nerlo", popoverWidth);
        QThread::msleep(idleMs);
        popoverRss.push_back(rssMB(pid));
        const Opening later = openPopover();
        laterReveal.push_back(later.viewableMs);
        laterSettled.push_back(later.settled.ms);
        laterHeight.push_back(later.settled.look.frame.height());

        turnPage(statisticsButton);
        turnPage(backButton);
        QThread::msleep(idleMs);
        statisticsRss.push_back(rssMB(pid));

        openSettings(settingsFirst, settingsFirstSettled);
        closeSettings();
        settingsRss.push_back(rssMB(pid));
        openPopover();
        openSettings(settingsAgain, settingsAgainSettled);
        closeSettings();
        afterRss.push_back(rssMB(pid));
    }

    void print(const char* name, const std::vector<double>& bareOpen, const std::vector<double>& bareRss) const {
        std::printf("%s\n", name);
        ::print("  the popover's first opening", firstReveal, "ms");
        ::print("    settled at its grown size", firstSettled, "ms");
        ::print("  a later opening", laterReveal, "ms");
        ::print("    settled at its grown size", laterSettled, "ms");
        ::print("  the settings window's first opening", settingsFirst, "ms");
        ::print("    settled", settingsFirstSettled, "ms");
        ::print("  the settings window opened again", settingsAgain, "ms");
        ::print("    settled", settingsAgainSettled, "ms");
        ::print("  RSS after start", startRss, "MB");
        ::print("  RSS after the popover opened and closed", popoverRss, "MB");
        ::print("  RSS after the statistics page and back", statisticsRss, "MB");
        ::print("  RSS after the settings window closed", settingsRss, "MB");
        ::print("  RSS after it opened and closed again", afterRss, "MB");
        if (firstHeight != laterHeight)
            std::printf("  the popover settled at other heights in its first openings than in its later ones: a "
                        "first opening held still half-way through its growth\n");
        std::printf("  first opening %+.1f ms against the bare window (aim at most +50 ms); RSS after the windows "
                    "%+.1f MB against after start (aim at most +2 MB); after start %+.1f MB against the bare tray "
                    "(aim at most +10 MB)\n",
                    Bench::median(firstReveal) - Bench::median(bareOpen),
                    Bench::median(afterRss) - Bench::median(startRss),
                    Bench::median(startRss) - Bench::median(bareRss));
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    QString preload;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--preload")); at > 0 && at + 1 < arguments.size()) {
        preload = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: bench_windows [--quick] [--preload <library>] <Nerlo> <bench_bare_tray> [rounds] "
                             "[an earlier Nerlo]\n");
        return 2;
    }
    const QString nerlo = arguments.at(1);
    const QString bare = arguments.at(2);
    const int rounds = quick ? 1 : arguments.size() > 3 ? arguments.at(3).toInt() : 10;
    // Measured in the same rounds, for a comparison under the same load.
    const QString earlier = arguments.size() > 4 ? arguments.at(4) : QString();
    // Long enough for start-up's own work (the store, the first summaries) to have settled.
    const unsigned long idleMs = quick ? 300 : 1500;

    Display display;
    Bench::Trayer tray(display);

    Bench::OnboardedHome home;
    seedHistory(home.storePath());
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcessEnvironment nerloEnvironment = environment;
    if (!preload.isEmpty())
        nerloEnvironment.insert(QStringLiteral("LD_PRELOAD"), preload);

    std::vector<double> bareOpen, bareRss;
    const auto measureBare = [&] {
        Program program(display, bare, {QStringLiteral("--window")}, "bench_bare_tray", environment);
        QThread::msleep(idleMs);
        bareRss.push_back(rssMB(program.process.processId()));
        bareOpen.push_back(openMs(display, program.icon(), "bench_bare_tray", popoverWidth));
    };
    NerloSamples ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        measureBare();
        // A library preloaded says what it did on Nerlo's standard error, kept then.
        ours.measure(display, nerlo, nerloEnvironment, idleMs, !preload.isEmpty());
        if (!earlier.isEmpty())
            theirs.measure(display, earlier, nerloEnvironment, idleMs, !preload.isEmpty());
    }
    // The quick run's one round stands beside a few bare windows, before it and after.
    while (quick && bareOpen.size() < std::size_t(Bench::referenceSamples))
        measureBare();

    std::printf("%d rounds, medians (lowest–highest)\n", rounds);
    print("bare tray: a window of the popover's size", bareOpen, "ms");
    print("bare tray: RSS after start", bareRss, "MB");
    ours.print("Nerlo", bareOpen, bareRss);
    if (!earlier.isEmpty())
        theirs.print("the earlier Nerlo", bareOpen, bareRss);
    if (!quick)
        return 0;

    // Each to the first picture a person could act on; the bare window shows nothing to wait for.
    Bench::StallCheck check;
    const char* bareWindow = "the bare tray's window";
    check.against("the popover's first opening, settled at its grown size", ours.firstSettled.front(), bareWindow,
                  bareOpen);
    check.against("a later opening, settled at its grown size", ours.laterSettled.front(), bareWindow, bareOpen);
    check.require("the popover's first opening settled at the height of the later one",
                  ours.firstHeight == ours.laterHeight);
    check.against("the settings window's first opening, settled", ours.settingsFirstSettled.front(), bareWindow,
                  bareOpen);
    check.against("the settings window opened again, settled", ours.settingsAgainSettled.front(), bareWindow, bareOpen);
    return check.status();
}
