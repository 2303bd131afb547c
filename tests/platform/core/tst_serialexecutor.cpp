#include "FutureTesting.h"
#include "TestMain.h"
#include "platform/core/Failure.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/SerialExecutor.h"

#include <QMutex>
#include <QSemaphore>

using namespace Nerlo;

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
