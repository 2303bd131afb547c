// Installs the SIGTERM watch (twice: the second does nothing), says "ready", and says "quitting" on
// its way out through the application's normal quit.
#include "kit/core/TerminationSignal.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!QuendrelKit::TerminationSignal::install() || !QuendrelKit::TerminationSignal::install())
        return 2;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        std::puts("quitting");
        std::fflush(stdout);
    });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
