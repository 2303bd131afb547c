// Start to icon docked: Nerlo (onboarding complete) against a bare Qt tray program, started alternately in
// one run, with trayer as the tray, under one display and session bus (see the README). Time runs from
// starting the process to the moment its icon window is mapped inside the tray. --quick runs one round beside
// a few of the bare program's and fails when Nerlo's icon was slow beyond a stall's bound.
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfile.h"
#include "bench/OnboardedHome.h"
#include "bench/StallCheck.h"
#include "bench/UnderTest.h"
#include "bench/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

using namespace Nerlo;

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

bool trayOwned(xcb_connection_t* c) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, "_NET_SYSTEM_TRAY_S0")), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

// The instance part of a window's WM_CLASS.
QByteArray instanceName(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    QByteArray name;
    if (reply && xcb_get_property_value_length(reply) > 0)
        name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)));
    std::free(reply);
    return name;
}

// A viewable window of the instance `name` below a top-level window: an icon the tray has embedded.
bool docked(xcb_connection_t* c, xcb_window_t window, const QByteArray& name, int depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        if (depth >= 2) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (viewable && instanceName(c, children[i]) == name) {
                found = true;
                break;
            }
        }
        found = docked(c, children[i], name, depth + 1);
    }
    std::free(tree);
    return found;
}

double dockMs(xcb_connection_t* c, xcb_window_t root, const QString& program, const QStringList& arguments,
              const QByteArray& instance, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    Bench::start(process, program, arguments);
    const QByteArray docking = instance + "'s icon to dock";
    Bench::waitMs(docking.constData(), [&] { return docked(c, root, instance, 0); });
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished();
    // The tray forgets the icon; wait until it is gone, so the next round starts from an empty tray.
    const QByteArray leaving = instance + "'s icon to leave the tray";
    Bench::waitMs(leaving.constData(), [&] { return !docked(c, root, instance, 0); });
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    const bool quick = arguments.removeAll(QStringLiteral("--quick")) > 0;
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: bench_tray_docking [--quick] <Nerlo> <bench_bare_tray> [rounds]\n");
        return 2;
    }
    const QString nerlo = arguments.at(1);
    const QString bare = arguments.at(2);
    const int rounds = quick ? 1 : arguments.size() > 3 ? arguments.at(3).toInt() : 10;

    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    QProcess tray;
    tray.start(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                QStringLiteral("--widthtype"), QStringLiteral("request")});
    QElapsedTimer trayClock;
    trayClock.start();
    while (!trayOwned(c)) {
        if (trayClock.elapsed() > 20000) {
            std::fprintf(stderr, "trayer did not start\n");
            return 1;
        }
        QThread::msleep(10);
    }

    // Onboarding complete: Nerlo installs its status item at once.
    Bench::OnboardedHome home;
    {
        PersistenceController store(home.storePath());
        store
            .performBackground("Bench",
                               [](StoreContext& context) {
                                   const QDateTime now = QDateTime::currentDateTimeUtc();
                                   CDUserProfile::apply(
                                       context,
                                       UserProfile{.id = QUuid::createUuid(), .createdAt = now, .updatedAt = now});
                                   context.save();
                               })
            .waitForFinished();
    }
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    std::vector<double> bareMs, nerloMs;
    const auto dockBare = [&] { bareMs.push_back(dockMs(c, root, bare, {}, "bench_bare_tray", environment)); };
    for (int round = 0; round < rounds; ++round) {
        dockBare();
        nerloMs.push_back(dockMs(c, root, nerlo, {QStringLiteral("--ui-test")}, "Nerlo", environment));
    }
    // The quick run's one round stands beside a few bare icons, docked before it and after.
    while (quick && bareMs.size() < std::size_t(Bench::referenceSamples))
        dockBare();
    std::printf("%d rounds, medians\n", rounds);
    std::printf("%-16s %14s\n", "program", "start to docked");
    std::printf("%-16s %11.1f ms\n", "bare tray", Bench::median(bareMs));
    std::printf("%-16s %11.1f ms\n", "Nerlo", Bench::median(nerloMs));
    std::printf("ratio %.2f (aim at most 1.5)\n", Bench::median(nerloMs) / Bench::median(bareMs));

    tray.terminate();
    tray.waitForFinished();
    xcb_disconnect(c);
    if (!quick)
        return 0;
    Bench::StallCheck check;
    check.against("Nerlo's start to its icon docked", nerloMs.front(), "the bare tray's", bareMs);
    return check.status();
}
