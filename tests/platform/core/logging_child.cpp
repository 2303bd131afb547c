// Writes one debug and one info line in a category of Nerlo's, one of the kit's and one the kit names at run
// time, each naming its category, as Nerlo and the widget would with the logging rules of their environment.
#include "kit/core/KitLogging.h"
#include "kit/core/NamedLogger.h"
#include "platform/core/Logging.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QuendrelKit::NamedLogger updater("studio.quendrel.Nerlo.Updater");
    qCDebug(Logger::lifecycle, "debug line of lifecycle");
    qCInfo(Logger::lifecycle, "info line of lifecycle");
    qCDebug(QuendrelKit::KitLogger::telemetry, "debug line of telemetry");
    qCInfo(QuendrelKit::KitLogger::telemetry, "info line of telemetry");
    qCDebug(updater.category, "debug line of the updater");
    qCInfo(updater.category, "info line of the updater");
    return 0;
}
