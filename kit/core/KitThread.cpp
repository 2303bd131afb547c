#include "KitThread.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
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
    post([this] {
        delete m_network;
        m_network = nullptr;
    });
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

QNetworkAccessManager& KitThread::network() {
    Q_ASSERT(isCurrent());
    if (!m_network) {
        m_network = new QNetworkAccessManager;
        // Stated here rather than left to the default: a redirect never goes from https to http.
        m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *m_network;
}

} // namespace QuendrelKit
