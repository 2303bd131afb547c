#pragma once

#include "Delays.h"

#include <QFuture>
#include <QPromise>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace QuendrelKit {

// One request shared by any number of callers, each waiting at most its own time-out. The first caller
// starts the request; later callers join it while it runs. A caller whose time-out comes first gets
// what `onTimeout` reads at that moment; the request runs on and answers the others. When the owner
// goes away, every caller still waiting gets `fallback`. Main thread only.
template <typename Status> class SharedTimedRequest {
public:
    using Reply = std::function<void(Status)>;
    // Starts the request; must call the reply once, when it is over.
    using Start = std::function<void(Reply)>;

    SharedTimedRequest(Nerlo::TimerFactory& timers, Status fallback) : m_delays(timers), m_fallback(fallback) {}
    ~SharedTimedRequest() {
        for (const auto& waiter : m_waiters)
            settle(*waiter, m_fallback);
    }
    SharedTimedRequest(const SharedTimedRequest&) = delete;
    SharedTimedRequest& operator=(const SharedTimedRequest&) = delete;

    bool isRunning() const { return m_running; }

    QFuture<Status> join(std::chrono::milliseconds timeout, const Start& start, const Start& onTimeout) {
        auto waiter = std::make_shared<Waiter>();
        waiter->promise.start();
        QFuture<Status> future = waiter->promise.future();
        m_waiters.push_back(waiter);
        if (!m_running) {
            m_running = true;
            start([this](Status status) { finishRequest(status); });
        }
        m_delays.schedule(timeout, [this, weak = std::weak_ptr<Waiter>(waiter), onTimeout] {
            const auto waiter = weak.lock();
            if (!waiter || waiter->settled || waiter->timedOut)
                return;
            waiter->timedOut = true;
            onTimeout([this, weak](Status status) {
                if (const auto waiter = weak.lock())
                    finish(waiter, status);
            });
        });
        return future;
    }

private:
    struct Waiter {
        QPromise<Status> promise;
        bool settled = false;
        bool timedOut = false;
    };

    void finishRequest(Status status) {
        m_running = false;
        const auto waiters = m_waiters;
        for (const auto& waiter : waiters) {
            if (!waiter->timedOut)
                finish(waiter, status);
        }
    }

    void finish(const std::shared_ptr<Waiter>& waiter, Status status) {
        settle(*waiter, status);
        std::erase(m_waiters, waiter);
    }

    static void settle(Waiter& waiter, Status status) {
        if (waiter.settled)
            return;
        waiter.settled = true;
        waiter.promise.addResult(status);
        waiter.promise.finish();
    }

    Delays m_delays;
    Status m_fallback;
    bool m_running = false;
    std::vector<std::shared_ptr<Waiter>> m_waiters;
};

} // namespace QuendrelKit
