// Opens the store at the path given as the only argument, as the application does at start; used by the
// tests to watch a store that cannot be opened stop the process.
#include "app/records/PersistenceController.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    Nerlo::PersistenceController store(QString::fromLocal8Bit(argv[1]));
    return 0;
}
