#pragma once

#include "StoreConnection.h"

#include <QSqlDatabase>

namespace Nerlo::StoreSchema {

// The store was written by a newer Nerlo, whose tables this one cannot know.
class NewerVersionFailure : public StoreFailure {
public:
    using StoreFailure::StoreFailure;
    void raise() const override { throw *this; }
    NewerVersionFailure* clone() const override { return new NewerVersionFailure(*this); }
};

// Brings a store of any earlier version up to the current tables and indexes, in one transaction.
// Throws StoreFailure; a store from a newer version of Nerlo is refused rather than changed, with a
// NewerVersionFailure.
void migrate(QSqlDatabase& database);

} // namespace Nerlo::StoreSchema
