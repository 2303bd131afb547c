#pragma once

#include <QSqlDatabase>

namespace Nerlo::StoreSchema {

// Brings a store of any earlier version up to the current tables and indexes, in one transaction.
// Throws StoreFailure; a store from a newer version of Nerlo is refused rather than changed.
void migrate(QSqlDatabase& database);

} // namespace Nerlo::StoreSchema
