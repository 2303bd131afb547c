/*
 * Converts a hydration log to and from JSON. toJson writes every field under its own name, with
 * times as text from IsoDate::toText, and adds deletedAt only for a soft-deleted log. fromJson
 * rejects an unrecognised source text, reads the day key through DayKey::requireKey and treats
 * deletedAt as optional.
 */
#include "HydrationLog.h"

#include "app/records/core/DayKey.h"
#include "platform/core/IsoDate.h"
#include "platform/core/JsonFields.h"

namespace Nerlo {

using namespace JsonFields;

QJsonObject HydrationLog::toJson() const {
    QJsonObject object{
        {QLatin1String("id"), uuidText(id)},
        {QLatin1String("timestamp"), IsoDate::toText(timestamp)},
        {QLatin1String("amountMl"), amountMl},
        {QLatin1String("adjustedMl"), adjustedMl},
        {QLatin1String("presetSnapshotIcon"), presetSnapshotIcon},
        {QLatin1String("presetSnapshotName"), presetSnapshotName},
        {QLatin1String("source"), toStoredText(source)},
        {QLatin1String("assignedDayKey"), assignedDayKey},
        {QLatin1String("createdAt"), IsoDate::toText(createdAt)},
        {QLatin1String("caffeineMg"), caffeineMg},
    };
    // A live log carries no deletedAt key at all, rather than a null.
    if (deletedAt)
        object.insert(QLatin1String("deletedAt"), IsoDate::toText(*deletedAt));
    return object;
}

HydrationLog HydrationLog::fromJson(const QJsonObject& object) {
    // The source is decoded before any other field, so an unrecognised source text fails with this
    // message.
    const auto source = fromStoredText<LogSource>(requireString(object, QLatin1String("source")));
    if (!source)
        throw DecodingFailure(QStringLiteral("key \"source\" names no log source"));
    // Fields are read in the order written; the first missing or mistyped key ends the decode with
    // its failure.
    return HydrationLog{
        .id = requireUuid(object, QLatin1String("id")),
        .timestamp = requireDate(object, QLatin1String("timestamp")),
        .amountMl = requireDouble(object, QLatin1String("amountMl")),
        .adjustedMl = requireDouble(object, QLatin1String("adjustedMl")),
        .presetSnapshotIcon = requireString(object, QLatin1String("presetSnapshotIcon")),
        .presetSnapshotName = requireString(object, QLatin1String("presetSnapshotName")),
        .source = *source,
        .assignedDayKey = DayKey::requireKey(object, QLatin1String("assignedDayKey")),
        .createdAt = requireDate(object, QLatin1String("createdAt")),
        .deletedAt = optionalDate(object, QLatin1String("deletedAt")),
        .caffeineMg = requireDouble(object, QLatin1String("caffeineMg")),
    };
}

} // namespace Nerlo
