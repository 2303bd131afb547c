#include "IsoDate.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace Nerlo::IsoDate {

QString toText(const QDateTime& instant) {
    const QDateTime utc = instant.toUTC();
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

std::optional<QDateTime> fromText(QStringView text) {
    // Anchored on the whole text: "$" alone would also match before a final newline. ASCII digits only,
    // where "\d" would take any script's.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(?:(Z)|([+-])([0-9]{2}):([0-9]{2})))")));
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (match.capturedView(7).isEmpty()) {
        const int hours = number(9);
        const int minutes = number(10);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (match.capturedView(8) == u"-" ? -1 : 1);
    }
    const QDateTime instant = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toUTC();
    // An offset can carry the instant out of the years toText writes in four digits; such a date could
    // not be read back once written.
    if (instant.date().year() < 1 || instant.date().year() > 9999)
        return std::nullopt;
    return instant;
}

} // namespace Nerlo::IsoDate
