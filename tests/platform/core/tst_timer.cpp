/*
 * Checks that timers from QtTimerFactory keep their mode and precision, that single-shot timers
 * stop after firing, and that repeating ones stay active. The fake factory advances a fake
 * monotonic clock and a test wall clock together. Within one advance, it fires every timer that
 * falls due in time order, moving the wall clock to each firing's instant, including timers
 * started by another's timeout.
 */
#include "FakeTime.h"
#include "TestMain.h"
#include "platform/core/Timer.h"

#include <QSignalSpy>

using namespace Nerlo;
using namespace std::chrono_literals;

class TimerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qtTimerKeepsItsModeAndPrecision() {
        auto once = QtTimerFactory::shared().makeTimer(Timer::Mode::singleShot, Timer::Precision::precise);
        QSignalSpy fired(once.get(), &Timer::timeout);
        once->start(1ms);
        QVERIFY(once->isActive());
        QVERIFY(fired.wait(Testing::patience));
        // A single-shot timer is inactive once it has fired.
        QVERIFY(!once->isActive());
        QCOMPARE(once->precision(), Timer::Precision::precise);

        auto repeating = QtTimerFactory::shared().makeTimer(Timer::Mode::repeating, Timer::Precision::coarse);
        QSignalSpy ticks(repeating.get(), &Timer::timeout);
        repeating->start(1ms);
        // Two ticks show that the timer repeats rather than firing once.
        QTRY_VERIFY(ticks.count() >= 2);
        QVERIFY(repeating->isActive());
        repeating->stop();
        QVERIFY(!repeating->isActive());
    }

    // Fake time fires in due order, including a timer that another's timeout starts within the same step.
    void fakeTimeFiresInOrderWithinAStep() {
        Testing::FakeMonotonicClock clock;
        Testing::TestClock wall;
        const QDateTime wallStart = wall.now();
        // The factory moves the wall clock with the fake one; the wall clock reads 3500 ms later
        // after the advance below.
        Testing::FakeTimerFactory factory(clock, &wall);
        auto repeating = factory.makeTimer(Timer::Mode::repeating, Timer::Precision::coarse);
        auto chained = factory.makeTimer(Timer::Mode::singleShot, Timer::Precision::precise);
        QStringList order;
        connect(repeating.get(), &Timer::timeout, this, [&] {
            // secsTo(wallStart) is negative after the start, so times -1 gives the elapsed
            // seconds, 1 at the first tick.
            order << QStringLiteral("tick@%1").arg(wall.now().secsTo(wallStart) * -1);
            if (order.size() == 1)
                chained->start(1500ms);
        });
        connect(chained.get(), &Timer::timeout, this,
                [&] { order << QStringLiteral("chained@%1").arg(wallStart.msecsTo(wall.now())); });
        repeating->start(1s);
        factory.advance(3500ms);
        QCOMPARE(order, (QStringList{"tick@1", "tick@2", "chained@2500", "tick@3"}));
        QCOMPARE(wallStart.msecsTo(wall.now()), 3500);
        // Only the repeating timer is still active; the chained one fired once and stopped.
        QCOMPARE(factory.activeTimers().size(), 1u);
        chained.reset();
        // After the reset, the factory's list of timers no longer holds the chained one.
        QCOMPARE(factory.timers().size(), 1u);
    }
};

NERLO_TEST_MAIN(TimerTest)
#include "tst_timer.moc"
