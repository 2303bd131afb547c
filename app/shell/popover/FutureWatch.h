#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

namespace Nerlo {

// Calls `done` with the finished future, on the context's thread and always from the event loop (also
// for a future that has finished already), as long as the context exists. The handler reads the result
// or catches the failure itself. Qt 6.4's continuations with a context can run at once on the calling
// thread when the future is already finished, or not at all; a watcher has neither fault.
template <typename T, typename Done> void whenFinished(QFuture<T> future, QObject* context, Done done) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done]() mutable {
        watcher->deleteLater();
        done(watcher->future());
    });
    watcher->setFuture(future);
}

} // namespace Nerlo
