#include "FutureTesting.h"
#include "TestMain.h"
#include "platform/core/Failure.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/SerialExecutor.h"

#include <QFutureWatcher>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <thread>

using namespace Nerlo;

namespace {

// The test's hook into the finishing thread: its n-th allocation from now runs `pause` first.
thread_local int allocationsUntilPause = 0;
thread_local std::function<void()>* pendingPause = nullptr;

// Arms (or, with a null `pause`, disarms) the hook; true when a pause was still pending.
bool pauseAtAllocation(int n, std::function<void()>* pause) {
    const bool wasPending = pendingPause != nullptr;
    allocationsUntilPause = n;
    pendingPause = pause;
    return wasPending;
}

} // namespace

void* operator new(std::size_t size) {
    if (pendingPause && --allocationsUntilPause == 0)
        (*std::exchange(pendingPause, nullptr))();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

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
        started.acquire();
        bool otherThreadCouldTakeIt = true;
        // Without a receiver: runs where the future finishes.
        QFuture<void> ran = guardedThen(future, [&](int) {
            otherThreadCouldTakeIt = std::async(std::launch::async, [] {
                                         const bool taken = finishingLock().try_lock();
                                         if (taken)
                                             finishingLock().unlock();
                                         return taken;
                                     }).get();
        });
        release.release();
        Testing::await(ran);
        QVERIFY(!otherThreadCouldTakeIt);
    }

    void continuesOnTheReceiversThread() {
        SerialExecutor executor(QStringLiteral("test"));
        QObject receiver;
        QThread* ranOn = nullptr;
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
        guardedThen(QtFuture::makeReadyFuture(), &receiver, [&] { ranAtOnce = true; });
        QVERIFY(ranAtOnce);
    }

    void failureSkipsTheContinuationAndReachesTheHandler() {
        SerialExecutor executor(QStringLiteral("test"));
        QObject receiver;
        bool continued = false;
        QString handled;
        auto failing = executor.run([]() -> int { throw Failure(QStringLiteral("disk full")); });
        auto chained = guardedOnFailed(guardedThen(failing, &receiver, [&](int) { continued = true; }), &receiver,
                                       [&](const Failure& failure) { handled = failure.text(); });
        Testing::await(chained);
        QVERIFY(!continued);
        QCOMPARE(handled, QStringLiteral("disk full"));

        // A continuation that takes the future sees the failure itself.
        auto seen = guardedThen(executor.run([]() -> int { throw Failure(QStringLiteral("bad row")); }), &receiver,
                                [](QFuture<int> future) {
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
        promise.start();
        promise.future().cancel();
        promise.finish();
        QTRY_VERIFY(chained.isFinished());
        QVERIFY(chained.isCanceled());
        QVERIFY(!continued);
    }

    // Qt's own `then(receiver, ...)` asserts here (and, with assertions off, never finishes what it returns).
    void receiverGoneBeforeTheFutureFinishes() {
        SerialExecutor executor(QStringLiteral("test"));
        QSemaphore gate;
        auto receiver = std::make_unique<QObject>();
        bool ran = false;
        auto dropped = guardedThen(executor.run([&gate] { gate.acquire(); }), receiver.get(), [&] { ran = true; });
        receiver.reset();
        gate.release();
        Testing::await(dropped);
        QVERIFY(dropped.isCanceled());
        QVERIFY(!ran);
    }

    // The failure handler of a receiver that is gone: the returned future ends cancelled, for a result type too
    // (Qt's own onFailed would read a result the cancelled future does not have), and so does one chained on.
    void failureHandlerOfAGoneReceiverEndsCancelled() {
        SerialExecutor executor(QStringLiteral("test"));
        QSemaphore gate;
        auto receiver = std::make_unique<QObject>();
        bool handled = false;
        auto dropped = guardedOnFailed(executor.run([&gate] {
            gate.acquire();
            return 1;
        }),
                                       receiver.get(), [&](const Failure&) {
                                           handled = true;
                                           return 2;
                                       });
        QObject other;
        auto chained = guardedOnFailed(dropped, &other, [] { return 3; });
        receiver.reset();
        gate.release();
        QTRY_VERIFY(chained.isFinished()); // on this thread, where `other` lives
        QVERIFY(dropped.isCanceled());
        QVERIFY(chained.isCanceled());
        QVERIFY(!handled);
    }

    void receiverGoneWhileTheContinuationWaitsInItsQueue() {
        SerialExecutor executor(QStringLiteral("test"));
        auto receiver = std::make_unique<QObject>();
        bool ran = false;
        QSemaphore attached;
        // Held until the continuation is attached: attached to a finished future, it would run here at once.
        auto dropped = guardedThen(executor.run([&attached] {
            attached.acquire();
            return 1;
        }),
                                   receiver.get(), [&](int) { ran = true; });
        attached.release();
        executor.run([] {}).waitForFinished(); // the continuation is now posted to the main thread
        QVERIFY(!dropped.isFinished());
        receiver.reset();
        Testing::await(dropped);
        QVERIFY(dropped.isCanceled());
        QVERIFY(!ran);
    }

    // The receiver's own thread deletes it while the finishing thread hands the outcome over, at the n-th
    // allocation the finishing thread makes once it finishes the source (a hand-over that looks at the
    // receiver and then posts to it allocates in between). The continuation is dropped, and nothing reads the
    // receiver once it is freed. The deletion is queued on the receiver's thread before any hand-over can be.
    void receiverDeletedWhileTheOutcomeIsHandedOver_data() {
        QTest::addColumn<int>("allocation");
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("at allocation %d", n) << n;
    }

    void receiverDeletedWhileTheOutcomeIsHandedOver() {
        QFETCH(int, allocation);
        QThread receiverThread;
        receiverThread.start();
        QObject onReceiverThread;
        onReceiverThread.moveToThread(&receiverThread);
        auto* receiver = new QObject;
        receiver->moveToThread(&receiverThread);
        QPromise<int> promise;
        promise.start();
        bool ran = false;
        auto chained = guardedThen(promise.future(), receiver, [&ran](int) { ran = true; });

        QSemaphore go;
        QSemaphore deleted;
        QMetaObject::invokeMethod(
            &onReceiverThread,
            [&go, &deleted, receiver] {
                go.acquire();
                delete receiver;
                deleted.release();
            },
            Qt::QueuedConnection);
        std::function<void()> deleteReceiver = [&go, &deleted] {
            go.release();
            deleted.acquire();
        };
        promise.addResult(1);
        pauseAtAllocation(allocation, &deleteReceiver);
        promise.finish();
        if (pauseAtAllocation(-1, nullptr)) // the hand-over was over before that allocation
            deleteReceiver();

        chained.waitForFinished(); // cancelled on the receiver's thread or on this one
        QVERIFY(chained.isCanceled());
        QVERIFY(!ran);
        receiverThread.quit();
        receiverThread.wait();
    }

    // Another thread attaches while a SharedPromise finishes, between Qt's two finishing steps: the finishing
    // thread stops at its first allocation in finish(), the call-out to a watcher posted once the future is
    // marked finished and before what is attached runs, and this thread attaches then. The receiver lives on a
    // third thread, so what runs here at once only posts and is quick. Finished without the finishing lock, the
    // continuation runs here, is kept all the same, and runs again on the finishing thread, where it crashes.
    void aContinuationAttachedWhileAPromiseFinishesRunsOnce() {
        QThread receiverThread;
        receiverThread.start();
        QObject receiver;
        receiver.moveToThread(&receiverThread);
        constexpr int rounds = 200;
        std::atomic<int> runs = 0;
        for (int round = 0; round < rounds; ++round) {
            SharedPromise<int> promise;
            promise.addResult(round);
            QFutureWatcher<int> watcher;
            watcher.setFuture(promise.future());
            QSemaphore attach;
            QSemaphore attaching;
            std::function<void()> pause = [&] {
                attach.release();
                attaching.acquire();
            };
            std::thread finisher([&] {
                pauseAtAllocation(1, &pause);
                promise.finish();
                if (pauseAtAllocation(-1, nullptr)) // finished without allocating: attached afterwards
                    pause();
            });
            attach.acquire();
            attaching.release();
            auto continued = guardedThen(promise.future(), &receiver, [&runs](int) { ++runs; });
            finisher.join();
            continued.waitForFinished(); // on the receiver's thread
        }
        QCOMPARE(runs.load(), rounds);
        receiverThread.quit();
        receiverThread.wait();
    }

    // Without a receiver the handler runs where the future finishes; a cancellation passes it by and reaches the
    // returned future, where Qt's own onFailed reads a result that a cancelled future does not have.
    void failureHandlerWithoutAReceiver_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("result");
        QTest::newRow("value") << "value" << 1;
        QTest::newRow("failure") << "failure" << 2;
        QTest::newRow("cancellation") << "cancellation" << 0;
    }
    void failureHandlerWithoutAReceiver() {
        QFETCH(QString, outcome);
        QFETCH(int, result);
        SerialExecutor executor(QStringLiteral("test"));
        QSemaphore attached;
        QPromise<int> cancelled;
        auto source = outcome == QLatin1String("cancellation") ? cancelled.future() : executor.run([&] {
            attached.acquire();
            if (outcome == QLatin1String("failure"))
                throw Failure(QStringLiteral("bad row"));
            return 1;
        });
        const QThread* handledOn = nullptr;
        auto handled = guardedOnFailed(source, [&](const Failure&) {
            handledOn = QThread::currentThread();
            return 2;
        });
        attached.release();
        if (outcome == QLatin1String("cancellation")) {
            cancelled.start();
            cancelled.future().cancel();
            cancelled.finish();
        }
        handled.waitForFinished();
        QCOMPARE(handled.isCanceled(), result == 0);
        if (result == 0)
            return;
        QCOMPARE(handled.result(), result);
        QCOMPARE(handledOn != nullptr, result == 2);
        QVERIFY(handledOn != QThread::currentThread());
    }

    void receiverGoneBeforeTheCall() {
        bool ran = false;
        auto dropped = guardedThen(QtFuture::makeReadyFuture(), nullptr, [&] { ran = true; });
        QVERIFY(dropped.isFinished());
        QVERIFY(dropped.isCanceled());
        QVERIFY(!ran);
    }
};

NERLO_TEST_MAIN(GuardedThenTest)
#include "tst_guardedthen.moc"
