#include "SerialExecutor.h"

#include "AlternateSignalStack.h"

#include <QMetaObject>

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
    // Quitting from inside the queue lets every body handed in before this point run first.
    QThread* thread = m_thread.get();
    QMetaObject::invokeMethod(
        m_context.get(), [thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
    m_context.reset();
}

void SerialExecutor::post(std::function<void()> task) {
    QMetaObject::invokeMethod(m_context.get(), std::move(task), Qt::QueuedConnection);
}

} // namespace Nerlo
