#pragma once

#include <QDBusConnection>
#include <QString>
#include <atomic>

namespace Nerlo {

// Asks the desktop widget to rebuild its timeline of the given kind now, rather than at its next
// scheduled reload.
class WidgetTimelines {
public:
    virtual ~WidgetTimelines() = default;
    virtual void reloadTimelines(const QString& kind) = 0;
};

// The request as a signal on the session bus, which the widget process listens for. A widget that misses
// it (no bus, not yet running) still notices the new files through its watch on the shared folder.
class SessionBusWidgetTimelines final : public WidgetTimelines {
public:
    static constexpr QLatin1String objectPath{"/studio/quendrel/Nerlo/Widget"};
    static constexpr QLatin1String interfaceName{"studio.quendrel.Nerlo.Widget"};
    static constexpr QLatin1String signalName{"ReloadTimelines"};

    explicit SessionBusWidgetTimelines(const QDBusConnection& connection = QDBusConnection::sessionBus());

    // Without a bus, says so once and otherwise does nothing.
    void reloadTimelines(const QString& kind) override;

private:
    QDBusConnection m_connection;
    std::atomic<bool> m_reportedNoBus{false};
};

} // namespace Nerlo
