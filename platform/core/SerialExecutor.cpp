#include "SerialExecutor.h"

#include "AlternateSignalStack.h"

#include <QMetaObject>
#include <QSemaphore>

namespace Nerlo {

namespace {

// The worker: its event loop on a signal stack of its own, so a stack overflow in a body is still reported.
class WorkerThread final : public QThread {
protected:
    void run() override {
        AlternateSignalStack signalStack;
        exec();
    }
};

} // namespace

SerialExecutor::SerialExecutor(const QString& name)
    : m_thread(std::make_unique<WorkerThread>()), m_context(new QObject) {
    m_thread->setObjectName(name);
    m_context->moveToThread(m_thread.get());
    m_thread->start();
}

SerialExecutor::~SerialExecutor() {
    // Every body handed in before this point runs first: the last one in the queue says it has been reached.
    // The worker is then told to quit from here, not from inside the queue. Qt wakes a thread only after it has
    // queued the event for it, outside the queue's lock: a worker that took a quit from its queue before the wake
    // reached it could end and free its GLib main context in between, and the wake then found it freed.
    // QThread::quit() wakes the worker under the lock with which the worker's end frees it.
    QSemaphore reached;
    post([&reached] { reached.release(); });
    reached.acquire();
    m_thread->quit();
    m_thread->wait();
    m_context.reset();
}

void SerialExecutor::post(std::function<void()> task) {
    QMetaObject::invokeMethod(m_context.get(), std::move(task), Qt::QueuedConnection);
}

} // namespace Nerlo
