#pragma once

#include "FutureTesting.h"
#include "app/records/store/PersistenceController.h"

#include <QCoreApplication>

namespace Nerlo::Testing {

// Lets every write already handed to the store finish and every continuation it posted to the main
// thread run: the store's worker runs one body at a time, so a body queued now runs after them.
inline void settle(PersistenceController& store) {
    await(store.performBackground([](StoreContext&) { return 0; }));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace Nerlo::Testing
