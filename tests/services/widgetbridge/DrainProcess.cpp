// Drains the parked drinks of the shared container into the store at the path given as the only
// argument, printing a line for each drink stored, and exits once the drain has run. The tests kill it at
// random moments and then check that no drink was lost or stored twice.
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/services/widgetbridge/PendingLogDrainService.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Nerlo;

namespace {

void report(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("Logged "))) {
        std::fputs("stored\n", stdout);
        std::fflush(stdout);
    } else if (message.startsWith(QLatin1String("Could not"))) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    qInstallMessageHandler(report);
    PersistenceController store(QString::fromLocal8Bit(argv[1]));
    HydrationLogRepository logs(store);
    DrinkPresetRepository presets(store);
    PendingLogDrainService drain(logs, presets);
    QObject::connect(&drain, &PendingLogDrainService::idle, &app, &QCoreApplication::quit);
    drain.scheduleDrain(0);
    return app.exec();
}
