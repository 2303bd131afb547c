/*
 * Turns localized widget strings into final text by replacing printf-style placeholders with
 * arguments already formatted as strings. widgetText looks the string up, with a count in its
 * second form, and passes it to fillWidgetPlaceholders. The goal-hits, streak and accessibility
 * helpers build their arguments as text, so every conversion becomes a plain insertion.
 * widgetAccessibilityLabel joins the summary with a pace clause when the reading reports one.
 */
#include "WidgetTexts.h"

#include "platform/core/LocalizedBundle.h"

namespace Nerlo {

QString fillWidgetPlaceholders(const QString& text, const QStringList& arguments) {
    QString result;
    result.reserve(text.size());
    qsizetype next = 0;
    qsizetype i = 0;
    // Length of the conversion starting at `at`, or 0; lld is tried before ld and d so the longest
    // match wins.
    const auto conversionAt = [&](qsizetype at) -> qsizetype {
        for (const QLatin1String conversion :
             {QLatin1String("@"), QLatin1String("lld"), QLatin1String("ld"), QLatin1String("d")}) {
            if (QStringView(text).mid(at).startsWith(conversion))
                return conversion.size();
        }
        return 0;
    };
    while (i < text.size()) {
        // A lone % at the very end is copied as is.
        if (text[i] != QLatin1Char('%') || i + 1 >= text.size()) {
            result += text[i++];
            continue;
        }
        if (text[i + 1] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            i += 2;
            continue;
        }
        qsizetype at = i + 1;
        qsizetype index = -1;
        qsizetype digits = at;
        while (digits < text.size() && text[digits].isDigit())
            ++digits;
        // The form %N$ selects argument N-1, so "%2$@" reads arguments[1]; digits without a
        // following $ leave `at` on a digit, which no conversion matches, so the % is copied
        // literally.
        if (digits > at && digits < text.size() && text[digits] == QLatin1Char('$')) {
            index = QStringView(text).mid(at, digits - at).toInt() - 1;
            at = digits + 1;
        }
        const qsizetype length = conversionAt(at);
        if (length == 0) {
            result += text[i++];
            continue;
        }
        // Only unnumbered placeholders advance the sequential counter; positional ones leave it
        // untouched.
        if (index < 0)
            index = next++;
        // A placeholder with no matching argument, or %0$ giving -1, is copied verbatim with its
        // position and conversion.
        if (index < 0 || index >= arguments.size()) {
            result += QStringView(text).mid(i, at + length - i);
        } else {
            result += arguments[index];
        }
        i = at + length;
    }
    return result;
}

QString widgetText(const char* key, const QStringList& arguments) {
    return fillWidgetPlaceholders(localizedString(QString::fromLatin1(key)), arguments);
}

QString widgetText(const char* key, qint64 count, const QStringList& arguments) {
    return fillWidgetPlaceholders(localizedString(QString::fromLatin1(key), count), arguments);
}

QString goalHitsText(int hits, int days) {
    // days is the count handed to the lookup, while both numbers fill the placeholders in order.
    return widgetText("widget.week.goal_hits %lld %lld", days, {QString::number(hits), QString::number(days)});
}

QString streakText(int days) {
    return widgetText("widget.week.streak %lld", days, {QString::number(days)});
}

QString accessibilitySummaryText(const QString& total, const QString& goal, int percent) {
    return widgetText("widget.accessibility.summary", percent, {total, goal, QString::number(percent)});
}

QString widgetAccessibilityLabel(const WidgetReading& reading) {
    QString label = accessibilitySummaryText(format(reading.unitSystem, reading.totalMl),
                                             format(reading.unitSystem, reading.goalMl), reading.summaryPercent());
    if (const auto pace = reading.paceDifference()) {
        const QString amount = format(reading.unitSystem, pace->amountMl);
        // The pace clause is appended after a comma, in the unit of the summary.
        label += QLatin1String(", ") + (pace->behind ? widgetText("widget.accessibility.pace.behind %@", {amount})
                                                     : widgetText("widget.accessibility.pace.ahead %@", {amount}));
    }
    return label;
}

} // namespace Nerlo
