/*
 * Checks guardedThen and guardedOnFailed on futures from a SerialExecutor or a bare QPromise. Each
 * test builds a future, attaches a continuation tied to a receiver QObject, waits with
 * Testing::await, and then checks where the continuation ran and whether it ran at all. Most cases
 * turn on the receiver's lifetime: alive, destroyed before the source finishes, destroyed while
 * the continuation is queued, or null from the start. In each of the gone cases, the returned
 * future must finish cancelled and the continuation must never run. A Failure thrown by the task
 * must skip value continuations and reach the failure handler.
 */
#include "FutureTesting.h"
#include "TestMain.h"
#include "platform/Failure.h"
#include "platform/GuardedThen.h"
#include "platform/SerialExecutor.h"

#include <QSemaphore>
#include <future>
#include <memory>

using namespace Nerlo;

class GuardedThenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The executor runs what is attached to a future while it holds the finishing lock, so another thread
    // attaching to that future waits until both of Qt's finishing steps are done.
    void theExecutorFinishesHoldingTheFinishingLock() {
        SerialExecutor executor(QStringLiteral("test"));
        QSemaphore started;
        QSemaphore release;
        QFuture<int> future = executor.run([&] {
            started.release();
            release.acquire();
            return 1;
        });
        // Waiting here means the task is running, so the continuation below is attached to an
        // unfinished future and runs when the executor finishes it, not at once on this thread.
        started.acquire();
        bool otherThreadCouldTakeIt = true;
        QFuture<void> ran = future.then(QtFuture::Launch::Sync, [&](int) {
            // A try_lock from the thread running the continuation would not show whether other
            // threads are kept out. So the probe runs on a separate thread, and get() blocks until
            // it answers while the continuation still holds the lock.
            otherThreadCouldTakeIt = std::async(std::launch::async, [] {
                                         const bool taken = finishingLock().try_lock();
                                         // If the probe did get the lock, it gives it back at once
                                         // so the lock is not left held.
                                         if (taken)
                                             finishingLock().unlock();
                                         return taken;
                                     }).get();
        });
        // Lets the task return 1, which finishes the future and runs the continuation on the
        // executor's side.
        release.release();
        Testing::await(ran);
        QVERIFY(!otherThreadCouldTakeIt);
    }

    void continuesOnTheReceiversThread() {
        SerialExecutor executor(QStringLiteral("test"));
        QObject receiver;
        QThread* ranOn = nullptr;
        // The 21 computed on the worker is doubled on the receiver's thread, which is the test's
        // own, so await gives 42 and ranOn is this thread.
        auto doubled = guardedThen(executor.run([] { return 21; }), &receiver, [&](int value) {
            ranOn = QThread::currentThread();
            return value * 2;
        });
        QCOMPARE(Testing::await(doubled), 42);
        QCOMPARE(ranOn, QThread::currentThread());

        // A receiver on the worker (the executor's context) continues there.
        auto onWorker = guardedThen(executor.run([] {}), executor.context(), [] { return QThread::currentThread(); });
        const QThread* worker = Testing::await(onWorker);
        QVERIFY(worker != QThread::currentThread());

        // Already finished: continues at once, as Qt's own continuation does.
        bool ranAtOnce = false;
        // There is no await here. Because the source is ready, the flag must already be set when
        // guardedThen returns.
        guardedThen(QtFuture::makeReadyFuture(), &receiver, [&] { ranAtOnce = true; });
        QVERIFY(ranAtOnce);
    }

    void failureSkipsTheContinuationAndReachesTheHandler() {
        SerialExecutor executor(QStringLiteral("test"));
        QObject receiver;
        bool continued = false;
        QString handled;
        // The task throws before returning, so the int continuation never gets a value.
        auto failing = executor.run([]() -> int { throw Failure(QStringLiteral("disk full")); });
        // The Failure passes by the value continuation and reaches the handler attached with
        // guardedOnFailed; awaiting the chain also waits for that handler.
        auto chained = guardedOnFailed(guardedThen(failing, &receiver, [&](int) { continued = true; }), &receiver,
                                       [&](const Failure& failure) { handled = failure.text(); });
        Testing::await(chained);
        QVERIFY(!continued);
        QCOMPARE(handled, QStringLiteral("disk full"));

        // A continuation that takes the future sees the failure itself.
        auto seen = guardedThen(executor.run([]() -> int { throw Failure(QStringLiteral("bad row")); }), &receiver,
                                [](QFuture<int> future) {
                                    // waitForFinished rethrows the exception stored in the future,
                                    // which is how this continuation sees the failure.
                                    try {
                                        future.waitForFinished();
                                    } catch (const Failure& failure) {
                                        return failure.text();
                                    }
                                    return QString();
                                });
        QCOMPARE(Testing::await(seen), QStringLiteral("bad row"));
    }

    void cancellationReachesTheReturnedFuture() {
        QObject receiver;
        QPromise<int> promise;
        bool continued = false;
        auto chained = guardedThen(promise.future(), &receiver, [&](int) { continued = true; });
        // The promise is cancelled between start and finish, so the source ends cancelled with no
        // result for the int continuation.
        promise.start();
        promise.future().cancel();
        promise.finish();
        // QTRY_VERIFY gives the event loop turns while the chained future catches up with the
        // cancelled source.
        QTRY_VERIFY(chained.isFinished());
        QVERIFY(chained.isCanceled());
        QVERIFY(!continued);
    }

    // Qt's own `then(receiver, ...)` asserts here (and, with assertions off, never finishes what it returns).
    void receiverGoneBeforeTheFutureFinishes() {
        SerialExecutor executor(QStringLiteral("test"));
        QSemaphore gate;
        // The receiver is held in a unique_ptr so it can be destroyed at a chosen moment, while
        // the task still blocks on the gate.
        auto receiver = std::make_unique<QObject>();
        bool ran = false;
        auto dropped = guardedThen(executor.run([&gate] { gate.acquire(); }), receiver.get(), [&] { ran = true; });
        // The receiver goes before the source has finished, because the task has not passed the
        // gate yet.
        receiver.reset();
        gate.release();
        // The returned future must still finish, so that await returns, and it must finish
        // cancelled.
        Testing::await(dropped);
        QVERIFY(dropped.isCanceled());
        QVERIFY(!ran);
    }

    void receiverGoneWhileTheContinuationWaitsInItsQueue() {
        SerialExecutor executor(QStringLiteral("test"));
        auto receiver = std::make_unique<QObject>();
        bool ran = false;
        auto dropped = guardedThen(executor.run([] { return 1; }), receiver.get(), [&](int) { ran = true; });
        executor.run([] {}).waitForFinished(); // the continuation is now posted to the main thread
        // The result is in, but the continuation still waits in the main thread's queue, which has
        // not had a turn yet.
        QVERIFY(!dropped.isFinished());
        // The receiver goes while its continuation is queued; await then turns the event loop, and
        // the queued call must not run.
        receiver.reset();
        Testing::await(dropped);
        QVERIFY(dropped.isCanceled());
        QVERIFY(!ran);
    }

    void receiverGoneBeforeTheCall() {
        bool ran = false;
        // A null receiver counts as gone from the start: even with a ready source, the returned
        // future is already finished and cancelled when guardedThen returns.
        auto dropped = guardedThen(QtFuture::makeReadyFuture(), nullptr, [&] { ran = true; });
        QVERIFY(dropped.isFinished());
        QVERIFY(dropped.isCanceled());
        QVERIFY(!ran);
    }
};

NERLO_TEST_MAIN(GuardedThenTest)
#include "tst_guardedthen.moc"
