// Opens the store at the path given as the only argument, as the application does at start; used by the
// tests to watch a store that cannot be opened: the failure comes back to the caller (exit status 3),
// nothing aborts.
#include "app/records/store/PersistenceController.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    try {
        Nerlo::PersistenceController store(QString::fromLocal8Bit(argv[1]));
    } catch (const Nerlo::StoreOpenFailure& failure) {
        return failure.path() == QString::fromLocal8Bit(argv[1]) ? 3 : 4;
    }
    return 0;
}
