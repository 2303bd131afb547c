#include "FakeDeadline.h"
#include "FakeTime.h"
#include "GuiTestMain.h"
#include "TwoMonitors.h"
#include "X11TestWindows.h"
#include "app/shell/menubar/PopoverWindowHost.h"
#include "app/shell/popover/PopoverWindow.h"
#include "kit/desktop/WindowPlacement.h"
#include "platform/core/JsonSettings.h"
#include "tests/today/model/PopoverFixture.h"
#include "widget/ui/WidgetWindow.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>

using namespace Nerlo;
using Nerlo::Testing::X11TestWindows;
using namespace Nerlo::Testing::TwoMonitors;

namespace {

enum class Edge { top, bottom };

// What the panel leaves of its monitor, in the X server's pixels.
QRect freeOf(const QRect& monitor, Edge edge) {
    return edge == Edge::top ? monitor.adjusted(0, panelDepth, 0, 0) : monitor.adjusted(0, 0, 0, -panelDepth);
}

// A panel as xfce4-panel makes one: a dock window along the edge of its monitor, whose partial strut reserves
// that edge of the whole screen over the monitor's stretch only.
class Panel {
public:
    Panel(X11TestWindows& desktop, const QRect& monitor, Edge edge) : m_desktop(desktop) {
        X11TestWindows::Spec spec{"panel", "Panel", 1, QStringLiteral("Panel")};
        spec.geometry = QRect(monitor.left(), edge == Edge::top ? 0 : monitor.bottom() + 1 - panelDepth,
                              monitor.width(), panelDepth);
        spec.strut = strutAlong(monitor, edge == Edge::top);
        m_window = m_desktop.open(spec);
    }
    ~Panel() {
        m_desktop.close(m_window);
        m_desktop.waitUntilListed(m_window, false);
    }
    bool isListed() { return m_desktop.waitUntilListed(m_window); }

private:
    X11TestWindows& m_desktop;
    quint32 m_window = 0;
};

} // namespace

Q_DECLARE_METATYPE(Edge)

// Every window Nerlo places itself, on two monitors of one X screen under a real window manager, where Qt
// takes each monitor's free area for the whole monitor: the popover, the ordinary windows the kit places,
// and the desktop widget all stay clear of a panel on the monitor they open on.
class PanelClearanceTest : public QObject {
    Q_OBJECT

public:
    explicit PanelClearanceTest(X11TestWindows& desktop) : m_desktop(desktop) {}

private:
    X11TestWindows& m_desktop;
    std::unique_ptr<Testing::PopoverFixture> m_fixture;
    Testing::FakeMonotonicClock m_monotonic;
    std::unique_ptr<Testing::FakeTimerFactory> m_timers;

    void addRows() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<Edge>("edge");
        QTest::newRow("top of A") << monitorA << Edge::top;
        QTest::newRow("bottom of A") << monitorA << Edge::bottom;
        QTest::newRow("top of B") << monitorB << Edge::top;
        QTest::newRow("bottom of B") << monitorB << Edge::bottom;
    }

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(screenOf(monitorA));
        QVERIFY(screenOf(monitorB));
        QCOMPARE(QGuiApplication::primaryScreen(), screenOf(monitorA));
    }

    void init() {
        m_fixture = std::make_unique<Testing::PopoverFixture>();
        m_timers = std::make_unique<Testing::FakeTimerFactory>(m_monotonic, &m_fixture->clock);
    }

    void cleanup() {
        m_timers.reset();
        m_fixture.reset();
    }

    // A tray host tells only where it was clicked: the popover opens below a click on a top panel and above
    // one on a bottom panel, its edge on the panel's.
    void thePopoverOpensBesideThePanel_data() { addRows(); }
    void thePopoverOpensBesideThePanel() {
        QFETCH(QRect, monitor);
        QFETCH(Edge, edge);
        Panel panel(m_desktop, monitor, edge);
        QVERIFY(panel.isListed());
        PopoverViewModel& model = m_fixture->makeModel();
        PopoverWindowHost host(
            [this, &model] {
                return std::make_unique<PopoverWindow>(
                    model, PopoverRootView::Environment{m_fixture->clock, *m_timers,
                                                        [] { return std::make_unique<Testing::FakeDeadline>(); }});
            },
            model, {});
        const int clickY = edge == Edge::top ? panelDepth / 2 : monitor.bottom() - panelDepth / 2;
        const QRect click(inQtPixels(QRect(monitor.center().x(), clickY, 1, 1), monitor).topLeft(), QSize(1, 1));
        host.showAt(click, QSize(320, 120));
        PopoverWindow& window = *host.window();
        const QRect free = inQtPixels(freeOf(monitor, edge), monitor);
        if (edge == Edge::top)
            QTRY_COMPARE(window.geometry().top(), free.top());
        else
            QTRY_COMPARE(window.geometry().bottom(), free.bottom());
        // Grown to the model's height, it keeps its edge there and stays within the free area.
        host.animateContentHeight(model.preferredHeight(), std::chrono::milliseconds(0), QEasingCurve());
        QTRY_COMPARE(window.height(), int(model.preferredHeight()));
        QVERIFY2(free.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(window.x())
                                                                  .arg(window.y())
                                                                  .arg(window.width())
                                                                  .arg(window.height())));
        host.performClose();
    }

    // The settings window opens at a default size larger than the monitor: it takes what the panel leaves,
    // title bar and all, centred there.
    void anOrdinaryWindowFitsBesideThePanel_data() { addRows(); }
    void anOrdinaryWindowFitsBesideThePanel() {
        QFETCH(QRect, monitor);
        QFETCH(Edge, edge);
        Panel panel(m_desktop, monitor, edge);
        QVERIFY(panel.isListed());
        const QString name = QStringLiteral("Large");
        JsonSettings::openUserDefaults()->setValue(QuendrelKit::WindowPlacement::frameKey(name), QString());
        QCursor::setPos(inQtPixels(monitor, monitor).center());
        QWidget window;
        window.setMinimumSize(200, 150);
        QuendrelKit::WindowPlacement::restoreFrame(&window, name, QSize(3000, 3000), *m_timers);
        window.show();
        const QRect free = inQtPixels(freeOf(monitor, edge), monitor);
        QTRY_VERIFY2(window.isVisible() && window.frameGeometry() != window.geometry() &&
                         free.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
        QVERIFY(std::abs(window.frameGeometry().center().y() - free.center().y()) <= 1);
    }

    // The widget opens 24 px in from the top-right corner of the primary monitor's free area, and a place
    // saved at a monitor's edge is moved into its free area.
    void theWidgetKeepsClearOfThePanel_data() { addRows(); }
    void theWidgetKeepsClearOfThePanel() {
        QFETCH(QRect, monitor);
        QFETCH(Edge, edge);
        Panel panel(m_desktop, monitor, edge);
        QVERIFY(panel.isListed());
        const QSize size(170, 170);
        const QRect free = inQtPixels(freeOf(monitor, edge), monitor);
        const QRect qtMonitor = inQtPixels(monitor, monitor);
        if (monitor == monitorA)
            QCOMPARE(WidgetWindow::placement(std::nullopt, size).value_or(QPoint(-1, -1)),
                     QPoint(free.right() - 170 - 24, free.top() + 24));
        const QPoint atEdge(qtMonitor.left() + 100,
                            edge == Edge::top ? qtMonitor.top() : qtMonitor.bottom() + 1 - size.height());
        const QPoint kept = WidgetWindow::placement(atEdge, size).value_or(QPoint(-1, -1));
        QCOMPARE(kept.y(), edge == Edge::top ? free.top() : free.bottom() + 1 - size.height());
        QVERIFY(free.contains(QRect(kept, size)));
    }
};

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    X11TestWindows windows;
    if (!splitScreen(windows))
        return 1;
    QApplication app(argc, argv);
    PanelClearanceTest test(windows);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panelclearance.moc"
