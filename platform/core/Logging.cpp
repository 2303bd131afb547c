#include "Logging.h"

namespace Logger {
// Debug lines are off unless asked for: a category's own lowest level gives way to every rule Qt reads
// (QT_LOGGING_RULES, QT_LOGGING_CONF, a qtlogging.ini), so "studio.quendrel.Nerlo.*.debug=true" turns
// them on.
Q_LOGGING_CATEGORY(lifecycle, "studio.quendrel.Nerlo.lifecycle", QtInfoMsg)
Q_LOGGING_CATEGORY(menuBar, "studio.quendrel.Nerlo.menuBar", QtInfoMsg)
Q_LOGGING_CATEGORY(popover, "studio.quendrel.Nerlo.popover", QtInfoMsg)
Q_LOGGING_CATEGORY(reminders, "studio.quendrel.Nerlo.reminders", QtInfoMsg)
Q_LOGGING_CATEGORY(persistence, "studio.quendrel.Nerlo.persistence", QtInfoMsg)
Q_LOGGING_CATEGORY(notifications, "studio.quendrel.Nerlo.notifications", QtInfoMsg)
Q_LOGGING_CATEGORY(onboarding, "studio.quendrel.Nerlo.onboarding", QtInfoMsg)
Q_LOGGING_CATEGORY(widget, "studio.quendrel.Nerlo.widget", QtInfoMsg)

QString escaped(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character, and kept; a lone half is not text.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result += c;
            result += text[++i];
            continue;
        }
        switch (c.unicode()) {
        case u'\\':
            result += QLatin1String("\\\\");
            continue;
        case u'\n':
            result += QLatin1String("\\n");
            continue;
        case u'\r':
            result += QLatin1String("\\r");
            continue;
        case u'\t':
            result += QLatin1String("\\t");
            continue;
        default:
            break;
        }
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph) {
            result += c.unicode() <= 0xff ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                          : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        result += c;
    }
    return result;
}
} // namespace Logger
