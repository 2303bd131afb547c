#pragma once

#include "platform/core/SerialExecutor.h"

#include <functional>
#include <memory>

namespace QuendrelKit {

class OnlineNetwork;

// The kit's own thread: it owns the one network access manager and runs the keychain's jobs. Work on
// it is event-driven (a task starts an operation and returns; the operation's signals finish it), so
// one slow answer never holds up another. Created on first use; stopped when the application object
// is destroyed.
class KitThread {
public:
    static KitThread& shared();

    // Runs `task` on the kit's thread, after the tasks posted before it.
    void post(std::function<void()> task);
    bool isCurrent() const { return m_executor.isCurrent(); }
    // Lives on the kit's thread: a context for continuations and timers that must run there.
    QObject* context() const { return m_executor.context(); }

    // Only on the kit's thread. Made on the first call, from the online module; null when the module
    // cannot be opened.
    OnlineNetwork* network();

    KitThread(const KitThread&) = delete;
    KitThread& operator=(const KitThread&) = delete;

private:
    KitThread();
    ~KitThread();
    static void shutDown();

    // Declared first so it is destroyed last: by then the executor has run the task that destroyed it on
    // the kit's thread.
    std::unique_ptr<OnlineNetwork> m_network;
    Nerlo::SerialExecutor m_executor;
};

} // namespace QuendrelKit
