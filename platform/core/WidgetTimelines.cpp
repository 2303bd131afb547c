/*
 * Sends the reload request as a bus signal carrying the timeline kind, and logs one warning per
 * object when that cannot be done.
 */
#include "WidgetTimelines.h"

#include "Logging.h"

#include <QDBusMessage>

namespace Nerlo {

SessionBusWidgetTimelines::SessionBusWidgetTimelines(const QDBusConnection& connection) : m_connection(connection) {}

void SessionBusWidgetTimelines::reloadTimelines(const QString& kind) {
    QDBusMessage message = QDBusMessage::createSignal(objectPath, interfaceName, signalName);
    message << kind;
    // A connection that is down and a send that fails both reach the warning.
    if (m_connection.isConnected() && m_connection.send(message))
        return;
    if (!m_reportedNoBus.exchange(true))
        qCWarning(Logger::widget, "No session bus: the widget cannot be asked to reload and follows its folder watch");
}

} // namespace Nerlo
