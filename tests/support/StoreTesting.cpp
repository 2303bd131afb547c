/*
 * Reads the store's tables back as comparable text and seeds the store with a profile. storeDump
 * queries each table through the view context. storeDefaultProfile writes through a background
 * task and waits for it to finish.
 */
#include "StoreTesting.h"

#include "app/records/store/StoreRows.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Nerlo::Testing {

QStringList storeDump(PersistenceController& store) {
    QStringList rows;
    for (const char* table : {"CDHydrationLog", "CDDrinkPreset", "CDUserProfile", "CDDailySummary"}) {
        QSqlQuery query = store.viewContext().exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        while (query.next()) {
            QStringList fields{QLatin1String(table)};
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i)
                fields.append(record.fieldName(i) + QLatin1Char('=') + query.value(i).toString());
            rows.append(fields.join(QLatin1Char('|')));
        }
    }
    // Sorting makes the dump independent of the order in which the tables return their rows.
    rows.sort();
    return rows;
}

void storeDefaultProfile(PersistenceController& store) {
    UserProfile profile;
    profile.id = QUuid::createUuid();
    // The profile is copied into the task, and await blocks until the save is done.
    await(store.performBackground("Test", [profile](StoreContext& context) {
        CDUserProfile::apply(context, profile);
        context.save();
    }));
}

} // namespace Nerlo::Testing
