#include "WidgetReloadTriggers.h"

#include "platform/core/Logging.h"
#include "platform/core/WidgetTimelines.h"

#include <QDir>

namespace Nerlo {

WidgetReloadTriggers::WidgetReloadTriggers(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        // The parked-drink folder is made by the first quick add or drain; watch it once it exists.
        watchPendingFolder();
        Q_EMIT reloadRequested();
    });
}

void WidgetReloadTriggers::start(const std::optional<QString>& containerPath) {
    // Rereading the files is all a request does, so any sender on the bus may ask.
    if (!m_bus.isConnected() ||
        !m_bus.connect(QString(), SessionBusWidgetTimelines::objectPath, SessionBusWidgetTimelines::interfaceName,
                       SessionBusWidgetTimelines::signalName, this, SLOT(onReloadTimelines(QString))))
        qCInfo(Logger::widget, "No session bus: the widget follows its folder watch only");
    if (!containerPath)
        return;
    m_container = *containerPath;
    if (!m_watcher.addPath(m_container))
        qCWarning(Logger::widget, "Could not watch the shared folder");
    watchPendingFolder();
}

void WidgetReloadTriggers::watchPendingFolder() {
    if (m_container.isEmpty())
        return;
    const QString pending = m_container + QStringLiteral("/pending-logs");
    if (!m_watcher.directories().contains(pending) && QFileInfo(pending).isDir())
        m_watcher.addPath(pending);
}

void WidgetReloadTriggers::onReloadTimelines(const QString& requestedKind) {
    if (requestedKind == kind)
        Q_EMIT reloadRequested();
}

} // namespace Nerlo

#include "moc_WidgetReloadTriggers.cpp"
