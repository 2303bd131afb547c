/*
 * Keeps the widget's size family and screen position in a JSON settings file, and writes or
 * removes its XDG autostart desktop entry. family reads "medium" as medium and anything else, an
 * absent key included, as small. Each setter syncs at once, so the change reaches the file without
 * waiting for another write.
 */
#include "WidgetSettings.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/Logging.h"
#include "widget/core/WidgetTexts.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Nerlo {

namespace {
const QString familyKey = QStringLiteral("widget.family");
const QString positionXKey = QStringLiteral("widget.positionX");
const QString positionYKey = QStringLiteral("widget.positionY");

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
} // namespace

WidgetSettings::WidgetSettings()
    : WidgetSettings(configFolder() + QStringLiteral("/studio.quendrel/NerloWidget.json")) {}

WidgetSettings::WidgetSettings(const QString& path) : m_settings(JsonSettings::openFile(path)) {}

WidgetFamily WidgetSettings::family() const {
    return m_settings->value(familyKey).toString() == QLatin1String("medium") ? WidgetFamily::medium
                                                                              : WidgetFamily::small;
}

void WidgetSettings::setFamily(WidgetFamily family) {
    m_settings->setValue(familyKey,
                         family == WidgetFamily::medium ? QStringLiteral("medium") : QStringLiteral("small"));
    m_settings->sync();
}

std::optional<QPoint> WidgetSettings::position() const {
    const QVariant x = m_settings->value(positionXKey);
    const QVariant y = m_settings->value(positionYKey);
    bool okX = false;
    bool okY = false;
    const int px = x.toInt(&okX);
    const int py = y.toInt(&okY);
    // A missing or non-numeric coordinate gives no position at all, never a point with one axis
    // guessed.
    if (!okX || !okY)
        return std::nullopt;
    return QPoint(px, py);
}

void WidgetSettings::setPosition(const QPoint& position) {
    m_settings->setValue(positionXKey, position.x());
    m_settings->setValue(positionYKey, position.y());
    m_settings->sync();
}

namespace WidgetAutostart {

QString path() {
    return configFolder() + QStringLiteral("/autostart/studio.quendrel.NerloWidget.desktop");
}

// For the program /opt/a$b%, the loop gives /opt/a\$b%, the doubling gives /opt/a\\$b%, and the
// percent step gives /opt/a\\$b%%, returned inside double quotes.
QString quotedExec(const QString& program) {
    // Inside the quotes ", `, $ and \ take a backslash; the entry's own string escaping then doubles every
    // backslash, and % is the field-code character.
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // This runs after the loop so the backslashes it added are doubled as well.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool install(const QString& executable) {
    // Not Nerlo's own name: the desktop's list of programs started at login would show two "Nerlo"s.
    QString safeName = widgetText("widget.autostart_name");
    // A newline in the translated name would end the Name line and start a new key in the entry.
    safeName.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nNoDisplay=true\n"
                                            "X-GNOME-Autostart-enabled=true\n")
                                 .arg(safeName, quotedExec(executable))
                                 .toUtf8();
    try {
        // The autostart folder may not exist yet on a fresh account. Any std::exception from these
        // two calls is logged and turns into false.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        AtomicFile::write(path(), entry);
        return true;
    } catch (const std::exception& error) {
        qCWarning(Logger::widget, "Could not write the widget's autostart entry: %s", error.what());
        return false;
    }
}

void remove() {
    // The result is ignored: a missing entry leaves nothing to remove.
    QFile::remove(path());
}

} // namespace WidgetAutostart

} // namespace Nerlo
