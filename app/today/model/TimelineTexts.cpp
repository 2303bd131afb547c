/*
 * Builds the localized texts for one timeline entry and for the caffeine chip, from a hydration
 * log or a caffeine total and limit. Names and format strings come from the localized bundle. The
 * amounts go through the unit-aware `format`. The accessibility text is put together from the same
 * pieces the entry shows, so spoken and shown wording match. The chip's texts all share one
 * rounding of the total.
 */
#include "TimelineTexts.h"

#include "app/interface/formatting/LocalizedFormat.h"
#include "app/records/store/DrinkChoice.h"
#include "platform/core/LocalizedBundle.h"

#include <cmath>
#include <limits>

namespace Nerlo {

namespace TimelineTexts {

QString icon(const HydrationLog& log) {
    const QString trimmed = log.presetSnapshotIcon.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("\U0001F4A7") : trimmed;
}

QString displayName(const HydrationLog& log) {
    const QString name = localizedDrinkName(log.presetSnapshotName).trimmed();
    return name.isEmpty() ? localizedString(QStringLiteral("timeline.entry.custom_name")) : name;
}

QString amountText(const HydrationLog& log, UnitSystem unit) {
    return format(unit, log.amountMl);
}

std::optional<QString> countedHint(const HydrationLog& log, UnitSystem unit) {
    // The test is written as a negated "greater than", so a NaN difference compares false and
    // gives no hint. An adjusted 250.4 against 250 also gives none, while 251 does.
    if (!(std::abs(log.adjustedMl - log.amountMl) > 0.5))
        return std::nullopt;
    return localizedFormat(QStringLiteral("timeline.entry.counted_hint"), {format(unit, log.adjustedMl)});
}

QString accessibilityText(const HydrationLog& log, UnitSystem unit, const QString& timeText) {
    QString text = timeText + QLatin1String(", ") + displayName(log) + QLatin1String(", ") + amountText(log, unit);
    if (const auto hint = countedHint(log, unit))
        text += QLatin1String(", ") + *hint;
    return text;
}

// The plural count is `last - first + 1`, worked in qint64 so extreme ints cannot overflow. With
// first 3 and last 4 it is 2; with first equal to last it is 1.
QString shownEntriesText(int first, int last, int count) {
    // The words agree with the entries in view: "Entry 3 of 14" when one is.
    return localizedFormat(QStringLiteral("timeline.list.a11y %lld %lld %lld"), qint64(last) - first + 1,
                           {QString::number(first), QString::number(last), QString::number(count)});
}

QString entryPositionText(int position, int count) {
    return localizedFormat(QStringLiteral("timeline.entry.position %lld %lld"),
                           {QString::number(position), QString::number(count)});
}

} // namespace TimelineTexts

qint64 CaffeineChipTexts::roundedTotal() const {
    // NaN and the infinities would make the clamp and the cast meaningless, so they read as 0 mg.
    if (!std::isfinite(totalMg))
        return 0;
    // Beyond what a qint64 holds the chip shows the largest value it can.
    constexpr double largest = 9.2e18;
    // 9.2e18 lies just under qint64's maximum, so the rounded double always converts. For example,
    // 149.5 rounds to 150 and -0.5 rounds to -1.
    return qint64(std::round(std::clamp(totalMg, -largest, largest)));
}

QString CaffeineChipTexts::text() const {
    return QStringLiteral("\u2615 ") + QString::number(roundedTotal()) + QLatin1String(" mg");
}

bool CaffeineChipTexts::isOver() const {
    // The raw total is compared, not the rounded one. With a limit of 400, a total of 400.4 counts
    // as over even though the chip reads 400.
    return double(limitMg) < totalMg;
}

QString CaffeineChipTexts::accessibilityLabel() const {
    // The rounded total serves as the plural count and also fills the first placeholder, so the
    // grammar agrees with the number spoken.
    return localizedFormat(QStringLiteral("popover.caffeine.a11y %lld %lld"), roundedTotal(),
                           {QString::number(roundedTotal()), QString::number(limitMg)});
}

QString CaffeineChipTexts::help() const {
    return localizedFormat(QStringLiteral("popover.caffeine.help %lld"), limitMg, {QString::number(limitMg)});
}

} // namespace Nerlo
