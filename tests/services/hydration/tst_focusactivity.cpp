/*
 * Tests how the detector classifies what is in front on the desktop: a call, a presentation, a
 * full-screen window, mirrored outputs or nothing. The result depends on two flags, one that
 * counts calls and one that counts full screen. Table rows feed a fake desktop that reports the
 * active application, one process's windows and the outputs. Two tests instead run on a real X11
 * session with real windows, and check the reminder hold and its resume timer under fake time.
 * Those two skip unless the session script's variable is set.
 */
#include "FakeTime.h"
#include "TestClock.h"
#include "TestMain.h"
#include "X11TestWindows.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/FocusActivityDetector.h"
#include "app/services/hydration/ReminderFocusHold.h"
#include "platform/core/JsonSettings.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Nerlo;

namespace {

// The primary output. A window with exactly this frame counts as covering it.
const QRect screen(0, 0, 1920, 1080);
// A second output with a different rect, so it does not mirror the first.
const QRect second(1920, 0, 1280, 1024);
// Only this pid has windows on the fake desktop.
constexpr quint32 pid = 4000;

class FakeDesktop final : public FocusDesktop {
public:
    std::optional<X11ActiveApplication> active;
    std::vector<X11ClientWindow> windows;
    std::vector<X11Output> outputs{{QStringLiteral("DP-1"), screen}};

    std::optional<X11ActiveApplication> activeApplication() override { return active; }
    // Any other owner has no windows.
    std::vector<X11ClientWindow> windowsOfProcess(quint32 owner) override {
        return owner == pid ? windows : std::vector<X11ClientWindow>{};
    }
    std::vector<X11Output> activeOutputs() override { return outputs; }
};

// The active application always carries pid 4000, with the given class, instance and title.
X11ActiveApplication app(const QString& className, const QString& instance = QStringLiteral("app"),
                         const QString& title = QStringLiteral("Window")) {
    return X11ActiveApplication{1, instance, className, pid, title};
}

// A window of that process, optionally in the full-screen state or above the normal layer.
X11ClientWindow window(QRect frame, bool fullscreen = false, bool above = false) {
    return X11ClientWindow{2, frame, fullscreen, above, true};
}

// A private Xvfb with openbox (with-x11-session.sh): real windows, the real X11 layer, a hold on fake time.
struct RealDesktop {
    Testing::X11TestWindows windows;
    // The detector runs on the live X11 desktop, not on a fake.
    std::unique_ptr<FocusActivityDetector> detector = FocusActivityDetector::live();
    QTemporaryDir folder;
    std::unique_ptr<QSettings> defaults = JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
    SettingsStore settings{*defaults};
    Testing::TestClock clock;
    Testing::FakeMonotonicClock monotonic;
    // Timers run on the fake monotonic clock, so tests advance them by hand.
    Testing::FakeTimerFactory timers{monotonic, &clock};
    // Counts resume callbacks made by the hold.
    int resumes = 0;
    // Declared last, so everything it refers to is built before it.
    ReminderFocusHold hold{*detector, settings, [this] { ++resumes; }, clock, timers};
};

// One classification row: what is in front, its process's windows, and whether the outputs mirror.
struct Row {
    std::optional<X11ActiveApplication> active;
    std::vector<X11ClientWindow> windows;
    bool mirrored = false;
};

} // namespace

// Lets QTest table columns hold Row and FocusActivity values.
Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Nerlo::FocusActivity)

class TestFocusActivity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classification_data() {
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("calls");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<FocusActivity>("expected");
        // A call program's window that does not cover the screen is a call only when calls count.
        const Row zoom{app(QStringLiteral("zoom")), {window(QRect(10, 10, 800, 600))}};
        QTest::newRow("call in front") << zoom << true << false << FocusActivity::call;
        QTest::newRow("call, calls off") << zoom << false << false << FocusActivity::none;
        // The class name matches regardless of case.
        QTest::newRow("call program by another case")
            << Row{app(QStringLiteral("Zoom")), {}} << true << false << FocusActivity::call;
        // A browser app window counts as a call by its exact title. The instance string is used as
        // it stands.
        const Row meet{app(QStringLiteral("Google-chrome"), QStringLiteral("crx_kjgfgldnnfoeklkmfkjfagphfepbbdan"),
                           QStringLiteral("Google Meet")),
                       {}};
        QTest::newRow("meeting app window") << meet << true << false << FocusActivity::call;
        Row otherApp = meet;
        otherApp.active->title = QStringLiteral("Google Meet - Daily");
        // A title with anything added no longer matches.
        QTest::newRow("app window of another title") << otherApp << true << false << FocusActivity::none;
        // A window covering the screen above the normal layer is presenting when calls count. With
        // calls off it is nothing, even with full screen on.
        const Row presenter{app(QStringLiteral("libreoffice-impress")), {window(screen, false, true)}};
        QTest::newRow("presenter above the normal layer") << presenter << true << false << FocusActivity::presenting;
        QTest::newRow("the same with calls off") << presenter << false << true << FocusActivity::none;
        const Row presenterNormal{app(QStringLiteral("libreoffice-impress")), {window(screen)}};
        // The same cover in the normal layer is only full screen.
        QTest::newRow("presenter in the normal layer, calls off")
            << presenterNormal << false << true << FocusActivity::fullscreen;
        // The full-screen state alone counts, even with a small frame, but only when full screen
        // is counted.
        const Row video{app(QStringLiteral("firefox")), {window(QRect(0, 0, 100, 100), true)}};
        QTest::newRow("full-screen state") << video << false << true << FocusActivity::fullscreen;
        QTest::newRow("full screen while not counted") << video << true << false << FocusActivity::none;
        const Row covering{app(QStringLiteral("firefox")), {window(screen)}};
        // A frame exactly equal to an output counts as full screen without the state.
        QTest::newRow("frame equals the output") << covering << false << true << FocusActivity::fullscreen;
        const Row call_fullscreen{app(QStringLiteral("zoom")), {window(screen, true)}};
        // With calls off, a call program's full-screen window still counts as full screen.
        QTest::newRow("calls off, full screen on") << call_fullscreen << false << true << FocusActivity::fullscreen;
        // Mirroring needs two outputs with the same rect. It counts with calls on, even with
        // nothing in front, and never with calls off.
        const Row mirroring{app(QStringLiteral("firefox")), {window(QRect(0, 0, 10, 10))}, true};
        QTest::newRow("mirroring") << mirroring << true << false << FocusActivity::mirroring;
        QTest::newRow("mirroring, calls off") << mirroring << false << true << FocusActivity::none;
        QTest::newRow("mirroring, nothing in front")
            << Row{std::nullopt, {}, true} << true << true << FocusActivity::mirroring;
        QTest::newRow("nothing in front") << Row{} << true << true << FocusActivity::none;
        // Without a pid no windows are looked up, so even a covering window yields nothing.
        Row noPid = covering;
        noPid.active->pid.reset();
        QTest::newRow("no pid") << noPid << false << true << FocusActivity::none;
    }

    void classification() {
        QFETCH(Row, row);
        QFETCH(bool, calls);
        QFETCH(bool, fullscreen);
        auto desktop = std::make_unique<FakeDesktop>();
        desktop->active = row.active;
        desktop->windows = row.windows;
        // Mirrored rows replace the outputs with two identical ones. Other rows add a distinct
        // second output.
        if (row.mirrored)
            desktop->outputs = {{QStringLiteral("DP-1"), screen}, {QStringLiteral("HDMI-1"), screen}};
        else
            desktop->outputs.push_back({QStringLiteral("HDMI-1"), second});
        FocusActivityDetector detector(std::move(desktop));
        QTEST(detector.currentActivity(calls, fullscreen), "expected");
    }

    void onARealDesktop() {
        // Runs only under the session script that sets this variable.
        if (qEnvironmentVariableIsEmpty("NERLO_X11_SESSION"))
            QSKIP("needs with-x11-session.sh");
        RealDesktop desktop;
        QVERIFY(desktop.windows.isReady());
        QSignalSpy changes(desktop.detector.get(), &FocusActivityDetecting::activityChanges);

        const quint32 call = desktop.windows.open({"zoom", "zoom", 7001, QStringLiteral("Zoom Meeting")});
        QVERIFY(desktop.windows.waitUntilManaged(call));
        desktop.windows.activate(call);
        // Activating the window must emit at least one change.
        QVERIFY(changes.wait(Testing::patience));
        QTRY_COMPARE(desktop.detector->currentActivity(true, false), FocusActivity::call);

        Testing::X11TestWindows::Spec videoSpec{"mpv", "mpv", 7002, QStringLiteral("video")};
        videoSpec.fullscreen = true;
        const quint32 video = desktop.windows.open(videoSpec);
        QVERIFY(desktop.windows.waitUntilManaged(video));
        QVERIFY(desktop.windows.waitForState(video, "_NET_WM_STATE_FULLSCREEN", true));
        changes.clear();
        desktop.windows.activate(video);
        QVERIFY(changes.wait(Testing::patience));
        QTRY_COMPARE(desktop.windows.activeWindow(), video);
        // With calls on and full screen off, a full-screen window that is not a call yields
        // nothing.
        QCOMPARE(desktop.detector->currentActivity(true, false), FocusActivity::none);
        // "settings.pauseWhenFullscreen" is off by default.
        QVERIFY(!desktop.hold.shouldHold(desktop.clock.now()));
        desktop.settings.setPauseWhenFullscreen(true);
        QVERIFY(desktop.hold.shouldHold(desktop.clock.now()));
        QCOMPARE(desktop.detector->currentActivity(false, true), FocusActivity::fullscreen);

        changes.clear();
        desktop.windows.close(video);
        // Closing the window must also be reported as a change.
        QVERIFY(changes.wait(Testing::patience));
        desktop.windows.close(call);
    }

    // The window that held reminders goes, and no other takes the focus: _NET_ACTIVE_WINDOW may go on
    // naming it, yet the resume must run 120 s after that moment, not wait for the next regular tick.
    void theResumeFollowsTheHoldsWindowHoweverItGoes_data() {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("action");
        QTest::newRow("call closed") << QByteArray("zoom") << "close";
        QTest::newRow("call hidden") << QByteArray("zoom") << "withdraw";
        QTest::newRow("full-screen window closed") << QByteArray("mpv") << "close";
        QTest::newRow("full-screen window leaves full screen") << QByteArray("mpv") << "leave full screen";
    }
    void theResumeFollowsTheHoldsWindowHoweverItGoes() {
        QFETCH(QByteArray, className);
        QFETCH(QString, action);
        if (qEnvironmentVariableIsEmpty("NERLO_X11_SESSION"))
            QSKIP("needs with-x11-session.sh");
        RealDesktop desktop;
        QVERIFY(desktop.windows.isReady());
        desktop.settings.setPauseWhenFullscreen(true);
        Testing::X11TestWindows::Spec spec{className, className, 7003, QStringLiteral("Meeting")};
        spec.fullscreen = true;
        const quint32 window = desktop.windows.open(spec);
        QVERIFY(desktop.windows.waitUntilManaged(window));
        QVERIFY(desktop.windows.waitForState(window, "_NET_WM_STATE_FULLSCREEN", true));
        desktop.windows.activate(window);
        QTRY_COMPARE(desktop.windows.activeWindow(), window);
        QTRY_VERIFY(desktop.hold.shouldHold(desktop.clock.now()));
        QVERIFY(desktop.hold.heldSince());

        // Thirty minutes pass while held, so the release instant differs from when the hold began.
        desktop.clock.advanceMinutes(30);
        const QDateTime gone = desktop.clock.now();
        if (action == u"close")
            desktop.windows.close(window);
        else if (action == u"withdraw")
            desktop.windows.withdraw(window);
        else
            desktop.windows.setState(window, "_NET_WM_STATE_FULLSCREEN", false);
        // Every way the window goes must release the hold at that very instant, within the
        // patience wait.
        QTRY_COMPARE_WITH_TIMEOUT(desktop.hold.releasedAt(), std::optional<QDateTime>(gone), Testing::patience);
        // One second short of 120 s, the resume must not have run.
        desktop.timers.advance(std::chrono::seconds(119));
        QCOMPARE(desktop.resumes, 0);
        desktop.timers.advance(std::chrono::seconds(1));
        QCOMPARE(desktop.resumes, 1);
        // Closes the window left open, so nothing lingers into the next row.
        if (action != u"close")
            desktop.windows.close(window);
    }
};

NERLO_TEST_MAIN(TestFocusActivity)
#include "tst_focusactivity.moc"
