#pragma once

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <optional>

namespace Nerlo {

// Whatever should make the widget build its timeline again: the application's reload request on the
// session bus, and, as the fallback when that is missed, a change in the shared folder or its
// "pending-logs" folder. The folders are watched, not the files: the files are replaced by renames.
class WidgetReloadTriggers : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1String kind{"NerloWidget"};

    explicit WidgetReloadTriggers(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                  QObject* parent = nullptr);

    // Starts listening; without a container only the bus request is heard.
    void start(const std::optional<QString>& containerPath);
    QStringList watchedFolders() const { return m_watcher.directories(); }

Q_SIGNALS:
    void reloadRequested();

private Q_SLOTS:
    void onReloadTimelines(const QString& requestedKind);

private:
    void watchPendingFolder();

    QDBusConnection m_bus;
    QFileSystemWatcher m_watcher;
    QString m_container;
};

} // namespace Nerlo
