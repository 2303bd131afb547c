// Installs the SIGTERM watch (twice: the second does nothing), says "ready", and says "quitting" on
// its way out through the application's normal quit. With "--own-loop" it runs only a loop of its own, as a
// window shown with exec() before the application's loop does, whose action ends that loop: it says
// "closed" and ends with status 1. With "--early" it holds SIGTERM before the application object exists and
// is sent one at once, as a session manager may send it to a program it has only just started.
#include "platform/core/TerminationSignal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--early") == 0) {
        if (!Nerlo::TerminationSignal::hold() || ::raise(SIGTERM) != 0)
            return 2;
    }
    QCoreApplication app(argc, argv);
    if (!Nerlo::TerminationSignal::install() || !Nerlo::TerminationSignal::install())
        return 2;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        std::puts("quitting");
        std::fflush(stdout);
    });
    if (app.arguments().contains(QStringLiteral("--own-loop"))) {
        QEventLoop loop;
        Nerlo::TerminationSignal::setAction([&loop] { loop.exit(1); });
        std::puts("ready");
        std::fflush(stdout);
        const int status = loop.exec();
        std::puts("closed");
        return status;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
