#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

namespace Nerlo::Testing {

// Runs the event loop until the future finishes (so continuations on the main thread run too), then
// returns its result or rethrows its exception.
template <typename T> T await(QFuture<T> future) {
    if (!future.isFinished()) {
        QFutureWatcher<T> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec();
    }
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

} // namespace Nerlo::Testing
