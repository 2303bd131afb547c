/*
 * Checks that X11DesktopWindow::keepOnDesktop puts a window below others, off the taskbar and
 * pager, and on every desktop. It covers a window that is not yet shown and one the window manager
 * already manages, and an id that should be refused. Each check reads back the state names and
 * desktop number the window manager reports, polling until they appear.
 */
#include "GuiTestMain.h"
#include "X11TestWindows.h"
#include "platform/core/X11DesktopWindow.h"

#include <QWidget>

using namespace Nerlo;

// Runs on a private Xvfb with openbox (with-x11-session.sh), so the window manager itself reports the
// states it took.
class TestX11DesktopWindow : public QObject {
    Q_OBJECT

    static bool keptOnDesktop(quint32 window) {
        // Any other states are ignored; only these three must all be present.
        const QList<QByteArray> states = X11DesktopWindow::stateNames(window);
        // openbox shows "every workspace" by the desktop number alone, without the sticky state.
        for (const char* state : {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
            if (!states.contains(QByteArray(state)))
                return false;
        }
        // Comparing optionals means a window with no reported desktop fails rather than matching.
        return X11DesktopWindow::desktop(window) == std::optional<quint32>(0xFFFFFFFF);
    }

    static QByteArray describe(quint32 window) {
        // Used as the failure message; a missing desktop prints as 0.
        return X11DesktopWindow::stateNames(window).join(' ') + " desktop " +
               QByteArray::number(X11DesktopWindow::desktop(window).value_or(0), 16);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(Testing::X11TestWindows().isReady(), "no window manager on DISPLAY"); }

    void statesSetBeforeTheWindowMapsAreKept() {
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.resize(100, 100);
        // winId creates the native window before show, so keepOnDesktop acts on an unmapped
        // window.
        const auto id = quint32(window.winId());
        QVERIFY(X11DesktopWindow::keepOnDesktop(id));
        window.show();
        QTRY_VERIFY2_WITH_TIMEOUT(keptOnDesktop(id), describe(id), Testing::patience);
    }

    void aManagedWindowIsMovedThroughTheWindowManager() {
        QWidget window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, Testing::patience));
        const auto id = quint32(window.winId());
        QTRY_VERIFY_WITH_TIMEOUT(X11DesktopWindow::desktop(id).has_value(), Testing::patience);
        QVERIFY(!keptOnDesktop(id));
        QVERIFY(X11DesktopWindow::keepOnDesktop(id));
        QTRY_VERIFY2_WITH_TIMEOUT(keptOnDesktop(id), describe(id), Testing::patience);
    }

    void anUnknownWindowIsRefused() { QVERIFY(!X11DesktopWindow::keepOnDesktop(0x7FFFFFF)); }
};

NERLO_TEST_GUI_MAIN(TestX11DesktopWindow)
#include "tst_x11desktopwindow.moc"
