#include "TestMain.h"
#include "TwoMonitors.h"
#include "X11TestWindows.h"
#include "platform/screens/WorkArea.h"

#include <QGuiApplication>

using namespace Nerlo;
using Nerlo::Testing::X11TestWindows;
using namespace Nerlo::Testing::TwoMonitors;

// Runs on a private Xvfb with openbox (with-x11-session.sh), its one screen split into two monitors: the
// panels are real dock windows managed by the window manager, and the layer sees them only through the server.
class WorkAreaTest : public QObject {
    Q_OBJECT

public:
    explicit WorkAreaTest(X11TestWindows& desktop) : m_desktop(desktop) {}

private:
    X11TestWindows& m_desktop;

    quint32 openPanel(const std::array<quint32, 12>& strut) {
        X11TestWindows::Spec spec{"panel", "Panel", 1, QStringLiteral("Panel")};
        spec.geometry = QRect(0, 0, monitorA.width(), panelDepth);
        spec.strut = strut;
        return m_desktop.open(spec);
    }

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(screenOf(monitorA));
        QVERIFY(screenOf(monitorB));
    }

    // Without a panel each monitor is free whole.
    void withoutAPanelEachMonitorIsWhole() {
        QCOMPARE(WorkArea::of(*screenOf(monitorA)), inQtPixels(monitorA, monitorA));
        QCOMPARE(WorkArea::of(*screenOf(monitorB)), inQtPixels(monitorB, monitorB));
    }

    void aPanelCutsOnlyItsOwnMonitor_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<bool>("top");
        QTest::newRow("top of A") << monitorA << true;
        QTest::newRow("bottom of A") << monitorA << false;
        QTest::newRow("top of B") << monitorB << true;
        QTest::newRow("bottom of B") << monitorB << false;
    }
    void aPanelCutsOnlyItsOwnMonitor() {
        QFETCH(QRect, monitor);
        QFETCH(bool, top);
        const quint32 panel = openPanel(strutAlong(monitor, top));
        QVERIFY(m_desktop.waitUntilListed(panel));
        const QRect other = monitor == monitorA ? monitorB : monitorA;
        const QRect free = top ? monitor.adjusted(0, 28, 0, 0) : monitor.adjusted(0, 0, 0, -28);
        QCOMPARE(WorkArea::of(*screenOf(monitor)), inQtPixels(free, monitor));
        QCOMPARE(WorkArea::of(*screenOf(other)), inQtPixels(other, other));
        m_desktop.close(panel);
        QVERIFY(m_desktop.waitUntilListed(panel, false));
    }

    // Nothing is kept from one read to the next: a panel that moves to another monitor, or goes, is seen at once.
    void aPanelThatMovesOrGoesIsSeen() {
        const quint32 panel = openPanel(strutAlong(monitorA, true));
        QVERIFY(m_desktop.waitUntilListed(panel));
        QCOMPARE(WorkArea::of(*screenOf(monitorA)), inQtPixels(monitorA.adjusted(0, 28, 0, 0), monitorA));
        m_desktop.setStrut(panel, strutAlong(monitorB, false));
        QTRY_COMPARE(WorkArea::of(*screenOf(monitorB)), inQtPixels(monitorB.adjusted(0, 0, 0, -28), monitorB));
        QCOMPARE(WorkArea::of(*screenOf(monitorA)), inQtPixels(monitorA, monitorA));
        m_desktop.close(panel);
        QTRY_COMPARE(WorkArea::of(*screenOf(monitorB)), inQtPixels(monitorB, monitorB));
    }
};

int main(int argc, char** argv) {
    Testing::isolateUserFolders();
    X11TestWindows windows;
    if (!splitScreen(windows))
        return 1;
    QGuiApplication app(argc, argv);
    WorkAreaTest test(windows);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workarea.moc"
