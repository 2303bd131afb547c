#pragma once

#include <functional>

namespace Nerlo {

// Turns SIGTERM into the application's orderly quit. The handler only writes a byte to a pipe; a socket
// notifier on the main thread reads it and queues QCoreApplication::quit(), so the normal shutdown runs
// from the event loop and never inside the handler.
namespace TerminationSignal {

// Once per process, as early in main() as it can be: from here on SIGTERM no longer ends the process but is
// kept in the pipe until install() hands it on. A session manager may end a program it has just started (a
// logout right after login), and the default action would leave behind what an orderly quit puts right.
// Needs no application object; later calls do nothing. False when the pipe or the handler could not be set
// up.
bool hold();

// Once the application object exists: hold()s first where it was not called, then has every SIGTERM, the
// ones held since hold() among them, run on the main thread once its event loop turns. Later calls do
// nothing. False when the pipe or the handler could not be set up.
bool install();

// What a SIGTERM does from now on, on the main thread, in place of the orderly quit. A quit asks the
// application's own event loop to end, and does nothing before that loop runs: a start that ends in a
// window of its own (shown with exec()) sets an action that closes that window. An empty action brings the
// quit back.
void setAction(std::function<void()> action);

} // namespace TerminationSignal

} // namespace Nerlo
