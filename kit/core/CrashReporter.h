#pragma once

#include "AppConfig.h"
#include "CrashUploader.h"

#include <QFuture>
#include <array>
#include <memory>

namespace QuendrelKit {

// Writes one crash report when Nerlo dies from an uncaught C++ exception or a fatal signal; the next
// start posts it (CrashUploader).
//
// The signal handler runs with the process in an unknown state, so it only writes what was prepared
// before: `setCurrent` stores the identity and the install identifier, CrashContext::prime the start
// context, and the handler fills fixed buffers with async-signal-safe calls alone. One thread writes at
// a time; a thread that crashes while another writes waits for that report to end the process.
class CrashReporter {
public:
    // In the order they are installed.
    static constexpr std::array<int, 6> fatalSignals{6 /*SIGABRT*/, 4 /*SIGILL*/, 11 /*SIGSEGV*/,
                                                     8 /*SIGFPE*/,  7 /*SIGBUS*/, 13 /*SIGPIPE*/};

    CrashReporter(AppConfig config, std::shared_ptr<CrashUploader> uploader);

    const AppConfig& config() const { return m_config; }
    CrashUploader& uploader() const { return *m_uploader; }

    // Makes `reporter` the one the handlers write through and prepares what they write: the identity,
    // the system's version and the install identifier (read here, once, never inside a handler; "unknown"
    // when the configuration has no server to send reports to).
    static void setCurrent(std::shared_ptr<CrashReporter> reporter);
    static CrashReporter* current();

    // The terminate handler, then the signal handlers on an alternate stack, in `fatalSignals` order.
    // SIGPIPE's handler lasts until the first socket write: Qt then ignores SIGPIPE for the process,
    // so a peer that closes a connection does not end Nerlo.
    static void installHandlers();

    // Reports the active exception ("<type>: <what()>"), then ends the process by SIGABRT without a
    // second report. With no active exception it aborts and the SIGABRT handler reports.
    [[noreturn]] static void handleException();
    // Reports the signal, restores its default action and raises it again.
    static void handleSignal(int signal);

    // Posts the reports queued by earlier runs.
    QFuture<void> flushPending() const { return m_uploader->flush(); }

private:
    AppConfig m_config;
    std::shared_ptr<CrashUploader> m_uploader;
};

} // namespace QuendrelKit
