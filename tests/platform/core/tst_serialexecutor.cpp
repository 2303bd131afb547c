#include "FutureTesting.h"
#include "TestMain.h"
#include "platform/core/Failure.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/SerialExecutor.h"

#include <QAbstractEventDispatcher>
#include <QMutex>
#include <QSemaphore>
#include <atomic>
#include <dlfcn.h>

using namespace Nerlo;

namespace {

// Holds the first wake the main thread sends a worker, once armed, until the worker has gone back to wait for
// events or has ended. Qt wakes a thread only after it has queued the event for it: a worker that ends on that
// event without waiting to be woken frees its GLib main context first, and the wake would then reach freed memory.
// The hold makes that order certain where it would otherwise be rare; a wake it finds after the worker's end is
// noted, not sent.
struct WakeHold {
    std::atomic<QThread*> worker = nullptr;
    std::atomic_bool armed = false;
    std::atomic_bool holding = false;
    std::atomic_bool workerIdle = false;
    std::atomic_bool wokeAnEndedWorker = false;
};
WakeHold wakeHold;

} // namespace

extern "C" void g_main_context_wakeup(void* context) {
    using Wakeup = void (*)(void*);
    static const auto wakeup = reinterpret_cast<Wakeup>(dlsym(RTLD_NEXT, "g_main_context_wakeup"));
    QThread* worker = wakeHold.worker.load();
    if (worker && QThread::currentThread() == QCoreApplication::instance()->thread() &&
        wakeHold.armed.exchange(false)) {
        wakeHold.workerIdle = false;
        wakeHold.holding = true;
        while (!wakeHold.workerIdle) {
            if (worker->wait(QDeadlineTimer(1))) {
                wakeHold.wokeAnEndedWorker = true;
                return;
            }
        }
    }
    wakeup(context);
}

class SerialExecutorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodiesRunInOrderOnOneWorkerThread() {
        SerialExecutor executor(QStringLiteral("test"));
        QList<int> order;
        QSet<QThread*> threads;
        QMutex mutex;
        QList<QFuture<int>> futures;
        for (int i = 0; i < 200; ++i) {
            futures.append(executor.run([&, i] {
                QMutexLocker locker(&mutex);
                order.append(i);
                threads.insert(QThread::currentThread());
                return i * 2;
            }));
        }
        for (int i = 0; i < futures.size(); ++i)
            QCOMPARE(Testing::await(futures[i]), i * 2);
        QList<int> expected(200);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(order, expected);
        QCOMPARE(threads.size(), 1);
        QVERIFY(!threads.contains(QThread::currentThread()));
    }

    void failuresReachTheCallerWithTheirCode() {
        enum class Code { one, two };
        SerialExecutor executor(QStringLiteral("test"));
        auto failing = executor.run([]() -> int { throw CodedFailure<Code>(Code::two, QStringLiteral("two")); });
        try {
            Testing::await(failing);
            QFAIL("no failure");
        } catch (const CodedFailure<Code>& failure) {
            QCOMPARE(failure.code(), Code::two);
            QCOMPARE(failure.text(), QStringLiteral("two"));
        }
        // A failure does not stop the queue.
        QCOMPARE(Testing::await(executor.run([] { return 7; })), 7);
    }

    void continuationRunsOnTheCallersThread() {
        SerialExecutor executor(QStringLiteral("test"));
        QObject context;
        QThread* continuedOn = nullptr;
        auto kept =
            guardedThen(executor.run([] { return 1; }), &context, [&](int) { continuedOn = QThread::currentThread(); });
        Testing::await(kept);
        QCOMPARE(continuedOn, QThread::currentThread());
    }

    // The end of an executor never wakes a worker that has already ended: the wake would reach a freed GLib
    // main context (a critical at Nerlo's quit).
    void destructionWakesNoWorkerThatHasEnded() {
        auto executor = std::make_unique<SerialExecutor>(QStringLiteral("test"));
        Testing::await(executor->run([] {
            wakeHold.worker = QThread::currentThread();
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                             [] { wakeHold.workerIdle = true; });
        }));
        // Busy when the end queues its first event, so that the worker takes it without being woken.
        executor->run([] {
            while (!wakeHold.holding) {
            }
        });
        wakeHold.armed = true;
        executor.reset();
        wakeHold.worker = nullptr;
        QVERIFY2(!wakeHold.wokeAnEndedWorker, "the executor's end woke its worker after the worker had ended");
    }

    void destructionRunsWhatWasQueued() {
        int counter = 0;
        {
            SerialExecutor executor(QStringLiteral("test"));
            for (int i = 0; i < 50; ++i)
                executor.run([&counter] { ++counter; });
        }
        QCOMPARE(counter, 50);
    }
};

NERLO_TEST_MAIN(SerialExecutorTest)
#include "tst_serialexecutor.moc"
