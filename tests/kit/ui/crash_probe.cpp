// A child process for the crash tests: it starts the kit's crash capture and then dies in the way its
// first argument names. The second argument, when given, is the server it reports to.
#include "kit/core/CrashContext.h"
#include "kit/core/CrashReporter.h"
#include "kit/core/KitThread.h"
#include "kit/core/ReviewPrompt.h"
#include "kit/core/Telemetry.h"
#include "kit/ui/Quendrel.h"
#include "platform/core/Clock.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/SerialExecutor.h"
#include "tests/kit/KitTestConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <latch>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

volatile int sink = 0;

#pragma GCC diagnostic ignored "-Winfinite-recursion"
// Recurses until the stack runs out; the volatile frame keeps the compiler from making it a loop.
int overflowStack(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return overflowStack(depth + 1) + frame[0];
}

void busError() {
    char path[] = "/tmp/nerlo-crash-probe-XXXXXX";
    const int fd = mkstemp(path);
    unlink(path);
    auto* mapped = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    sink = mapped[0]; // the file is empty: no page backs this
}

void brokenPipe() {
    int ends[2];
    if (pipe(ends) != 0)
        return;
    close(ends[0]);
    const char byte = 'x';
    sink = static_cast<int>(write(ends[1], &byte, 1));
}

// Two threads take SIGSEGV at the same moment.
void twoThreads() {
    std::latch start(2);
    std::thread other([&start] {
        start.arrive_and_wait();
        raise(SIGSEGV);
    });
    start.arrive_and_wait();
    raise(SIGSEGV);
    other.join();
}

// Overflows the stack of a thread Nerlo starts: the kit's own, or a serial executor like the store's worker.
void overflowOnAnotherThread(bool kitThread) {
    const auto overflow = [] { sink = overflowStack(0); };
    if (kitThread) {
        QuendrelKit::KitThread::shared().post(overflow);
        for (;;)
            pause();
    }
    Nerlo::SerialExecutor store(QStringLiteral("Nerlo store"));
    store.run(overflow).waitForFinished();
}

// Writes to a connection whose peer has closed, through Qt, until the write fails.
int writeToClosedPeer() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!client.waitForConnected(5000) || !server.waitForNewConnection(5000))
        return 3;
    delete server.nextPendingConnection();
    for (int i = 0; i < 50 && client.state() == QAbstractSocket::ConnectedState; ++i) {
        client.write(QByteArray(64 * 1024, 'x'));
        client.waitForBytesWritten(200);
    }
    std::puts("alive");
    return 0;
}

// Sends a review, as the review window does, to a server that takes the request and never answers, then ends as
// the application does: the kit's thread stops, and its network with it, while the review is in flight. The
// server, and the prompt as the bootstrap's, live to the end of the process.
int reviewInFlightAtExit() {
    QuendrelKit::Quendrel::bootstrap(Nerlo::Testing::kitTestConfig(QUrl()), QuendrelKit::Quendrel::BootstrapOptions());
    auto* silent = new QTcpServer;
    if (!silent->listen(QHostAddress::LocalHost, 0))
        return 3;
    auto* prompt = new QuendrelKit::ReviewPrompt(
        QStringLiteral("nerlo"), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent->serverPort())),
        QuendrelKit::HTTPClient(QStringLiteral("Nerlo/1.4.2 (build 87; QuendrelKit)")),
        Nerlo::JsonSettings::openUserDefaults(), QTimeZone::utc(), Nerlo::SystemClock::shared(),
        [] { return QuendrelKit::RemoteConfigReviewPrompt(); }, [] { return QStringLiteral("install-1"); },
        QuendrelKit::Telemetry::shared());
    prompt->submit(5, QStringLiteral("Good"), std::nullopt, QStringLiteral("en"));
    if (!silent->waitForNewConnection(10000))
        return 4;
    QTcpSocket* connection = silent->nextPendingConnection();
    if (!connection->waitForReadyRead(10000) || !connection->peek(64).startsWith("POST /api/reviews/app "))
        return 5;
    std::puts("sent");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // No core files: the tests crash on purpose, many times.
    prctl(PR_SET_DUMPABLE, 0);
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "";
    const QUrl server = argc > 2 ? QUrl(QString::fromUtf8(argv[2])) : QUrl();

    if (mode == "no-reporter") {
        QuendrelKit::CrashContext::prime();
        QuendrelKit::CrashReporter::installHandlers();
        raise(SIGSEGV);
        return 1;
    }
    if (mode == "review-at-exit")
        return reviewInFlightAtExit();
    QuendrelKit::Quendrel::bootstrap(Nerlo::Testing::kitTestConfig(server), QuendrelKit::Quendrel::BootstrapOptions());

    if (mode == "segv-raise")
        raise(SIGSEGV);
    else if (mode == "segv-null")
        *static_cast<volatile int*>(nullptr) = 1;
    else if (mode == "stack-overflow")
        sink = overflowStack(0);
    else if (mode == "abort")
        std::abort();
    else if (mode == "ill")
        __builtin_trap();
    else if (mode == "fpe") {
        // Both volatile: with a constant numerator the compiler divides without the instruction that traps.
        volatile int zero = 0;
        volatile int dividend = 7;
        sink = dividend / zero;
    } else if (mode == "bus")
        busError();
    else if (mode == "pipe")
        brokenPipe();
    else if (mode == "kit-thread-stack-overflow")
        overflowOnAnotherThread(true);
    else if (mode == "store-stack-overflow")
        overflowOnAnotherThread(false);
    else if (mode == "exception")
        throw std::runtime_error("boom");
    else if (mode == "exception-with-paths")
        throw std::runtime_error(
            ("cannot open " + QDir::homePath() + "/.local/share/Nerlo/Nerlo.sqlite: disk full; also /var/tmp/x/y.log")
                .toStdString());
    else if (mode == "int-exception")
        throw 42;
    else if (mode == "terminate")
        std::terminate();
    else if (mode == "two-threads")
        twoThreads();
    else if (mode == "closed-peer")
        return writeToClosedPeer();
    return 2;
}
