#pragma once

#include "GuardedThen.h"

#include <QFuture>
#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace Nerlo {

// Runs bodies one after another, in the order they were handed in, on one worker thread that it owns.
// Each body's result or exception comes back through a QFuture; callers continue it on their own
// thread with guardedThen (platform/core/GuardedThen.h), so nothing ever blocks on the worker.
class SerialExecutor {
public:
    explicit SerialExecutor(const QString& name);
    // Runs what is already queued, then stops the worker.
    ~SerialExecutor();

    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    template <typename Body> auto run(Body body) -> QFuture<std::invoke_result_t<Body>> {
        using Result = std::invoke_result_t<Body>;
        // Other threads continue these futures: see finishingLock().
        SharedPromise<Result> promise;
        post([promise, body = std::move(body)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    body();
                } else {
                    promise.addResult(body());
                }
            } catch (...) {
                promise.setException(std::current_exception());
            }
            promise.finish();
        });
        return promise.future();
    }

    // True on the worker thread: lets thread-affine resources assert where they are used.
    bool isCurrent() const { return QThread::currentThread() == m_thread.get(); }

    // An object living on the worker, for continuations that must run there (`guardedThen(future, context(),
    // ...)`). It goes away with the executor, and guardedThen drops a continuation whose receiver is gone, so
    // a callback that arrives after the owner was destroyed never runs.
    QObject* context() const { return m_context.get(); }

private:
    void post(std::function<void()> task);

    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context;
};

} // namespace Nerlo
