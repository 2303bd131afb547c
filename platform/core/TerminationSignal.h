#pragma once

#include <functional>

namespace Nerlo {

// Turns SIGTERM into the application's orderly quit. The handler only writes a byte to a pipe; a socket
// notifier on the main thread reads it and queues QCoreApplication::quit(), so the normal shutdown runs
// from the event loop and never inside the handler.
namespace TerminationSignal {

// Once per process, after the application object exists; later calls do nothing. False when the pipe
// or the handler could not be set up.
bool install();

// What a SIGTERM does from now on, on the main thread, in place of the orderly quit. A quit asks the
// application's own event loop to end, and does nothing before that loop runs: a start that ends in a
// window of its own (shown with exec()) sets an action that closes that window. An empty action brings the
// quit back.
void setAction(std::function<void()> action);

} // namespace TerminationSignal

} // namespace Nerlo
