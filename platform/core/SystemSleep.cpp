/*
 * Turns logind's PrepareForSleep signal into aboutToSleep and didWake. start() subscribes to the
 * signal once and then asks the bus, without waiting, whether logind's name has an owner. stop()
 * unsubscribes and is also run by the destructor; m_started makes repeated starts and stops do
 * nothing. A missing bus or a missing logind is logged at most once per process.
 */
#include "SystemSleep.h"

#include "Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <atomic>

namespace Nerlo {

namespace {

// Named after logind: compiled in one unity file with the notifications, plain names would clash.
const QString loginService = QStringLiteral("org.freedesktop.login1");
const QString loginPath = QStringLiteral("/org/freedesktop/login1");
const QString loginInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sleepSignal = QStringLiteral("PrepareForSleep");

void logAbsenceOnce(const char* text) {
    // The flag is static and shared by both messages, so only the first absence seen in the
    // process is logged; exchange() tests and sets it in one step, even across threads.
    static std::atomic_bool logged{false};
    if (!logged.exchange(true))
        qCInfo(Logger::lifecycle, "%s", text);
}

} // namespace

SystemSleep::SystemSleep(QObject* parent) : SystemSleep(QDBusConnection::systemBus(), parent) {}

SystemSleep::SystemSleep(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {}

SystemSleep::~SystemSleep() {
    stop();
}

void SystemSleep::start() {
    if (m_started)
        return;
    // Set before the bus check, so a start without a bus still counts as started; stop() then
    // finds the bus unconnected and skips the disconnect.
    m_started = true;
    if (!m_bus.isConnected()) {
        logAbsenceOnce("No system bus: sleep and wake are not seen");
        return;
    }
    // With the service name, QtDBus delivers the signal only when logind's current owner sent it.
    m_bus.connect(loginService, loginPath, loginInterface, sleepSignal, this,
                  SLOT(prepareForSleep(bool, QDBusMessage)));
    checkPresence();
}

void SystemSleep::stop() {
    if (!m_started)
        return;
    m_started = false;
    if (m_bus.isConnected())
        m_bus.disconnect(loginService, loginPath, loginInterface, sleepSignal, this,
                         SLOT(prepareForSleep(bool, QDBusMessage)));
}

void SystemSleep::checkPresence() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << loginService;
    // The watcher is parented to this object, so it goes with it if no reply ever arrives;
    // otherwise the finished handler deletes it later.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<bool> reply = *w;
        // An error reply counts the same as false: logind is taken as absent.
        if (reply.isError() || !reply.value())
            logAbsenceOnce("logind is not running: sleep and wake are not seen");
    });
}

void SystemSleep::prepareForSleep(bool sleeping, const QDBusMessage& message) {
    // Drops a message with no sender name, or one sent from this process's own connection, so only
    // another connection's signal reaches aboutToSleep or didWake.
    if (message.service().isEmpty() || message.service() == m_bus.baseService())
        return;
    if (sleeping)
        Q_EMIT aboutToSleep();
    else
        Q_EMIT didWake();
}

} // namespace Nerlo

#include "moc_SystemSleep.cpp"
