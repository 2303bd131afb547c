#include "KitThread.h"

#include "OnlineModule.h"

#include <QCoreApplication>
#include <mutex>

namespace QuendrelKit {

namespace {

KitThread* instance = nullptr;
std::mutex instanceMutex;

} // namespace

KitThread::KitThread() : m_executor(QStringLiteral("quendrelkit")) {}

KitThread::~KitThread() {
    // The manager belongs to the thread: it is destroyed there, before the executor stops the thread.
    // Destroying it aborts what is still in flight, which settles those futures as failures.
    post([this] { m_network.reset(); });
}

KitThread& KitThread::shared() {
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = new KitThread;
        qAddPostRoutine(&KitThread::shutDown);
    }
    return *instance;
}

void KitThread::shutDown() {
    KitThread* stopping = nullptr;
    {
        std::lock_guard lock(instanceMutex);
        std::swap(stopping, instance);
    }
    delete stopping;
}

void KitThread::post(std::function<void()> task) {
    m_executor.run(std::move(task));
}

OnlineNetwork* KitThread::network() {
    Q_ASSERT(isCurrent());
    if (!m_network) {
        if (OnlineServices* online = OnlineModule::services())
            m_network = online->makeNetwork();
    }
    return m_network.get();
}

} // namespace QuendrelKit
