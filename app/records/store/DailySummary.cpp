/*
 * Converts one sealed day's summary to and from a JSON object with one key per field: the id as
 * UUID text, the creation time in IsoDate's text form, and the amounts and flag as plain JSON
 * values.
 */
#include "DailySummary.h"

#include "app/records/core/DayKey.h"
#include "platform/core/IsoDate.h"
#include "platform/core/JsonFields.h"

namespace Nerlo {

using namespace JsonFields;

QJsonObject DailySummary::toJson() const {
    return QJsonObject{
        {QLatin1String("id"), uuidText(id)}, {QLatin1String("dayKey"), dayKey},
        {QLatin1String("totalMl"), totalMl}, {QLatin1String("goalMl"), goalMl},
        {QLatin1String("goalHit"), goalHit}, {QLatin1String("createdAt"), IsoDate::toText(createdAt)},
    };
}

// goalHit is read as stored. It is not recomputed from the two amounts with isGoalHit, so a file
// can carry a flag that disagrees with them.
DailySummary DailySummary::fromJson(const QJsonObject& object) {
    return DailySummary{
        .id = requireUuid(object, QLatin1String("id")),
        .dayKey = DayKey::requireKey(object, QLatin1String("dayKey")),
        .totalMl = requireDouble(object, QLatin1String("totalMl")),
        .goalMl = requireDouble(object, QLatin1String("goalMl")),
        .goalHit = requireBool(object, QLatin1String("goalHit")),
        .createdAt = requireDate(object, QLatin1String("createdAt")),
    };
}

} // namespace Nerlo
