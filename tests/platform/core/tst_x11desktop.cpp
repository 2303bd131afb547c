#include "TestMain.h"
#include "X11StartupMessages.h"
#include "X11TestWindows.h"
#include "platform/core/X11Desktop.h"
#include "platform/core/X11StartupNotification.h"

#include <QSignalSpy>
#include <QTest>

using namespace Nerlo;
using Nerlo::Testing::X11TestWindows;

Q_DECLARE_METATYPE(Nerlo::X11Output)

// Runs on a private Xvfb with openbox (with-x11-session.sh): the windows are real clients, managed by a
// real window manager, and the layer sees them only through the server.
class TestX11Desktop : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<X11TestWindows> m_windows;
    std::unique_ptr<X11Desktop> m_desktop;

    // Activates `window` and waits for the layer's signal saying so.
    bool activateAndWait(quint32 window) {
        QSignalSpy changed(m_desktop.get(), &X11Desktop::activeWindowChanged);
        m_windows->activate(window);
        if (!QTest::qWaitFor([&] { return m_windows->activeWindow() == window; }, Testing::patience))
            return false;
        return !changed.isEmpty() || changed.wait(Testing::patience);
    }

private Q_SLOTS:
    void initTestCase() {
        m_windows = std::make_unique<X11TestWindows>();
        QVERIFY2(m_windows->isReady(), "no window manager on DISPLAY");
        m_desktop = X11Desktop::connect();
        QVERIFY(m_desktop);
    }

    // A start that handed over to the running Nerlo has shown no window: the running one ends the busy cursor
    // its launcher shows, with the protocol's "remove" message for the start's id, as a launcher reads it.
    void aStartsLaunchFeedbackIsEnded() {
        Testing::X11StartupMessages messages;
        QVERIFY(messages.isListening());
        // Longer than one client message, and with what must be escaped to stay one value.
        QVERIFY(X11StartupNotification::complete(QStringLiteral("launcher-4711 \"quoted\\\" Nerlo_TIME123456")));
        QCOMPARE(messages.next().value_or("(none)"),
                 QByteArray(R"(remove: ID=launcher-4711\ \"quoted\\\"\ Nerlo_TIME123456)"));

        // Nothing goes out for an id that would cut the message short, nor for none.
        QTest::ignoreMessage(QtWarningMsg, "A start's id cannot be sent back to its launcher");
        QVERIFY(!X11StartupNotification::complete(QStringLiteral("a\nremove: ID=b")));
        QTest::ignoreMessage(QtWarningMsg, "A start's id cannot be sent back to its launcher");
        QVERIFY(!X11StartupNotification::complete(QString()));
        QVERIFY(X11StartupNotification::complete(QStringLiteral("next_TIME1")));
        QCOMPARE(messages.next().value_or("(none)"), QByteArray("remove: ID=next_TIME1"));
    }

    void noServerGivesNoDesktop() {
        QTest::ignoreMessage(QtWarningMsg, "No X server answers; the desktop's windows and outputs are unknown");
        QVERIFY(!X11Desktop::connect(":65000"));
    }

    void activeApplicationFollowsTheWindowManager() {
        const quint32 call = m_windows->open({"zoom", "zoom", 4242, QStringLiteral("Zoom Meeting – Wöchentlich")});
        QVERIFY(m_windows->waitUntilManaged(call));
        QVERIFY(activateAndWait(call));
        const auto active = m_desktop->activeApplication();
        QVERIFY(active);
        QCOMPARE(active->window, call);
        QCOMPARE(active->instanceName, QStringLiteral("zoom"));
        QCOMPARE(active->className, QStringLiteral("zoom"));
        QCOMPARE(active->pid, std::optional<quint32>(4242));
        QCOMPARE(active->title, QStringLiteral("Zoom Meeting – Wöchentlich"));

        // A client that writes its pid with the wrong type has none.
        X11TestWindows::Spec brokenSpec{"broken", "Broken", 777, QStringLiteral("Broken")};
        brokenSpec.mistypedPid = true;
        const quint32 broken = m_windows->open(brokenSpec);
        QVERIFY(m_windows->waitUntilManaged(broken));
        QVERIFY(activateAndWait(broken));
        QCOMPARE(m_desktop->activeApplication()->className, QStringLiteral("Broken"));
        QCOMPARE(m_desktop->activeApplication()->pid, std::nullopt);
        QVERIFY(m_desktop->windowsOfProcess(777).empty());

        // Closing the active window moves activity elsewhere, and the layer says so. A signal can still be
        // on its way from the activation, so what counts is a signal after which the layer reports activity
        // away from the closed window, not merely a signal.
        QList<quint32> reported; // the active window read at each signal, 0 for none
        QObject listener;
        connect(m_desktop.get(), &X11Desktop::activeWindowChanged, &listener, [&] {
            const auto now = m_desktop->activeApplication();
            reported.append(now ? now->window : 0);
        });
        m_windows->close(broken);
        QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty() && reported.last() != broken, Testing::patience);
        const auto after = m_desktop->activeApplication();
        QVERIFY(!after || after->window != broken);
        m_windows->close(call);
    }

    void windowsOfAProcessWithTheirStatesAndFrames() {
        const quint32 pid = 5151;
        X11TestWindows::Spec normalSpec{"impress", "libreoffice-impress", pid, QStringLiteral("Slides")};
        normalSpec.geometry = QRect(50, 60, 300, 200);
        const quint32 normal = m_windows->open(normalSpec);
        X11TestWindows::Spec fullSpec = normalSpec;
        fullSpec.fullscreen = true;
        const quint32 full = m_windows->open(fullSpec);
        const quint32 other = m_windows->open({"other", "Other", pid + 1, QStringLiteral("Other")});
        const quint32 hidden = m_windows->open({"hidden", "Hidden", pid, QStringLiteral("Hidden")});
        for (quint32 w : {normal, full, other, hidden})
            QVERIFY(m_windows->waitUntilManaged(w));
        QVERIFY(m_windows->waitForState(full, "_NET_WM_STATE_FULLSCREEN", true));
        m_windows->setState(normal, "_NET_WM_STATE_ABOVE", true);
        QVERIFY(m_windows->waitForState(normal, "_NET_WM_STATE_ABOVE", true));
        m_windows->iconify(hidden);
        QVERIFY(m_windows->waitForState(hidden, "_NET_WM_STATE_HIDDEN", true));

        const std::vector<X11Output> outputs = m_desktop->activeOutputs();
        QCOMPARE(outputs.size(), size_t(1));
        QCOMPARE(outputs.front().geometry, QRect(0, 0, 1280, 800));
        QVERIFY(!hasMirroredOutputs(outputs));

        const std::vector<X11ClientWindow> windows = m_desktop->windowsOfProcess(pid);
        QCOMPARE(windows.size(), size_t(2)); // the other process's and the iconified window are left out
        const auto find = [&](quint32 id) {
            return *std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.window == id; });
        };
        const X11ClientWindow fullWindow = find(full);
        QVERIFY(fullWindow.fullscreen);
        QVERIFY(!fullWindow.above);
        QVERIFY(fullWindow.normalType);
        QCOMPARE(fullWindow.frame, outputs.front().geometry);

        const X11ClientWindow normalWindow = find(normal);
        QVERIFY(!normalWindow.fullscreen);
        QVERIFY(normalWindow.above);
        // The decorations make the frame larger than the client's 300 x 200.
        QVERIFY(normalWindow.frame.width() >= 300 && normalWindow.frame.height() > 200);
        QVERIFY(normalWindow.frame != outputs.front().geometry);

        // Leaving full screen is seen at the next read.
        m_windows->setState(full, "_NET_WM_STATE_FULLSCREEN", false);
        QVERIFY(m_windows->waitForState(full, "_NET_WM_STATE_FULLSCREEN", false));
        const auto again = m_desktop->windowsOfProcess(pid);
        QVERIFY(std::none_of(again.begin(), again.end(), [](const auto& w) { return w.fullscreen; }));

        for (quint32 w : {normal, full, other, hidden})
            m_windows->close(w);
    }

    void outputChangesAreSignalled() {
        const std::vector<X11Output> before = m_desktop->activeOutputs();
        QSignalSpy changed(m_desktop.get(), &X11Desktop::screensChanged);
        QVERIFY(m_windows->setFirstOutputEnabled(false));
        QVERIFY(changed.wait(Testing::patience));
        QVERIFY(m_desktop->activeOutputs().empty());

        changed.clear();
        QVERIFY(m_windows->setFirstOutputEnabled(true));
        QVERIFY(changed.wait(Testing::patience));
        QCOMPARE(m_desktop->activeOutputs(), before);
    }

    void mirroring_data() {
        QTest::addColumn<std::vector<X11Output>>("outputs");
        QTest::addColumn<bool>("mirrored");
        const QRect a(0, 0, 1920, 1080), b(1920, 0, 1280, 1024);
        QTest::newRow("none") << std::vector<X11Output>{} << false;
        QTest::newRow("one") << std::vector<X11Output>{{"DP-1", a}} << false;
        QTest::newRow("side by side") << std::vector<X11Output>{{"DP-1", a}, {"HDMI-1", b}} << false;
        QTest::newRow("one rectangle twice") << std::vector<X11Output>{{"DP-1", a}, {"HDMI-1", a}} << true;
        QTest::newRow("third mirrors the first")
            << std::vector<X11Output>{{"DP-1", a}, {"HDMI-1", b}, {"DP-2", a}} << true;
    }

    void mirroring() {
        QFETCH(std::vector<X11Output>, outputs);
        QTEST(hasMirroredOutputs(outputs), "mirrored");
    }
};

NERLO_TEST_MAIN(TestX11Desktop)
#include "tst_x11desktop.moc"
