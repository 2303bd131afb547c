#include "TestMain.h"
#include "kit/desktop/PopoverFocusDismissal.h"
#include "kit/desktop/TrayIconAnchor.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>

using namespace QuendrelKit;

namespace {

class TestPopover final : public DismissablePopover {
public:
    QWidget window;
    bool transient = true;
    int closes = 0;
    std::optional<QPoint> closingPress;

    TestPopover() {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(1000, 30, 300, 400);
    }
    QWidget* popoverWindow() const override { return const_cast<QWidget*>(&window); }
    bool isTransient() const override { return transient; }
    void performClose(std::optional<QPoint> pressedAt) override {
        ++closes;
        closingPress = pressedAt;
        window.hide();
    }
};

class FakeActivation final : public ActiveWindowWatch {
public:
    Owner owner = Owner::noWindow;
    Owner activeOwner() override { return owner; }
    void activate(Owner whose) {
        owner = whose;
        Q_EMIT activeWindowChanged();
    }
};

class FakePresses final : public PointerPressWatch {
public:
    bool watching = false;
    // What the desktop has sent and has not been read yet: true for a press, false for a release.
    QList<bool> pending;
    void setWatching(bool on) override { watching = on; }
    bool isWatching() const override { return watching; }
    void readPending() override {
        for (const bool press : std::exchange(pending, {}))
            tell(press);
    }
    void pressAt(const QPoint& point) {
        QCursor::setPos(point);
        tell(true);
    }
    void pressUnreadAt(const QPoint& point) {
        QCursor::setPos(point);
        pending.append(true);
    }
    void release() { tell(false); }

private:
    void tell(bool press) {
        if (!watching)
            return;
        if (press)
            Q_EMIT pressed();
        else
            Q_EMIT released();
    }
};

enum class Trigger {
    applicationInactive,
    otherProcessActive,
    ownProcessActive,
    noActiveWindow,
    pressOutside,
    pressInside
};
enum class Condition { transientShown, pinned, modalUp, hidden };

} // namespace

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(Condition)

class PopoverFocusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void triggersCloseOnlyATransientShownPopover_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<bool>("closes");
        const std::pair<const char*, Trigger> triggers[] = {
            {"inactive", Trigger::applicationInactive}, {"other process", Trigger::otherProcessActive},
            {"own process", Trigger::ownProcessActive}, {"no active window", Trigger::noActiveWindow},
            {"press outside", Trigger::pressOutside},   {"press inside", Trigger::pressInside},
        };
        const std::pair<const char*, Condition> conditions[] = {
            {"transient", Condition::transientShown},
            {"pinned", Condition::pinned},
            {"modal up", Condition::modalUp},
            {"hidden", Condition::hidden},
        };
        for (const auto& [triggerName, trigger] : triggers) {
            for (const auto& [conditionName, condition] : conditions) {
                // No active window at all is where the focus passes on its way to the popover.
                const bool closing = condition == Condition::transientShown && trigger != Trigger::ownProcessActive &&
                                     trigger != Trigger::noActiveWindow && trigger != Trigger::pressInside;
                QTest::addRow("%s, %s", triggerName, conditionName) << trigger << condition << closing;
            }
        }
    }
    void triggersCloseOnlyATransientShownPopover() {
        QFETCH(Trigger, trigger);
        QFETCH(Condition, condition);
        QFETCH(bool, closes);
        TestPopover popover;
        auto activation = std::make_unique<FakeActivation>();
        auto presses = std::make_unique<FakePresses>();
        FakeActivation& activated = *activation;
        FakePresses& pressing = *presses;
        PopoverFocusDismissal dismissal(popover, std::move(activation), std::move(presses));
        if (condition != Condition::hidden) {
            popover.window.show();
            QVERIFY(QTest::qWaitForWindowActive(&popover.window));
        }
        popover.transient = condition != Condition::pinned;
        QDialog modal;
        if (condition == Condition::modalUp) {
            modal.setModal(true);
            modal.setGeometry(100, 100, 200, 100);
            modal.show();
            QTRY_VERIFY(QApplication::activeModalWidget());
        }

        switch (trigger) {
        case Trigger::applicationInactive:
            Q_EMIT static_cast<QGuiApplication*>(QCoreApplication::instance())
                ->applicationStateChanged(Qt::ApplicationInactive);
            break;
        case Trigger::otherProcessActive:
            activated.activate(ActiveWindowWatch::Owner::anotherProcess);
            break;
        case Trigger::ownProcessActive:
            activated.activate(ActiveWindowWatch::Owner::thisProcess);
            break;
        case Trigger::noActiveWindow:
            activated.activate(ActiveWindowWatch::Owner::noWindow);
            break;
        case Trigger::pressOutside:
            // Outside the popover, but where the test's other windows are not either.
            pressing.pressAt(QPoint(600, 600));
            break;
        case Trigger::pressInside:
            pressing.watching = true; // as if shown, for the hidden row
            pressing.pressAt(QPoint(1100, 100));
            break;
        }
        QCOMPARE(popover.closes, closes ? 1 : 0);
    }

    // A busy program reads the news of another window's activation, sent before the click that opened the
    // popover, only once the popover is up, and before the popover has the focus: the focus has not left it.
    // Each opening starts without the focus, until the popover is activated or the desktop names it active.
    void anActivationBeforeThePopoverHadTheFocusClosesNothing() {
        TestPopover popover;
        auto activation = std::make_unique<FakeActivation>();
        FakeActivation& activated = *activation;
        PopoverFocusDismissal dismissal(popover, std::move(activation), nullptr);
        popover.window.show();
        QVERIFY(!popover.window.isActiveWindow());
        activated.activate(ActiveWindowWatch::Owner::anotherProcess);
        Q_EMIT static_cast<QGuiApplication*>(QCoreApplication::instance())
            ->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(popover.closes, 0);
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));
        activated.activate(ActiveWindowWatch::Owner::anotherProcess);
        QCOMPARE(popover.closes, 1);

        popover.window.show();
        activated.activate(ActiveWindowWatch::Owner::anotherProcess);
        QCOMPARE(popover.closes, 1);
        activated.activate(ActiveWindowWatch::Owner::thisProcess);
        activated.activate(ActiveWindowWatch::Owner::anotherProcess);
        QCOMPARE(popover.closes, 2);
    }

    // Where the press was that took the focus away, for the popover's owner to tell a press on its tray icon
    // (a window of ours, where the desktop may still hand the focus to the tray) from any other.
    void aCloseTellsWhereThePressThatMadeItWas_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("readLate");
        QTest::addColumn<bool>("byActivation");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QPoint>("place");
        const QPoint icon(1262, 12);
        const QPoint outside(600, 600);
        for (const bool late : {false, true}) {
            for (const bool activation : {true, false}) {
                const char* when = late ? "read after the focus change" : "read first";
                const char* how = activation ? "another window active" : "application inactive";
                QTest::addRow("press on our icon %s, %s", when, how)
                    << QStringLiteral("icon") << late << activation << true << icon;
                QTest::addRow("press outside %s, %s", when, how)
                    << QStringLiteral("outside") << late << activation << true << outside;
            }
        }
        QTest::newRow("no press, another window active") << QString() << false << true << false << QPoint();
        QTest::newRow("a press before the last showing")
            << QStringLiteral("earlier") << false << true << false << QPoint();
        QTest::newRow("press in the popover")
            << QStringLiteral("popover") << false << true << true << QPoint(1100, 100);
    }
    void aCloseTellsWhereThePressThatMadeItWas() {
        QFETCH(QString, press);
        QFETCH(bool, readLate);
        QFETCH(bool, byActivation);
        QFETCH(bool, told);
        QFETCH(QPoint, place);
        TestPopover popover;
        // An icon docked in an XEmbed tray is a window of ours.
        QWidget icon;
        icon.setWindowFlag(Qt::FramelessWindowHint);
        icon.setGeometry(1250, 0, 24, 24);
        icon.show();
        auto activation = std::make_unique<FakeActivation>();
        auto presses = std::make_unique<FakePresses>();
        FakeActivation& activated = *activation;
        FakePresses& pressing = *presses;
        PopoverFocusDismissal dismissal(popover, std::move(activation), std::move(presses));
        popover.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));
        if (press == QLatin1String("earlier")) {
            pressing.pressAt(QPoint(1262, 12));
            popover.window.hide();
            popover.window.show();
            activated.activate(ActiveWindowWatch::Owner::thisProcess);
        } else if (!press.isEmpty()) {
            const QPoint at = press == QLatin1String("popover") ? QPoint(1100, 100) : place;
            if (readLate)
                pressing.pressUnreadAt(at);
            else
                pressing.pressAt(at);
        }
        if (popover.window.isVisible()) {
            if (byActivation)
                activated.activate(ActiveWindowWatch::Owner::anotherProcess);
            else
                Q_EMIT static_cast<QGuiApplication*>(QCoreApplication::instance())
                    ->applicationStateChanged(Qt::ApplicationInactive);
        }
        QCOMPARE(popover.closes, 1);
        QCOMPARE(popover.closingPress.has_value(), told);
        if (told)
            QCOMPARE(*popover.closingPress, place);
    }

    // Presses are watched while the popover is shown, and after a close a press made until the next press.
    void pressesAreWatchedWhileShownAndUntilThePressAfterAClose() {
        TestPopover popover;
        popover.window.show();
        auto presses = std::make_unique<FakePresses>();
        FakePresses& pressing = *presses;
        // Shown before the dismissal exists: watched from the start.
        PopoverFocusDismissal dismissal(popover, nullptr, std::move(presses));
        QVERIFY(pressing.watching);
        pressing.pressAt(QPoint(600, 600));
        QCOMPARE(popover.closes, 1);
        QVERIFY(pressing.watching);
        pressing.release();
        pressing.pressAt(QPoint(610, 600));
        QVERIFY(!pressing.watching);
        popover.window.show();
        QVERIFY(pressing.watching);
        popover.window.hide();
        QVERIFY(!pressing.watching);
    }

    // After a close a press made, the owner hears when that press's button came up and when the next press
    // came, whatever window it went to; a tray that tells of a click at its release tells of it after both.
    void aClosingPressIsFollowedToTheNextPress_data() {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("releasedBeforeClose");
        // How often closingPressReleased() was told right after the close, and after the release.
        QTest::addColumn<int>("releasedAtClose");
        QTest::addColumn<int>("releasedInTheEnd");
        QTest::newRow("press outside") << QStringLiteral("outside") << false << 0 << 1;
        QTest::newRow("press on our icon, then the focus went, the button held")
            << QStringLiteral("icon") << false << 0 << 1;
        QTest::newRow("press on our icon, released before the focus went") << QStringLiteral("icon") << true << 1 << 1;
        QTest::newRow("the focus went without a press") << QStringLiteral("keyboard") << false << 0 << 0;
    }
    void aClosingPressIsFollowedToTheNextPress() {
        QFETCH(QString, close);
        QFETCH(bool, releasedBeforeClose);
        QFETCH(int, releasedAtClose);
        QFETCH(int, releasedInTheEnd);
        TestPopover popover;
        QWidget icon;
        icon.setWindowFlag(Qt::FramelessWindowHint);
        icon.setGeometry(1250, 0, 24, 24);
        icon.show();
        auto activation = std::make_unique<FakeActivation>();
        auto presses = std::make_unique<FakePresses>();
        FakeActivation& activated = *activation;
        FakePresses& pressing = *presses;
        PopoverFocusDismissal dismissal(popover, std::move(activation), std::move(presses));
        QSignalSpy releases(&dismissal, &PopoverFocusDismissal::closingPressReleased);
        QSignalSpy laterPresses(&dismissal, &PopoverFocusDismissal::pressedAfterClose);
        popover.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));
        if (close == QLatin1String("outside")) {
            pressing.pressAt(QPoint(600, 600));
        } else {
            if (close == QLatin1String("icon")) {
                pressing.pressAt(QPoint(1262, 12));
                if (releasedBeforeClose)
                    pressing.release();
            }
            activated.activate(ActiveWindowWatch::Owner::anotherProcess);
        }
        QCOMPARE(popover.closes, 1);
        QCOMPARE(releases.count(), releasedAtClose);
        if (!releasedBeforeClose)
            pressing.release();
        QCOMPARE(releases.count(), releasedInTheEnd);
        QCOMPARE(laterPresses.count(), 0);
        // The next press, here on the next tray icon, ends the following.
        pressing.pressAt(QPoint(1230, 12));
        QCOMPARE(laterPresses.count(), releasedInTheEnd);
        QVERIFY(!pressing.watching);
        pressing.release();
        QCOMPARE(releases.count(), releasedInTheEnd);
    }

    // The next press opens the popover again, from the tray, which tells of its click before the press is
    // read: that press came before the showing and closes nothing.
    void aPressFromBeforeTheShowingClosesNothing() {
        TestPopover popover;
        auto presses = std::make_unique<FakePresses>();
        FakePresses& pressing = *presses;
        PopoverFocusDismissal dismissal(popover, nullptr, std::move(presses));
        QSignalSpy laterPresses(&dismissal, &PopoverFocusDismissal::pressedAfterClose);
        popover.window.show();
        pressing.pressAt(QPoint(600, 600));
        pressing.release();
        QCOMPARE(popover.closes, 1);
        pressing.pressUnreadAt(QPoint(1262, 12));
        popover.window.show();
        pressing.readPending();
        QCOMPARE(laterPresses.count(), 1);
        QCOMPARE(popover.closes, 1);
        QVERIFY(popover.window.isVisible());
        QVERIFY(pressing.watching);
    }

    // The press the owner waits for may be queued on the desktop's connection: asked, the dismissal reads it.
    void aPressAfterACloseIsReadWhenAsked() {
        TestPopover popover;
        auto presses = std::make_unique<FakePresses>();
        FakePresses& pressing = *presses;
        PopoverFocusDismissal dismissal(popover, nullptr, std::move(presses));
        QSignalSpy laterPresses(&dismissal, &PopoverFocusDismissal::pressedAfterClose);
        popover.window.show();
        pressing.pressAt(QPoint(600, 600));
        pressing.release();
        QCOMPARE(popover.closes, 1);
        pressing.pressUnreadAt(QPoint(1262, 12));
        QCOMPARE(laterPresses.count(), 0);
        dismissal.readPendingPresses();
        QCOMPARE(laterPresses.count(), 1);
    }

    void trayAnchorFallsBackInOrder() {
        QRect geometry;
        TrayIconAnchor anchor([&] { return geometry; });
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const int side = TrayIconAnchor::fallbackSize;
        // Nothing known: the primary screen's top-right corner.
        QCOMPARE(anchor.anchorFrame(), std::optional(QRect(screen.right() + 1 - side, screen.top(), side, side)));
        // The host's geometry while it reports one.
        geometry = QRect(700, 0, 22, 22);
        QCOMPARE(anchor.anchorFrame(), std::optional(geometry));
        // None any more: the last frame it had.
        geometry = QRect();
        QCOMPARE(anchor.anchorFrame(), std::optional(QRect(700, 0, 22, 22)));
        // A click is better still.
        anchor.noteClick(QPoint(400, 10));
        QCOMPARE(anchor.anchorFrame(), std::optional(QRect(400 - side / 2, 10 - side / 2, side, side)));
        // A geometry off every screen is none.
        geometry = QRect(-5000, -5000, 22, 22);
        QCOMPARE(anchor.anchorFrame(), std::optional(QRect(400 - side / 2, 10 - side / 2, side, side)));
    }
};

NERLO_TEST_MAIN_WITH(QApplication, PopoverFocusTest)
#include "tst_popoverfocus.moc"
