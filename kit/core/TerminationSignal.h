#pragma once

namespace QuendrelKit {

// Turns SIGTERM into the application's orderly quit. The handler only writes a byte to a pipe; a socket
// notifier on the main thread reads it and queues QCoreApplication::quit(), so the normal shutdown runs
// from the event loop and never inside the handler.
namespace TerminationSignal {

// Once per process, after the application object exists; later calls do nothing. False when the pipe
// or the handler could not be set up.
bool install();

} // namespace TerminationSignal

} // namespace QuendrelKit
