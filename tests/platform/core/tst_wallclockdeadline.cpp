/*
 * Checks that WallClockDeadline emits fired once, no earlier than its wall-clock instant. Each
 * case runs both with the usual timerfd and with a fallback timer, reached by making the deadline
 * while the process has no free file descriptor. Setting a new instant replaces the pending one,
 * even one already expired; cancel stops it; a past instant fires from the event loop, not inside
 * setDeadline; and a receiver of fired may set the next instant.
 */
#include "TestMain.h"
#include "platform/core/WallClockDeadline.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace Nerlo;

namespace {

using Nerlo::Testing::patience;

// Wall time in UTC; QDateTime comparisons go by the instant itself.
QDateTime now() {
    return QDateTime::currentDateTimeUtc();
}

// A deadline and a record of its firings.
struct Watched {
    std::unique_ptr<WallClockDeadline> deadline;
    // The spy is declared after the deadline, so it is destroyed before the deadline it watches.
    std::unique_ptr<QSignalSpy> spy;
};

// With starved set, the deadline is made while the process has no file descriptor left, so it runs on
// its fallback timer.
Watched watch(bool starved) {
    Watched watched;
    if (!starved) {
        watched.deadline = std::make_unique<WallClockDeadline>();
    } else {
        rlimit saved{};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        rlimit low = saved;
        // Lowering the soft limit to 64 makes filling every descriptor quick.
        low.rlim_cur = 64;
        ::setrlimit(RLIMIT_NOFILE, &low);
        std::vector<int> fillers;
        // Opening /dev/null repeats until open fails, leaving no descriptor free.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            fillers.push_back(fd);
        // The deadline must log this critical; an expected message that never comes fails the
        // test, which also proves the fallback was taken.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^timerfd_create failed")));
        watched.deadline = std::make_unique<WallClockDeadline>();
        // The descriptors are freed and the limit restored, so the rest of the test has
        // descriptors again.
        for (int fd : fillers)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }
    watched.spy = std::make_unique<QSignalSpy>(watched.deadline.get(), &Deadline::fired);
    return watched;
}

} // namespace

// A starved process cannot run under the undefined-behaviour sanitizer: see tests/platform/CMakeLists.txt.
#ifdef NERLO_UNDEFINED_SANITIZER
#define SKIP_IF_STARVED(starved)                                                                                       \
    if (starved)                                                                                                       \
    QSKIP("the undefined-behaviour sanitizer's type check needs a free file descriptor")
#else
// Without the sanitizer, starved rows run like the others.
#define SKIP_IF_STARVED(starved)
#endif

class WallClockDeadlineTest : public QObject {
    Q_OBJECT

private:
    // This is shared by the data functions whose only column is starved.
    static void addKinds() {
        QTest::addColumn<bool>("starved");
        QTest::newRow("timerfd") << false;
        QTest::newRow("fallback without file descriptors") << true;
    }

private Q_SLOTS:
    void firesOnceAtItsTimeAndNotBefore_data() { addKinds(); }
    void firesOnceAtItsTimeAndNotBefore() {
        QFETCH(bool, starved);
        SKIP_IF_STARVED(starved);
        Watched w = watch(starved);
        QDateTime firedAt;
        connect(w.deadline.get(), &Deadline::fired, this, [&] { firedAt = now(); });

        const QDateTime at = now().addMSecs(300);
        w.deadline->setDeadline(at);
        // While pending, deadline() returns the instant that was set.
        QCOMPARE(w.deadline->deadline(), std::optional(at));

        QVERIFY(w.spy->wait(patience));
        QVERIFY2(firedAt >= at, qPrintable(firedAt.toString(Qt::ISODateWithMs)));
        // Firing clears the instant.
        QCOMPARE(w.deadline->deadline(), std::nullopt);
        // Processing events once more would catch a second firing.
        QCoreApplication::processEvents();
        QCOMPARE(w.spy->count(), 1);
    }

    void rearmingReplacesThePendingDeadline_data() {
        QTest::addColumn<bool>("starved");
        QTest::addColumn<qint64>("firstOffsetMs");
        QTest::newRow("nearer one pending") << false << qint64(100);
        // Expired in the kernel but not yet read by the event loop.
        QTest::newRow("earlier one already expired") << false << qint64(-1000);
        QTest::newRow("fallback, nearer one pending") << true << qint64(100);
        QTest::newRow("fallback, earlier one already expired") << true << qint64(-1000);
    }
    void rearmingReplacesThePendingDeadline() {
        QFETCH(bool, starved);
        SKIP_IF_STARVED(starved);
        QFETCH(qint64, firstOffsetMs);
        Watched w = watch(starved);
        QDateTime firedAt;
        connect(w.deadline.get(), &Deadline::fired, this, [&] { firedAt = now(); });

        w.deadline->setDeadline(now().addMSecs(firstOffsetMs));
        const QDateTime later = now().addMSecs(400);
        // Set at once over the first, 400 ms ahead.
        w.deadline->setDeadline(later);

        // Had the first instant survived, it would have been the first firing.
        QVERIFY(w.spy->wait(patience));
        QCOMPARE(w.spy->count(), 1);
        // One firing, no earlier than the later instant, shows that the first was dropped; a
        // surviving past instant would have fired at once.
        QVERIFY2(firedAt >= later, qPrintable(firedAt.toString(Qt::ISODateWithMs)));
    }

    void cancelStopsIt_data() {
        QTest::addColumn<bool>("starved");
        QTest::addColumn<qint64>("offsetMs");
        QTest::newRow("pending") << false << qint64(100);
        QTest::newRow("expired, not yet read") << false << qint64(-1000);
        QTest::newRow("fallback, pending") << true << qint64(100);
        QTest::newRow("fallback, expired") << true << qint64(-1000);
    }
    void cancelStopsIt() {
        QFETCH(bool, starved);
        SKIP_IF_STARVED(starved);
        QFETCH(qint64, offsetMs);
        Watched w = watch(starved);
        // The sentinel always runs on a timerfd and fires at 300 ms, giving a cancelled deadline
        // time to fire if it still would.
        Watched sentinel = watch(false);

        w.deadline->setDeadline(now().addMSecs(offsetMs));
        w.deadline->cancel();
        QCOMPARE(w.deadline->deadline(), std::nullopt);
        sentinel.deadline->setDeadline(now().addMSecs(300));

        QVERIFY(sentinel.spy->wait(patience));
        // Events still queued after the sentinel's firing are processed before counting.
        QCoreApplication::processEvents();
        QCOMPARE(w.spy->count(), 0);
    }

    void aPastDeadlineFiresAtOnceFromTheEventLoop_data() { addKinds(); }
    void aPastDeadlineFiresAtOnceFromTheEventLoop() {
        QFETCH(bool, starved);
        SKIP_IF_STARVED(starved);
        Watched w = watch(starved);

        // An hour in the past.
        w.deadline->setDeadline(now().addSecs(-3600));
        // Still zero straight after the call, so the firing is not synchronous.
        QCOMPARE(w.spy->count(), 0);
        QVERIFY(w.spy->wait(patience));
        QCOMPARE(w.spy->count(), 1);
    }

    void aReceiverCanSetTheNextDeadline() {
        Watched w = watch(false);
        QDateTime second;
        connect(w.deadline.get(), &Deadline::fired, this, [&] {
            // Only the first firing sets the next instant, 100 ms ahead, from inside the receiver.
            if (w.spy->count() == 1) {
                second = now().addMSecs(100);
                w.deadline->setDeadline(second);
            }
        });

        w.deadline->setDeadline(now().addMSecs(50));
        QTRY_COMPARE_WITH_TIMEOUT(w.spy->count(), 2, patience);
        // Once the count reaches two, the clock is past the second instant.
        QVERIFY(now() >= second);
    }
};

NERLO_TEST_MAIN(WallClockDeadlineTest)
#include "tst_wallclockdeadline.moc"
