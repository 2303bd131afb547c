#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <optional>
#include <utility>

namespace QuendrelKit {

// Runs `handler(future)` on `context`'s thread once `future` has finished, and never once `context` is
// gone: the watcher is `context`'s child and dies with it. Used instead of `QFuture::then(context, ...)`,
// which in Qt 6.4 asserts when the context is destroyed before the future finishes.
template <typename T, typename Handler> void whenFinished(const QFuture<T>& future, QObject* context, Handler handler) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, handler = std::move(handler)]() mutable {
                         watcher->deleteLater();
                         handler(watcher->future());
                     });
    watcher->setFuture(future);
}

// The future's value, or nothing when it was cancelled, failed or holds none.
template <typename T> std::optional<T> resultOf(QFuture<T> future) {
    try {
        if (future.isCanceled() || future.resultCount() < 1)
            return std::nullopt;
        return future.result();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace QuendrelKit
