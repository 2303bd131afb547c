#pragma once

#include "WidgetViews.h"

#include <QPoint>
#include <QSettings>
#include <memory>
#include <optional>

namespace Nerlo {

// What a widget host would remember for the widget, kept by the widget itself: its size and its place,
// in "studio.quendrel/NerloWidget.json" under the XDG config folder.
class WidgetSettings {
public:
    WidgetSettings();
    explicit WidgetSettings(const QString& path);

    WidgetFamily family() const;
    void setFamily(WidgetFamily family);
    std::optional<QPoint> position() const;
    void setPosition(const QPoint& position);

private:
    std::unique_ptr<QSettings> m_settings;
};

// The widget's own entry in the XDG autostart folder, so it comes back at login while the user keeps it.
namespace WidgetAutostart {
QString path();
// Writes the entry that starts this executable, named for the widget in the interface language; errors are
// logged, never thrown.
bool install(const QString& executable);
void remove();
// An Exec value that runs exactly `program`, quoted and escaped for a desktop entry.
QString quotedExec(const QString& program);
} // namespace WidgetAutostart

} // namespace Nerlo
