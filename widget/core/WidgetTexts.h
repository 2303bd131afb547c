#pragma once

#include "WidgetReading.h"

#include <QStringList>

namespace Nerlo {

// Fills a looked-up text's placeholders ourselves, so a translation is never used as a printf format:
// "%@" and "%lld" take the next argument, "%1$@", "%2$lld", … a given one (a language may reorder them),
// "%%" is a percent sign; anything else stays as it is.
QString fillWidgetPlaceholders(const QString& text, const QStringList& arguments);

// The string table's text of `key` in the system language, its placeholders filled.
QString widgetText(const char* key, const QStringList& arguments = {});
// The same in the plural form the language takes for `count`, the number the text's words agree with.
QString widgetText(const char* key, qint64 count, const QStringList& arguments);

QString goalHitsText(int hits, int days);
// The week panel's foot: "3-day streak".
QString streakText(int days);
QString accessibilitySummaryText(const QString& total, const QString& goal, int percent);
// What a screen reader says for today's panel: the summary, and the pace when it is worth mentioning.
QString widgetAccessibilityLabel(const WidgetReading& reading);

} // namespace Nerlo
