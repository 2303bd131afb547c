// The windows a person opens, timed and weighed: Nerlo (onboarding complete, a year of history and today's
// drinks logged) against the bare Qt tray program, started alternately in one run, with trayer as the tray,
// under one display and session bus (see the README). The clicks are the X server's own (XTEST).
//
// Time runs from the click on the docked icon (or the popover's settings button) to the window being
// viewable: the bare program makes a window of the popover's size on its first click; Nerlo's popover is
// timed on its first and a later opening, the settings window on its first opening and on one after it was
// closed. Memory is read from /proc/<pid>/smaps_rollup after start, and again after the popover, its
// statistics page and back, the settings window twice and every window closed again.
#include "app/records/core/DayKey.h"
#include "app/records/store/HydrationLog.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfile.h"
#include "bench/GlassLog.h"
#include "bench/OnboardedHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <QTimeZone>
#include <QUuid>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

using namespace Nerlo;

namespace {

constexpr int popoverWidth = 320;
constexpr int settingsWidth = 900;
// The popover's top bar: the statistics button left of the settings gear; the statistics page's back button.
constexpr QPoint statisticsButton(207, 32);
constexpr QPoint settingsButton(242, 32);
constexpr QPoint backButton(30, 30);

// A year of about ten drinks a day ending yesterday, today's eight drinks so far, and a profile.
void seedHistory(const QString& storePath) {
    PersistenceController store(storePath);
    store
        .performBackground(
            "Bench",
            [](StoreContext& context) {
                const QDateTime now = QDateTime::currentDateTime();
                const QDate today = *DayKey::parse(DayKey::dayKey(now, 4));
                const QDateTime created(today.addDays(-365).startOfDay());
                CDUserProfile::apply(
                    context, UserProfile{.id = QUuid::createUuid(), .createdAt = created, .updatedAt = created});
                const auto log = [&context](const QDateTime& at) {
                    CDHydrationLog::apply(context,
                                          Bench::glassLog(at, DayKey::dayKey(at, 4), QStringLiteral("drop.fill")));
                };
                for (QDate day = today.addDays(-365); day < today; day = day.addDays(1))
                    for (int i = 0; i < 10; ++i)
                        log(QDateTime(day, QTime(7, 0)).addSecs(i * 3600));
                // Today's, spread over the time since the day began.
                const QDateTime dayStart = DayKey::firstInstantAtHour(today, 4, QTimeZone::systemTimeZone());
                const qint64 span = std::max<qint64>(dayStart.secsTo(now), 8);
                for (int i = 0; i < 8; ++i)
                    log(dayStart.addSecs(span * i / 8));
                context.save();
            })
        .waitForFinished();
}

double rssMB(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

class Display {
public:
    Display() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c)) {
            std::fprintf(stderr, "no X display\n");
            std::exit(1);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_test_get_version_reply_t* version =
            xcb_test_get_version_reply(m_c, xcb_test_get_version(m_c, 2, 2), nullptr);
        if (!version) {
            std::fprintf(stderr, "the X server has no XTEST\n");
            std::exit(1);
        }
        std::free(version);
    }
    ~Display() { xcb_disconnect(m_c); }

    bool trayOwned() {
        const char name[] = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, sizeof name - 1, name), nullptr);
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, atom ? atom->atom : 0), nullptr);
        const bool owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        std::free(atom);
        return owned;
    }

    // A viewable window of the program's instance name: the docked icon (inside the tray, at most 64 wide)
    // or a top-level of the width asked for. Its frame on the screen.
    std::optional<QRect> find(const QByteArray& instance, std::optional<int> width) {
        return find(m_root, instance, width, 0);
    }

    void click(QPoint at) {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

    // Escape, to the focused window.
    void escape() {
        constexpr uint8_t escapeKeycode = 9;
        xcb_test_fake_input(m_c, XCB_KEY_PRESS, escapeKeycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_KEY_RELEASE, escapeKeycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

private:
    // Returns once the server has handled every request sent before.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    QByteArray instanceName(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        QByteArray name;
        if (reply && xcb_get_property_value_length(reply) > 0)
            name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)));
        std::free(reply);
        return name;
    }

    std::optional<QRect> frameOf(xcb_window_t window) {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        xcb_translate_coordinates_reply_t* origin =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        std::optional<QRect> frame;
        if (geometry && origin)
            frame = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        std::free(geometry);
        std::free(origin);
        return frame;
    }

    std::optional<QRect> find(xcb_window_t parent, const QByteArray& instance, std::optional<int> width, int depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, parent), nullptr);
        if (!tree)
            return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        std::optional<QRect> found;
        for (int i = 0; i < count && !found; ++i) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable)
                continue;
            if (instanceName(children[i]) == instance) {
                const std::optional<QRect> frame = frameOf(children[i]);
                if (frame && (width ? frame->width() == *width : frame->width() <= 64))
                    found = frame;
            }
            if (!found && depth < 3)
                found = find(children[i], instance, width, depth + 1);
        }
        std::free(tree);
        return found;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
};

// Polls until the condition holds; the time it took in ms. Ends the run when it never does.
template <typename Condition> double waitMs(const char* what, Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 20000) {
            std::fprintf(stderr, "timed out waiting for %s\n", what);
            std::exit(1);
        }
        QThread::usleep(250);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Program {
    Display& display;
    QByteArray instance;
    QProcess process;

    Program(Display& screen, const QString& path, const QStringList& arguments, QByteArray name,
            const QProcessEnvironment& environment)
        : display(screen), instance(std::move(name)) {
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(path, arguments);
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

    // Where the icon is now: the tray moves its icons as others come and go.
    QPoint icon() const { return display.find(instance, std::nullopt).value_or(QRect()).center(); }
};

// Opens a window with a click and times it until it is viewable.
double openMs(Display& display, QPoint at, const QByteArray& instance, int width) {
    QElapsedTimer clock;
    clock.start();
    display.click(at);
    const QByteArray what = "a window " + QByteArray::number(width) + " wide to open";
    waitMs(what.constData(), [&] { return display.find(instance, width).has_value(); });
    return double(clock.nsecsElapsed()) / 1e6;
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
    std::vector<double> firstReveal, laterReveal, settingsFirst, settingsAgain, startRss, popoverRss, statisticsRss,
        settingsRss, afterRss;

    void measure(Display& display, const QString& nerlo, const QProcessEnvironment& environment, unsigned long idleMs) {
        Program program(display, nerlo, {QStringLiteral("--ui-test")}, "Nerlo", environment);
        const qint64 pid = program.process.processId();
        QThread::msleep(idleMs);
        startRss.push_back(rssMB(pid));

        const auto openPopover = [&] { return openMs(display, program.icon(), "Nerlo", popoverWidth); };
        const auto inPopover = [&](QPoint point) {
            const std::optional<QRect> frame = display.find("Nerlo", popoverWidth);
            return frame ? frame->topLeft() + point : point;
        };
        const auto closeSettings = [&] {
            QThread::msleep(300);
            display.escape();
            waitClosed(display, "Nerlo", settingsWidth);
            QThread::msleep(idleMs);
        };
        firstReveal.push_back(openPopover());
        // Grown to the today page's height before its buttons are where they are looked for.
        QThread::msleep(600);
        display.click(program.icon());
        waitClosed(display, "Nerlo", popoverWidth);
        QThread::msleep(idleMs);
        popoverRss.push_back(rssMB(pid));
        laterReveal.push_back(openPopover());
        QThread::msleep(600);

        display.click(inPopover(statisticsButton));
        QThread::msleep(800);
        display.click(inPopover(backButton));
        QThread::msleep(idleMs);
        statisticsRss.push_back(rssMB(pid));

        // The gear closes the popover as the settings window opens.
        settingsFirst.push_back(openMs(display, inPopover(settingsButton), "Nerlo", settingsWidth));
        closeSettings();
        settingsRss.push_back(rssMB(pid));
        openPopover();
        QThread::msleep(600);
        settingsAgain.push_back(openMs(display, inPopover(settingsButton), "Nerlo", settingsWidth));
        closeSettings();
        afterRss.push_back(rssMB(pid));
    }

    void print(const char* name, const std::vector<double>& bareOpen, const std::vector<double>& bareRss) const {
        std::printf("%s\n", name);
        ::print("  the popover's first opening", firstReveal, "ms");
        ::print("  a later opening", laterReveal, "ms");
        ::print("  the settings window's first opening", settingsFirst, "ms");
        ::print("  the settings window opened again", settingsAgain, "ms");
        ::print("  RSS after start", startRss, "MB");
        ::print("  RSS after the popover opened and closed", popoverRss, "MB");
        ::print("  RSS after the statistics page and back", statisticsRss, "MB");
        ::print("  RSS after the settings window closed", settingsRss, "MB");
        ::print("  RSS after it opened and closed again", afterRss, "MB");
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
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: bench_windows [--quick] <Nerlo> <bench_bare_tray> [rounds] [an earlier Nerlo]\n");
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
    QProcess tray;
    tray.start(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                QStringLiteral("--widthtype"), QStringLiteral("request")});
    waitMs("trayer", [&] { return display.trayOwned(); });

    Bench::OnboardedHome home;
    seedHistory(home.storePath());
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    std::vector<double> bareOpen, bareRss;
    NerloSamples ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        {
            Program program(display, bare, {QStringLiteral("--window")}, "bench_bare_tray", environment);
            QThread::msleep(idleMs);
            bareRss.push_back(rssMB(program.process.processId()));
            bareOpen.push_back(openMs(display, program.icon(), "bench_bare_tray", popoverWidth));
        }
        ours.measure(display, nerlo, environment, idleMs);
        if (!earlier.isEmpty())
            theirs.measure(display, earlier, environment, idleMs);
    }

    std::printf("%d rounds, medians (lowest–highest)\n", rounds);
    print("bare tray: a window of the popover's size", bareOpen, "ms");
    print("bare tray: RSS after start", bareRss, "MB");
    ours.print("Nerlo", bareOpen, bareRss);
    if (!earlier.isEmpty())
        theirs.print("the earlier Nerlo", bareOpen, bareRss);

    tray.terminate();
    tray.waitForFinished();
    return 0;
}
