#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;

namespace Nerlo {

// The machine's sleep and wake as logind announces them: PrepareForSleep(true) just before the system
// sleeps, PrepareForSleep(false) once it has woken. Only logind's own connection is heard; the same
// signal from any other sender is ignored. Without a system bus or without logind there are no events,
// which is logged once per process. Main thread only.
class SystemSleep : public QObject {
    Q_OBJECT

public:
    // The system bus of the process, unless a test hands in another.
    explicit SystemSleep(QObject* parent = nullptr);
    explicit SystemSleep(const QDBusConnection& bus, QObject* parent = nullptr);
    ~SystemSleep() override;

    // Subscribes; a second call while subscribed does nothing.
    void start();
    void stop();
    bool isStarted() const { return m_started; }

Q_SIGNALS:
    void aboutToSleep();
    void didWake();

private Q_SLOTS:
    void prepareForSleep(bool sleeping, const QDBusMessage& message);

private:
    void checkPresence();

    QDBusConnection m_bus;
    bool m_started = false;
};

} // namespace Nerlo
