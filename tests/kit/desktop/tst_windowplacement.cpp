/*
 * Tests the pure geometry helpers first (unrounded centring, host screen, keeping a frame inside
 * an area, screenAt, device-pixel conversion and work areas built from panel reservations), then
 * WindowPlacement on two offscreen screens. WindowPlacement picks a target screen from an active
 * window or the mouse, centres a window there and follows one early resize, fits a default size,
 * and restores a frame saved under a name in the user defaults. A fake monotonic clock and timer
 * factory are handed to it, so the test's advance calls, not wall time, decide when a resize
 * comes. The two screens exist only because main writes them into the offscreen platform's config
 * before QApplication is built.
 */
#include "FakeTime.h"
#include "FileReplacements.h"
#include "SettingsTesting.h"
#include "TestMain.h"
#include "kit/desktop/WindowPlacement.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/WindowGeometry.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTemporaryFile>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::WindowGeometry::ReservedEdges;

// Needed so QTest::addColumn and QFETCH can carry ReservedEdges through the data rows.
Q_DECLARE_METATYPE(ReservedEdges)
using Nerlo::Testing::FakeMonotonicClock;
using Nerlo::Testing::FakeTimerFactory;

namespace {

// Two screens side by side: A (the primary) and B, whose visible areas are their whole frames.
const QRect screenA(0, 0, 1920, 1080);
// B is shorter than A, so a window centred on B lands at a different y than on A. B's left edge is
// A's right edge, so a frame across x = 1920 is split between them.
const QRect screenB(1920, 0, 1280, 1024);

// Compares whole geometries, so only a screen with exactly that frame matches. It returns null
// when none does, which initTestCase checks for B before any comparison depends on it.
QScreen* screenWithFrame(const QRect& frame) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry() == frame)
            return screen;
    }
    return nullptr;
}

// The window's geometry when it was last told of a move or a resize.
class GeometryEvents : public QObject {
public:
    // The filter is installed on the watched window at construction, so the object must not
    // outlive that window's reference.
    explicit GeometryEvents(QWidget& window) : m_window(window) { window.installEventFilter(this); }
    // Read from the window at the moment the event arrives, so a test can wait until the last of
    // several queued moves and resizes has been delivered.
    QRect lastTold;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            lastTold = m_window.geometry();
        // Returning false lets every event go on to the window and to WindowPlacement's own
        // handling unchanged.
        return false;
    }

private:
    QWidget& m_window;
};

// Returned as an owning pointer so a test can destroy the window with reset and see what changes
// once it is gone.
std::unique_ptr<QWidget> shownWindow(const QRect& geometry) {
    auto window = std::make_unique<QWidget>();
    window->setGeometry(geometry);
    window->show();
    return window;
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Every expected position below assumes exactly the two screens configured in main.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(screenWithFrame(screenB));
        // Called once, before any test places a window.
        WindowPlacement::trackMainWindow();
    }

    void centringIsUnrounded_data() {
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("origin");
        // (1920 − 400) / 2 = 760 and 25 + (1055 − 300) / 2 = 402.5: the half pixel is kept, not
        // rounded.
        QTest::newRow("below a top bar") << QRectF(0, 25, 1920, 1055) << QSizeF(400, 300) << QPointF(760, 402.5);
        // An odd width gives 1920 + (1280 − 401) / 2 = 2359.5, while y is (1024 − 300) / 2 = 362.
        QTest::newRow("second screen") << QRectF(1920, 0, 1280, 1024) << QSizeF(401, 300) << QPointF(2359.5, 362);
        // A size larger than the area gives a negative origin: (800 − 1000) / 2 = −100 and (600 −
        // 700) / 2 = −50.
        QTest::newRow("larger than the area") << QRectF(0, 0, 800, 600) << QSizeF(1000, 700) << QPointF(-100, -50);
    }
    void centringIsUnrounded() {
        QFETCH(QRectF, area);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, origin);
        QCOMPARE(Nerlo::WindowGeometry::centeredOrigin(area, size), origin);
    }

    void hostScreenHasTheLargestPart_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("host"); // -1: none
        // own is the index of the window's own screen and host the expected result. Both index the
        // list {A, B}.
        QTest::newRow("inside B") << QRect(2000, 100, 400, 300) << 0 << 1;
        // Spanning 1700 to 2100, it has 220 px on A and 180 px on B, so A hosts it even though its
        // own screen is B.
        QTest::newRow("larger part on A") << QRect(1700, 100, 400, 300) << 1 << 0;
        QTest::newRow("larger part on B") << QRect(1800, 100, 400, 300) << 0 << 1;
        // From 1720 to 2120 the split is 200 and 200, so the tie goes to the screen listed first.
        QTest::newRow("even: the earlier screen") << QRect(1720, 100, 400, 300) << 1 << 0;
        // When the frame meets no screen, its own screen is the answer. Without one, the result is
        // empty and reads as −1.
        QTest::newRow("on no screen: its own") << QRect(5000, 5000, 400, 300) << 1 << 1;
        QTest::newRow("on no screen, none of its own") << QRect(5000, 5000, 400, 300) << -1 << -1;
    }
    void hostScreenHasTheLargestPart() {
        QFETCH(QRect, window);
        QFETCH(int, own);
        QFETCH(int, host);
        const auto result = Nerlo::WindowGeometry::hostScreen(window, {screenA, screenB},
                                                              own < 0 ? std::nullopt : std::optional<qsizetype>(own));
        QCOMPARE(result.value_or(-1), host);
    }

    void keptInsideMovesAsLittleAsItCan_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("origin");
        const QRect area(0, 25, 1920, 1055);
        QTest::newRow("inside: kept") << QRect(100, 100, 400, 300) << QPoint(100, 100);
        // Moved only as far as needed to fit: x = 1920 − 400 = 1520 and y = 1080 − 300 = 780, with
        // the area's bottom at 25 + 1055.
        QTest::newRow("only a corner on it") << QRect(1800, 1000, 400, 300) << QPoint(1520, 780);
        // Only y changes, onto the area's top at 25.
        QTest::newRow("above the area") << QRect(100, 0, 400, 300) << QPoint(100, 25);
        QTest::newRow("on no screen") << QRect(-5000, -5000, 400, 300) << QPoint(0, 25);
        // A frame larger than the area is pinned to the area's top-left corner instead of being
        // centred.
        QTest::newRow("larger than the area") << QRect(300, 300, 2000, 1200) << QPoint(0, 25);
    }
    void keptInsideMovesAsLittleAsItCan() {
        QFETCH(QRect, frame);
        QFETCH(QPoint, origin);
        QCOMPARE(Nerlo::WindowGeometry::keptInside(frame, QRect(0, 25, 1920, 1055)), origin);
    }

    void screenAtFallsBack_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("screen");
        QTest::newRow("on B") << QPoint(2000, 10) << 0 << 1;
        // A point off every screen falls back to the primary, whose index is given, or to the
        // first screen when there is none.
        QTest::newRow("off every screen: the primary") << QPoint(-10, -10) << 1 << 1;
        QTest::newRow("off every screen, no primary: the first") << QPoint(-10, -10) << -1 << 0;
    }
    void screenAtFallsBack() {
        QFETCH(QPoint, point);
        QFETCH(int, primary);
        QFETCH(int, screen);
        const auto result = Nerlo::WindowGeometry::screenAt(
            point, {screenA, screenB}, primary < 0 ? std::nullopt : std::optional<qsizetype>(primary));
        QCOMPARE(result.value_or(-1), screen);
    }

    // What Qt makes of two screens of 1280 × 800 and 1920 × 1080 of the X server's pixels, side by side, at
    // a scale: each keeps its top-left corner, and its size is divided.
    void devicePixelsComeToTheScreenTheyAreOn_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("result");
        // The Qt rectangles below are built as Qt does it: each screen keeps its corner and has
        // its size divided by the scale. At scale 1 a device point maps to itself.
        QTest::newRow("scale 1") << 1.0 << QPoint(1269, 14) << QPoint(1269, 14);
        // On A the point is divided by the scale, and 1269 / 2 = 634.5 comes out as 635.
        QTest::newRow("scale 2, on A") << 2.0 << QPoint(1269, 14) << QPoint(635, 7);
        // On B the offset from B's corner at 1280 is halved: 1280 + 10 / 2 = 1285, and y 20
        // becomes 10.
        QTest::newRow("scale 2, on B") << 2.0 << QPoint(1290, 20) << QPoint(1285, 10);
        // A point on no screen is converted as if it lay on the first screen: (−10, 4000) / 2 =
        // (−5, 2000).
        QTest::newRow("scale 2, on none: as on the primary") << 2.0 << QPoint(-10, 4000) << QPoint(-5, 2000);
        // 1279 / 1.5 ≈ 852.7 and 799 / 1.5 ≈ 532.7 come out as 853 and 533, A's last Qt pixel.
        QTest::newRow("scale 1.5, A's last pixel") << 1.5 << QPoint(1279, 799) << QPoint(853, 533);
        // B's first device pixel is its corner, which keeps its device coordinates.
        QTest::newRow("scale 1.5, B's first pixel") << 1.5 << QPoint(1280, 0) << QPoint(1280, 0);
    }
    void devicePixelsComeToTheScreenTheyAreOn() {
        QFETCH(qreal, scale);
        QFETCH(QPoint, point);
        QFETCH(QPoint, result);
        const QList<Nerlo::WindowGeometry::ScaledScreen> screens{
            {QRect(QPoint(0, 0), QSize(1280, 800) / scale), scale},
            {QRect(QPoint(1280, 0), QSize(1920, 1080) / scale), scale}};
        QCOMPARE(Nerlo::WindowGeometry::fromDevicePixels(point, screens), result);
    }

    // One X screen of 2560 × 800 shown as two monitors side by side, A and B, with a panel of 28 px along an
    // edge of one: its partial strut reserves that edge of the whole screen over the panel's own monitor only,
    // while the desktop's one work area loses the edge all along the screen. What is left of each monitor, in
    // Qt's pixels at the scale.
    void panelsKeepTheirEdgeOfTheirOwnMonitor_data() {
        // Each row gives the panel's reservation, the scale, and the expected area on A and on B
        // in Qt pixels.
        QTest::addColumn<ReservedEdges>("panel");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QRect>("onA");
        QTest::addColumn<QRect>("onB");
        // The start and end values give the panel's stretch along its edge in device pixels,
        // inclusive: 0 to 1279 is A alone.
        const ReservedEdges topOfA{.top = 28, .topStartX = 0, .topEndX = 1279};
        const ReservedEdges bottomOfA{.bottom = 28, .bottomStartX = 0, .bottomEndX = 1279};
        const ReservedEdges topOfB{.top = 28, .topStartX = 1280, .topEndX = 2559};
        const ReservedEdges bottomOfB{.bottom = 28, .bottomStartX = 1280, .bottomEndX = 2559};
        // The reservation cuts only A: 800 − 28 = 772 high from y 28, while B keeps all 800 px.
        QTest::newRow("top of A") << topOfA << 1.0 << QRect(0, 28, 1280, 772) << QRect(1280, 0, 1280, 800);
        QTest::newRow("bottom of A") << bottomOfA << 1.0 << QRect(0, 0, 1280, 772) << QRect(1280, 0, 1280, 800);
        QTest::newRow("top of B") << topOfB << 1.0 << QRect(0, 0, 1280, 800) << QRect(1280, 28, 1280, 772);
        QTest::newRow("bottom of B") << bottomOfB << 1.0 << QRect(0, 0, 1280, 800) << QRect(1280, 0, 1280, 772);
        // Qt keeps each monitor's corner and halves what lies within.
        QTest::newRow("top of A, scale 2") << topOfA << 2.0 << QRect(0, 14, 640, 386) << QRect(1280, 0, 640, 400);
        QTest::newRow("bottom of A, scale 2") << bottomOfA << 2.0 << QRect(0, 0, 640, 386) << QRect(1280, 0, 640, 400);
        QTest::newRow("top of B, scale 2") << topOfB << 2.0 << QRect(0, 0, 640, 400) << QRect(1280, 14, 640, 386);
        QTest::newRow("bottom of B, scale 2") << bottomOfB << 2.0 << QRect(0, 0, 640, 400) << QRect(1280, 0, 640, 386);
        // A panel of an odd height at a scale: the area starts at the first whole pixel clear of it.
        QTest::newRow("29 px at the top of B, scale 2") << ReservedEdges{.top = 29, .topStartX = 1280, .topEndX = 2559}
                                                        << 2.0 << QRect(0, 0, 640, 400) << QRect(1280, 15, 640, 385);
        QTest::newRow("bottom of B, scale 1.5") << ReservedEdges{.bottom = 29, .bottomStartX = 1280, .bottomEndX = 2559}
                                                << 1.5 << QRect(0, 0, 853, 533) << QRect(1280, 0, 853, 514);
        // An older panel's strut has no stretch: it reserves the edge of the whole screen.
        QTest::newRow("a whole-edge strut") << ReservedEdges{.top = 28, .topStartX = 0, .topEndX = 2559} << 1.0
                                            << QRect(0, 28, 1280, 772) << QRect(1280, 28, 1280, 772);
    }
    void panelsKeepTheirEdgeOfTheirOwnMonitor() {
        QFETCH(ReservedEdges, panel);
        QFETCH(qreal, scale);
        QFETCH(QRect, onA);
        QFETCH(QRect, onB);
        // One X screen as wide as both monitors together.
        const QSize screen(2560, 800);
        const auto area = [&](const QRect& monitor) {
            // The desktop's work area loses the panel's edge across the whole screen. Rows such as
            // top of A expect B whole anyway, so the strut, not this area, is what decides a
            // monitor that has one.
            const QRect desktopWorkArea = QRect(QPoint(0, 0), screen).adjusted(0, panel.top, 0, -panel.bottom);
            const QRect device = Nerlo::WindowGeometry::workArea(monitor, screen, {panel}, desktopWorkArea);
            // The monitor's corner with its size divided by the scale, the same rule as in
            // devicePixelsComeToTheScreenTheyAreOn.
            const QRect frame(monitor.topLeft(), (QSizeF(monitor.size()) / scale).toSize());
            // Converts the work area, still in device pixels, against that single monitor at the
            // row's scale.
            return Nerlo::WindowGeometry::fromDevicePixels(device, {frame, scale});
        };
        QCOMPARE(area(QRect(0, 0, 1280, 800)), onA);
        QCOMPARE(area(QRect(1280, 0, 1280, 800)), onB);
    }

    void workAreaOfOtherDesktops_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<ReservedEdges>>("reservations");
        // An invalid rectangle in a row is passed on as no desktop work area at all.
        QTest::addColumn<QRect>("desktopWorkArea"); // invalid: none
        QTest::addColumn<QRect>("area");
        const QRect upper(0, 0, 1280, 800);
        const QRect lower(0, 800, 1280, 800);
        // Under the whole-edge rule a panel at the top of the lower monitor reserves all of the upper one.
        const ReservedEdges topOfLower{.top = 828, .topStartX = 0, .topEndX = 1279};
        QTest::newRow("stacked: the upper monitor")
            << upper << QSize(1280, 1600) << QList{topOfLower} << QRect() << upper;
        QTest::newRow("stacked: the lower monitor")
            << lower << QSize(1280, 1600) << QList{topOfLower} << QRect() << QRect(0, 828, 1280, 772);
        // A bottom strut counts from the bottom of the whole screen, below a shorter monitor's own bottom.
        const ReservedEdges bottomOfShorter{.bottom = 84, .bottomStartX = 1920, .bottomEndX = 3199};
        QTest::newRow("a shorter monitor beside a taller")
            << QRect(1920, 0, 1280, 1024) << QSize(3200, 1080) << QList{bottomOfShorter} << QRect()
            << QRect(1920, 0, 1280, 996);
        QTest::newRow("the taller beside it") << QRect(0, 0, 1920, 1080) << QSize(3200, 1080) << QList{bottomOfShorter}
                                              << QRect() << QRect(0, 0, 1920, 1080);
        QTest::newRow("left and right panels")
            << upper << QSize(1280, 800)
            << QList{ReservedEdges{.left = 48, .leftStartY = 0, .leftEndY = 799},
                     ReservedEdges{.right = 30, .rightStartY = 100, .rightEndY = 500}}
            << QRect() << QRect(48, 0, 1202, 800);
        // A shell that draws its own bar keeps no strut: the desktop's one work area is all there is to go by.
        QTest::newRow("no strut: the desktop's work area on the monitor")
            << QRect(1280, 0, 1280, 800) << QSize(2560, 800) << QList<ReservedEdges>{ReservedEdges{}}
            << QRect(0, 27, 2560, 773) << QRect(1280, 27, 1280, 773);
        QTest::newRow("no strut and no work area")
            << upper << QSize(1280, 800) << QList<ReservedEdges>{} << QRect() << upper;
    }
    void workAreaOfOtherDesktops() {
        QFETCH(QRect, monitor);
        QFETCH(QSize, screen);
        QFETCH(QList<ReservedEdges>, reservations);
        QFETCH(QRect, desktopWorkArea);
        QFETCH(QRect, area);
        QCOMPARE(
            Nerlo::WindowGeometry::workArea(monitor, screen, reservations,
                                            desktopWorkArea.isValid() ? std::optional(desktopWorkArea) : std::nullopt),
            area);
    }

    void centresUnderTheMouseAndFollowsOneResize_data() {
        QTest::addColumn<std::chrono::milliseconds>("resizeAfter");
        QTest::addColumn<bool>("recentred");
        // A resize at 0.5 s after placing is followed and the window is centred again. One at 1.5
        // s is not.
        QTest::newRow("resized at 0.5 s") << std::chrono::milliseconds(500) << true;
        QTest::newRow("resized at 1.5 s") << std::chrono::milliseconds(1500) << false;
    }
    void centresUnderTheMouseAndFollowsOneResize() {
        QFETCH(std::chrono::milliseconds, resizeAfter);
        QFETCH(bool, recentred);
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        // (2500, 500) lies on B, so the mouse points at B.
        QCursor::setPos(2500, 500);
        auto window = shownWindow(QRect(10, 10, 400, 300));
        QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
        // The window being placed is active: neither as the active nor as the last main window does it
        // choose its own screen; the mouse does.
        QCOMPARE(WindowPlacement::targetScreen(window.get()), screenWithFrame(screenB));
        WindowPlacement::centerOnTargetScreen(window.get(), timers);
        // Centred on B: 1920 + (1280 − 400) / 2 = 2360 and (1024 − 300) / 2 = 362.
        QTRY_COMPARE(window->frameGeometry(), QRect(2360, 362, 400, 300));

        // Only the fake clock moves, which makes the row's delay exact whatever the machine's
        // speed.
        timers.advance(resizeAfter);
        window->resize(600, 500);
        QTRY_COMPARE(window->size(), QSize(600, 500));
        // Lets any recentring that the resize queued run before the position is read.
        QCoreApplication::processEvents();
        // Recentred for 600 × 500: 1920 + (1280 − 600) / 2 = 2260 and (1024 − 500) / 2 = 262.
        QCOMPARE(window->pos(), recentred ? QPoint(2260, 262) : QPoint(2360, 362));
        // Only the first resize is followed.
        window->resize(200, 100);
        QTRY_COMPARE(window->size(), QSize(200, 100));
        QCoreApplication::processEvents();
        // The second resize leaves the position from the first, in both rows.
        QCOMPARE(window->pos(), recentred ? QPoint(2260, 262) : QPoint(2360, 362));
    }

    void anotherActiveWindowChoosesTheScreen() {
        QCursor::setPos(2500, 500);
        auto other = shownWindow(QRect(100, 100, 300, 200));
        // The mouse is on B, but this active window is on A.
        other->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), other->windowHandle());
        QWidget placed;
        placed.resize(400, 300);
        // The active window decides over the mouse, so the target is A.
        QCOMPARE(WindowPlacement::targetScreen(&placed), screenWithFrame(screenA));
        // Once it is gone, the mouse decides.
        other.reset();
        // With the active window destroyed, the mouse on B decides again.
        QCOMPARE(WindowPlacement::targetScreen(&placed), screenWithFrame(screenB));
    }

    // A default size the screen cannot hold gives the window the screen's visible area, never less than its
    // minimum size.
    void aDefaultSizeLargerThanTheScreenIsFitted_data() {
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("on A") << QPoint(500, 500) << QSize() << QRect(0, 0, 1920, 1080);
        QTest::newRow("on B") << QPoint(2500, 500) << QSize() << QRect(1920, 0, 1280, 1024);
        // The 1100 px minimum is taller than B's 1024, so the height stays 1100 and is centred:
        // (1024 − 1100) / 2 = −38. The width fits in B's 1280.
        QTest::newRow("on B, a minimum taller than B")
            << QPoint(2500, 500) << QSize(720, 1100) << QRect(1920, -38, 1280, 1100);
    }
    void aDefaultSizeLargerThanTheScreenIsFitted() {
        QFETCH(QPoint, mouse);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        const QString name = QStringLiteral("Large");
        // Stored empty, like the none saved row in savedFrameStaysOnlyOnTheTargetScreen, so no
        // frame kept by an earlier row is restored.
        Nerlo::JsonSettings::openUserDefaults()->setValue(WindowPlacement::frameKey(name), QString());
        QCursor::setPos(mouse);
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        QWidget window;
        if (minimum.isValid())
            window.setMinimumSize(minimum);
        // The default of 2400 × 1400 is larger than either screen, so it is always fitted to the
        // target.
        WindowPlacement::restoreFrame(&window, name, QSize(2400, 1400), timers);
        window.show();
        QTRY_COMPARE(window.frameGeometry(), expected);
    }

    void savedFrameStaysOnlyOnTheTargetScreen_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QRect>("expected");
        // The mouse is on A, so A is the target.
        QTest::newRow("on the target") << "100 100 500 400" << QRect(100, 100, 500, 400);
        // Spanning 1600 to 2100, the frame has 320 px on A and 180 px on B, so it stays where it
        // was.
        QTest::newRow("larger part on the target") << "1600 100 500 400" << QRect(1600, 100, 500, 400);
        // With 220 px on A and 280 px on B, it keeps its size but is centred on A: (1920 − 500) /
        // 2 = 710 and (1080 − 400) / 2 = 340.
        QTest::newRow("larger part elsewhere") << "1700 100 500 400" << QRect(710, 340, 500, 400);
        QTest::newRow("on a screen that is gone") << "5000 5000 500 400" << QRect(710, 340, 500, 400);
        QTest::newRow("none saved: the default size") << "" << QRect(760, 390, 400, 300);
        // Text that does not read as four numbers is treated as none saved, so the default 400 ×
        // 300 is centred at (760, 390).
        QTest::newRow("unreadable") << "12 x 400 300" << QRect(760, 390, 400, 300);
    }
    void savedFrameStaysOnlyOnTheTargetScreen() {
        QFETCH(QString, saved);
        QFETCH(QRect, expected);
        const QString name = QStringLiteral("Settings");
        Nerlo::JsonSettings::openUserDefaults()->setValue(WindowPlacement::frameKey(name), saved);
        QCursor::setPos(500, 500);
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        QWidget window;
        WindowPlacement::restoreFrame(&window, name, QSize(400, 300), timers);
        window.show();
        QTRY_COMPARE(window.frameGeometry(), expected);

        // From now on the frame is kept under the name.
        window.move(expected.topLeft() + QPoint(10, 20));
        // Waited for, so the move has reached the window before close makes WindowPlacement keep
        // the frame.
        QTRY_COMPARE(window.frameGeometry().topLeft(), expected.topLeft() + QPoint(10, 20));
        window.close();
        // After close, the stored text is the moved frame in the same four-number form it was read
        // in.
        QCOMPARE(Nerlo::JsonSettings::openUserDefaults()->value(WindowPlacement::frameKey(name)).toString(),
                 QStringLiteral("%1 %2 %3 %4")
                     .arg(expected.x() + 10)
                     .arg(expected.y() + 20)
                     .arg(expected.width())
                     .arg(expected.height()));
    }

    // The user defaults are written durably, and a window manager moves a window several times as it places
    // it: the frame is written once the window closes or goes, and only when it is not the one saved.
    void theFrameIsWrittenOnceTheWindowCloses_data() {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("moved, closed") << true << false;
        QTest::newRow("moved, let go while shown") << true << true;
        QTest::newRow("where it opened, closed") << false << false;
    }
    void theFrameIsWrittenOnceTheWindowCloses() {
        QFETCH(bool, moved);
        QFETCH(bool, destroyed);
        const QString key = WindowPlacement::frameKey(QStringLiteral("Written"));
        // The file behind the user defaults, whose writes FileReplacements counts from then on.
        const QString path = Nerlo::JsonSettings::openUserDefaults()->fileName();
        {
            const std::unique_ptr<QSettings> defaults = Nerlo::JsonSettings::openUserDefaults();
            defaults->setValue(key, QStringLiteral("100 100 500 400"));
            // Synced before counting starts, so this setup write is not counted.
            defaults->sync();
        }
        QCursor::setPos(500, 500);
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        Nerlo::Testing::FileReplacements writes(path);
        auto window = std::make_unique<QWidget>();
        WindowPlacement::restoreFrame(window.get(), QStringLiteral("Written"), QSize(400, 300), timers);
        // Installed after restoreFrame and before show, so every move and resize from then on is
        // recorded.
        GeometryEvents events(*window);
        window->show();
        QTRY_COMPARE(window->frameGeometry(), QRect(100, 100, 500, 400));
        // When the window is not moved this is the restored 100 100 500 400, the text already
        // saved.
        QRect last = window->geometry();
        if (moved) {
            window->move(120, 140);
            window->resize(600, 450);
            window->move(130, 150);
            last = QRect(130, 150, 600, 450);
            // Waits until the last of the three changes has been told, so all of them precede the
            // close.
            QTRY_COMPARE(events.lastTold, last);
        }
        // Moving and resizing alone never writes.
        QCOMPARE(writes.count(), 0);

        if (destroyed)
            window.reset();
        else
            window->close();
        // One write for the three changes together, and none when the frame equals the saved one.
        QCOMPARE(writes.count(), moved ? 1 : 0);
        // Read back from disk, not from the settings object, so the check sees what was really
        // written.
        QCOMPARE(Nerlo::Testing::rereadFromDisk(path)->value(key).toString(),
                 QStringLiteral("%1 %2 %3 %4").arg(last.x()).arg(last.y()).arg(last.width()).arg(last.height()));

        // Shown again and closed where it was: nothing new to keep.
        if (!destroyed) {
            window->show();
            QTRY_VERIFY(window->windowHandle() && window->windowHandle()->isExposed());
            window->close();
            // Closed with the frame it was saved with, so the count stays unchanged.
            QCOMPARE(writes.count(), moved ? 1 : 0);
        }
    }
};

// Two offscreen screens without window frames, so a frame is the window's geometry.
int main(int argc, char** argv) {
    // Done before QApplication exists, so the settings the tests write land in isolated folders.
    Nerlo::Testing::isolateUserFolders();
    QTemporaryFile config;
    // Without the config the two screens would not exist and every expectation would fail, so the
    // test stops here.
    if (!config.open())
        return 1;
    // With window frame margins off, a frame geometry equals the widget's geometry. Asynchronous
    // window system events are why the tests wait with QTRY_ rather than compare at once.
    config.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false, "screens": [
        {"name": "A", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "B", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    // Flushed so the platform plugin, which reads the file when QApplication is built, finds the
    // whole config. The temporary file lives until main returns.
    config.flush();
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName().toUtf8()).constData(), 1);
    QApplication app(argc, argv);
    WindowPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
