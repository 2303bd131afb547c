// Installs the SIGTERM watch (twice: the second does nothing), says "ready", and says "quitting" on
// its way out through the application's normal quit. With "--own-loop" it runs only a loop of its own, as a
// window shown with exec() before the application's loop does, whose action ends that loop: it says
// "closed" and ends with status 1.
#include "platform/core/TerminationSignal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

int main(int argc, char** argv) {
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
