#include "TestMain.h"
#include "X11TestWindows.h"
#include "kit/desktop/PopoverFocusDismissal.h"
#include "kit/desktop/X11RawButtonWatch.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <cstdlib>

using namespace QuendrelKit;
using Nerlo::Testing::X11TestWindows;

namespace {

using Nerlo::Testing::patience;

// A real popover window: frameless, top-level, counting the presses it gets itself.
class Popover final : public QWidget, public DismissablePopover {
public:
    bool transient = true;
    int closes = 0;
    std::optional<QPoint> closingPress;
    int pressesInside = 0;

    Popover() {
        setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(500, 100, 300, 300);
    }
    QWidget* popoverWindow() const override { return const_cast<Popover*>(this); }
    bool isTransient() const override { return transient; }
    void performClose(std::optional<QPoint> pressedAt) override {
        ++closes;
        closingPress = pressedAt;
        hide();
    }
    void open() {
        show();
        raise();
        activateWindow();
    }

protected:
    void mousePressEvent(QMouseEvent*) override { ++pressesInside; }
};

bool click(int x, int y, int times = 1) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                              QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                              QStringLiteral("--delay"), QStringLiteral("1"), QStringLiteral("1")}) == 0;
}

class PressCounter : public QObject {
public:
    std::unique_ptr<X11RawButtonWatch> watch = X11RawButtonWatch::connect();
    int presses = 0;
    int releases = 0;
    // Each press and release as it was told: 'p' or 'r'.
    QByteArray order;
    PressCounter() {
        watch->setWatching(true);
        connect(watch.get(), &PointerPressWatch::pressed, this, [this] {
            ++presses;
            order += 'p';
        });
        connect(watch.get(), &PointerPressWatch::released, this, [this] {
            ++releases;
            order += 'r';
        });
    }
};

// Lets what is already queued on the sockets and the event loop arrive.
void settle() {
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

// The focus dismissal on a real X server with a window manager (with-x11-session.sh): another client
// activated, clicks on the desktop and on the popover, a modal dialog and a pinned popover.
class PopoverFocusX11Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<X11TestWindows> m_x;
    quint32 m_other = 0;

    // Shows the popover and has the window manager make it the active window, as a pager asks: a
    // program's own request may be refused as focus stealing right after another client was activated.
    // Asked again when the toolkit has not seen the focus arrive, which happens now and then under load.
    // Pinned meanwhile, as a reveal pins it: the focus changes of opening are not the user's.
    void openActive(Popover& popover) {
        const bool transient = popover.transient;
        popover.transient = false;
        popover.open();
        QVERIFY(QTest::qWaitForWindowExposed(&popover, patience));
        bool active = false;
        for (int attempt = 0; attempt < 4 && !active; ++attempt) {
            m_x->activate(quint32(popover.winId()));
            active = QTest::qWaitFor(
                [&] { return m_x->activeWindow() == quint32(popover.winId()) && popover.isActiveWindow(); },
                patience / 4);
        }
        QVERIFY(active);
        settle();
        popover.transient = transient;
        QVERIFY(popover.isVisible());
    }

    void activateOther() {
        m_x->activate(m_other);
        QTRY_COMPARE_WITH_TIMEOUT(m_x->activeWindow(), m_other, patience);
        settle();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run under with-x11-session.sh");
        m_x = std::make_unique<X11TestWindows>();
        QVERIFY(m_x->isReady());
        X11TestWindows::Spec other;
        other.instanceName = "editor";
        other.className = "Editor";
        other.pid = 4242;
        other.geometry = QRect(900, 500, 300, 200);
        m_other = m_x->open(other);
        QVERIFY(m_x->waitUntilManaged(m_other));
    }

    void anotherClientActivatedCloses() {
        Popover popover;
        auto dismissal = PopoverFocusDismissal::forDesktop(popover);
        openActive(popover);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(dismissal->isWatchingPresses());
        activateOther();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(popover.closes, 1, patience);
        QVERIFY(!dismissal->isWatchingPresses());
    }

    // Opened from the tray while another program's window has the focus, the popover sees that window lose
    // the focus to none before the popover gets it: none is nobody's activation, and the popover stays.
    void theFocusPassingThroughNoneKeepsItOpen() {
        Popover popover;
        auto dismissal = PopoverFocusDismissal::forDesktop(popover);
        activateOther();
        if (QTest::currentTestFailed())
            return;
        popover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popover, patience));
        // The window manager's sequence, written as it writes it: the other window, none, the popover. Under
        // load the manager may write its own activation of the new popover after our none: none is written
        // again until it holds.
        QVERIFY(QTest::qWaitFor(
            [&] {
                m_x->writeActiveWindow(0);
                settle();
                return m_x->activeWindow() == 0u;
            },
            patience));
        // The manager, still busy with the showing, may write its own word over ours again: the popover is
        // written until it holds, as none was.
        QVERIFY(QTest::qWaitFor(
            [&] {
                m_x->writeActiveWindow(quint32(popover.winId()));
                settle();
                return m_x->activeWindow() == quint32(popover.winId());
            },
            patience));
        settle();
        QCOMPARE(popover.closes, 0);
        QVERIFY(popover.isVisible());
    }

    void clickElsewhereClosesAndInsideDoesNot() {
        Popover popover;
        auto dismissal = PopoverFocusDismissal::forDesktop(popover);
        PressCounter counter;
        openActive(popover);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(click(650, 250));
        QTRY_COMPARE_WITH_TIMEOUT(popover.pressesInside, 1, patience);
        QTRY_COMPARE_WITH_TIMEOUT(counter.presses, 1, patience);
        settle();
        QCOMPARE(popover.closes, 0);

        // The bare desktop: no window takes the click, so only the raw press tells, and where it was.
        QVERIFY(click(100, 700));
        QTRY_COMPARE_WITH_TIMEOUT(counter.presses, 2, patience);
        QTRY_COMPARE_WITH_TIMEOUT(popover.closes, 1, patience);
        QCOMPARE(popover.closingPress, std::optional(QPoint(100, 700)));
    }

    // A press the display has sent is taken in when asked, ahead of the event loop: the news of the focus
    // change it made, read on another connection, may come first. Presses read together are told each, with
    // their releases, in the order they were made: a double click is two presses.
    void pressesAreReadWhenAskedEachInOrder() {
        PressCounter counter;
        QVERIFY(click(100, 700, 2));
        QDeadlineTimer deadline(patience);
        while (counter.releases < 2 && !deadline.hasExpired()) {
            counter.watch->readPending();
            QThread::yieldCurrentThread();
        }
        QCOMPARE(counter.order, QByteArray("prpr"));
    }

    void modalDialogOrPinnedPopoverStaysOpen_data() {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal dialog up") << true;
        QTest::newRow("pinned") << false;
    }
    void modalDialogOrPinnedPopoverStaysOpen() {
        QFETCH(bool, modal);
        Popover popover;
        auto dismissal = PopoverFocusDismissal::forDesktop(popover);
        PressCounter counter;
        openActive(popover);
        if (QTest::currentTestFailed())
            return;
        QDialog dialog;
        if (modal) {
            dialog.setModal(true);
            dialog.setGeometry(100, 100, 200, 120);
            dialog.show();
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget(), patience);
        } else {
            popover.transient = false;
            // The window manager keeps the focus with an application's modal dialog, so only the pinned
            // popover meets another client's activation.
            activateOther();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(click(100, 700));
        QTRY_COMPARE_WITH_TIMEOUT(counter.presses, 1, patience);
        settle();
        QCOMPARE(popover.closes, 0);
        QVERIFY(popover.isVisible());
    }
};

int main(int argc, char** argv) {
    Nerlo::Testing::isolateUserFolders();
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    PopoverFocusX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_popoverfocus_x11.moc"
