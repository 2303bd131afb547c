#pragma once

#include <QException>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace Nerlo {

// Continuations that must run on a receiver's thread, and never after the receiver is gone.
//
// Use these instead of `future.then(...)`, `future.onFailed(...)` and `future.onCanceled(...)`, with or without
// a context object. Qt 6.4's own context overloads assert that the context still exists when the future
// finishes (a Debug build aborts) and, with assertions off, leave the chained future unfinished for ever. Here a
// receiver that is gone simply drops the continuation, and the future they return ends cancelled, so whoever
// waits on it (an event loop, a chained continuation, a promise) is released instead of waiting for ever.
//
//     guardedThen(m_repository.load(), this, [this](const std::optional<UserProfile>& profile) { ... });
//     guardedOnFailed(guardedThen(store(), this, [] { ... }), this, [](const Failure& failure) { ... });
//
// The callable takes what Qt's `then` passes (the result, nothing for a void future, or the QFuture
// itself); a failure of `future` skips a callable that takes the result and reaches the returned future.
// When the receiver lives on the caller's thread (the main thread's services), continuations chained onto
// the returned future run there too, since that is where it finishes; only a cancellation for a receiver
// that is gone happens elsewhere. For a receiver on another thread, chain through guardedThen and
// guardedOnFailed again.
//
// Without a receiver, guardedThen(future, function) and guardedOnFailed(future, handler) run on whichever
// thread finishes `future` (at once, when it has finished): for a step that must not wait for another
// thread, such as a transform on the store's worker or the next step of a chain on the kit's thread.

// Qt 6.4 finishes a future in two steps, each under its own lock: it marks the future finished, then runs
// what is attached. A continuation attached from another thread between the two runs at once on the
// attaching thread, is kept all the same, and runs again on the finishing thread, where its state is gone
// and it crashes. A thread that finishes futures other threads continue (the serial executor, the kit's
// thread) finishes them holding this lock (SharedPromise does), and the guarded forms attach under it while
// the future is still unfinished, so an attachment never falls between the two steps. Nothing but the
// attachment of an unfinished future runs under it on the attaching side, so no continuation of ours ever
// waits for it.
inline std::recursive_mutex& finishingLock() {
    static std::recursive_mutex lock;
    return lock;
}

// A promise that one thread settles while other threads continue its future: the serial executor's bodies,
// the kit thread's transfers and jobs. Finishing it, and dropping it unfinished (which ends it cancelled),
// hold finishingLock(), since both run what is attached. Copies share the one promise, and the last copy to
// go drops it. Started when made.
template <typename T> class SharedPromise {
public:
    SharedPromise() : m_promise(new QPromise<T>, &drop) { m_promise->start(); }

    QFuture<T> future() const { return m_promise->future(); }

    template <typename Result>
    requires(!std::is_void_v<T>) void addResult(Result&& result) const {
        m_promise->addResult(std::forward<Result>(result));
    }
    void setException(const QException& exception) const { m_promise->setException(exception); }
    void setException(std::exception_ptr exception) const { m_promise->setException(std::move(exception)); }

    void finish() const {
        std::lock_guard lock(finishingLock());
        m_promise->finish();
    }

private:
    static void drop(QPromise<T>* promise) {
        if (promise->future().isFinished()) {
            delete promise;
            return;
        }
        std::lock_guard lock(finishingLock());
        delete promise;
    }

    std::shared_ptr<QPromise<T>> m_promise;
};

namespace GuardedThenDetail {

// Hands `source`'s outcome (its results, its failure or its cancellation) to `promise` and finishes it.
template <typename T> void forward(QFuture<T> source, QPromise<T>& promise) {
    try {
        source.waitForFinished(); // finished already: this only rethrows its failure
    } catch (...) {
        promise.setException(std::current_exception());
        promise.finish();
        return;
    }
    if (source.isCanceled()) {
        promise.future().cancel();
    } else if constexpr (!std::is_void_v<T>) {
        if constexpr (std::is_copy_constructible_v<T>) {
            for (int i = 0; i < source.resultCount(); ++i)
                promise.addResult(source.resultAt(i));
        } else if (source.resultCount() > 0) {
            promise.addResult(source.takeResult());
        }
    }
    promise.finish();
}

// Carries a call onto a receiver's thread through a signal connection: called at once when the receiver lives
// on the emitting thread, posted otherwise. Qt posts while holding the receiver's connection lock, the lock
// the receiver's destructor takes to cut its connections, so a post either reaches a receiver that still
// lives or finds the connection gone; a call posted to a receiver that is deleted before it runs is
// discarded with the receiver's posted events. Checking a QPointer on the finishing thread and then posting
// would read the receiver after its own thread had freed it between the two steps.
class Relay : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void fire();
};

// The promise of the hop onto the receiver's thread, and the outcome it is to take. Whoever lets go of it
// last without having settled it (the source was dropped unfinished, or the receiver went away before the
// call ran) ends it cancelled, so nothing waits for ever.
template <typename T> class HopState {
public:
    explicit HopState(QPromise<T> promise) : m_promise(std::move(promise)) {}
    HopState(const HopState&) = delete;
    HopState& operator=(const HopState&) = delete;
    ~HopState() {
        if (!m_settled)
            cancel();
    }

    // On the finishing thread, before the call is posted.
    void setSource(QFuture<T> source) { m_source = std::move(source); }

    // On the receiver's thread, while the receiver lives.
    void settle() {
        m_settled = true;
        if (m_source)
            forward(*m_source, m_promise);
        else
            cancel();
    }

private:
    void cancel() {
        m_promise.future().cancel();
        m_promise.finish();
    }

    QPromise<T> m_promise;
    std::optional<QFuture<T>> m_source;
    bool m_settled = false;
};

// The continuation attached to the source: hands its outcome to the receiver's thread. Dropped without
// having run, it still posts, and the receiver's thread cancels, like every other outcome while the
// receiver lives.
template <typename T> class Hop {
public:
    Hop(QPromise<T> promise, QObject* receiver) : m_state(std::make_shared<HopState<T>>(std::move(promise))) {
        if (!receiver)
            return;
        m_relay = std::make_unique<Relay>();
        QObject::connect(m_relay.get(), &Relay::fire, receiver, [state = m_state] { state->settle(); });
    }
    Hop(Hop&&) noexcept = default;
    Hop& operator=(Hop&&) = delete;
    ~Hop() { post(); }

    // Runs on whatever thread finished the source.
    void deliver(QFuture<T> source) {
        m_state->setSource(std::move(source));
        post();
    }

private:
    // Posts at most once. Without a receiver (or with one that is gone) nothing is posted, and the last
    // holder of the state, this hop or the cut connection, cancels it.
    void post() {
        if (!m_relay)
            return;
        Q_EMIT m_relay->fire();
        m_relay.reset();
    }

    std::shared_ptr<HopState<T>> m_state;
    std::unique_ptr<Relay> m_relay;
};

// Runs `attach(future)`, which attaches a continuation to `future`: under finishingLock() while the future is
// unfinished, so the attachment never falls between Qt's two finishing steps (see there); outside it once the
// future has finished, and (for a finisher that holds the lock) done running what was attached, so what is
// attached now runs here at once without holding the lock.
template <typename T, typename Attach> auto attachUnderLock(QFuture<T> future, Attach&& attach) {
    {
        std::lock_guard lock(finishingLock());
        if (!future.isFinished())
            return attach(std::move(future));
    }
    return attach(std::move(future));
}

// Attaches `attach`'s continuation to a future that takes `future`'s outcome (result, failure or
// cancellation) on `receiver`'s thread, or ends cancelled when the receiver is gone (or null) by the time
// `future` finishes. The continuation is attached before the hop can finish: attached afterwards, it would
// run at once on the attaching thread whenever the receiver lives on another thread and was quicker.
template <typename T, typename Attach> auto hop(QFuture<T> future, QObject* receiver, Attach attach) {
    QPromise<T> promise;
    auto attached = attach(promise.future());
    promise.start();
    auto deliver = [hop = Hop<T>(std::move(promise), receiver)](QFuture<T> source) mutable { hop.deliver(source); };
    attachUnderLock(std::move(future),
                    [&](QFuture<T> source) { source.then(QtFuture::Launch::Sync, std::move(deliver)); });
    return attached;
}

// `future.onFailed(handler)` run where `delivered` finishes. Not called for a cancellation: the promise,
// dropped unfinished, then ends cancelled.
template <typename T, typename Function> QFuture<T> handleFailure(QFuture<T> delivered, Function&& handler) {
    QPromise<T> promise;
    QFuture<T> handled = promise.future();
    promise.start();
    delivered.then(QtFuture::Launch::Sync, [promise = std::move(promise),
                                            handler = std::forward<Function>(handler)](QFuture<T> outcome) mutable {
        try {
            outcome.waitForFinished();
        } catch (...) {
            forward(outcome.onFailed(std::move(handler)), promise);
            return;
        }
        forward(outcome, promise);
    });
    return handled;
}

} // namespace GuardedThenDetail

// `future.then(receiver, function)`, minus the assertion: dropped, and cancelled, when the receiver is gone.
template <typename T, typename Function> auto guardedThen(QFuture<T> future, QObject* receiver, Function&& function) {
    return GuardedThenDetail::hop(std::move(future), receiver, [&](QFuture<T> delivered) {
        return delivered.then(std::forward<Function>(function));
    });
}

// `future.onFailed(receiver, handler)`, minus the assertion: dropped, and cancelled, when the receiver is gone.
// A cancellation passes the handler by and reaches the returned future: Qt 6.4's own onFailed takes one for a
// success, going on as if nothing happened and, for a future with a result type, reading a result that is
// not there.
template <typename T, typename Function>
QFuture<T> guardedOnFailed(QFuture<T> future, QObject* receiver, Function&& handler) {
    return GuardedThenDetail::hop(std::move(future), receiver, [&](QFuture<T> delivered) {
        return GuardedThenDetail::handleFailure(std::move(delivered), std::forward<Function>(handler));
    });
}

// `future.then(function)`, attached so that a finisher holding finishingLock() runs it once: on the thread that
// finishes `future`, or here at once when it has finished.
template <typename T, typename Function> auto guardedThen(QFuture<T> future, Function&& function) {
    return GuardedThenDetail::attachUnderLock(std::move(future), [&](QFuture<T> source) {
        return source.then(QtFuture::Launch::Sync, std::forward<Function>(function));
    });
}

// `future.onFailed(handler)`, attached as guardedThen(future, function) attaches; a cancellation passes the
// handler by and reaches the returned future, as with a receiver.
template <typename T, typename Function> QFuture<T> guardedOnFailed(QFuture<T> future, Function&& handler) {
    return GuardedThenDetail::attachUnderLock(std::move(future), [&](QFuture<T> source) {
        return GuardedThenDetail::handleFailure(std::move(source), std::forward<Function>(handler));
    });
}

} // namespace Nerlo
