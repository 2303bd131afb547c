#include "TerminationSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Nerlo::TerminationSignal {

namespace {

int pipeEnds[2] = {-1, -1};
bool held = false;
QSocketNotifier* notifier = nullptr;
// What a SIGTERM does in place of the quit, when set. Main thread only.
std::function<void()> terminationAction;

void quitApplication() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void onTerminate(int) {
    const int saved = errno;
    const char byte = 1;
    // Async-signal-safe; a full pipe already holds a pending quit.
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

bool hold() {
    if (held)
        return true;
    if (pipeEnds[1] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    held = ::sigaction(SIGTERM, &action, nullptr) == 0;
    return held;
}

bool install() {
    if (notifier)
        return true;
    if (!QCoreApplication::instance() || !hold())
        return false;
    // A byte written before this point is still in the pipe: the notifier reports it at the loop's first turn.
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[64];
        while (::read(pipeEnds[0], buffer, sizeof buffer) > 0) {
        }
        if (terminationAction)
            terminationAction();
        else
            quitApplication();
    });
    return true;
}

void setAction(std::function<void()> action) {
    terminationAction = std::move(action);
}

} // namespace Nerlo::TerminationSignal
