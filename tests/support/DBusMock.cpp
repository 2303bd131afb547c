/*
 * Runs a python3-dbusmock template as a child process on the session or system bus and drives it
 * over D-Bus. The constructor picks the service name and object path from the template name,
 * starts the interpreter and waits for the name to appear; stop, which the destructor calls, ends
 * the process and waits for the name to leave. Calls to the mock's own interface emit signals and
 * read or clear its record of method calls. freeze and thaw pause and resume the process, so stop
 * thaws before terminating.
 */
#include "DBusMock.h"

#include "Patience.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <csignal>

#ifndef NERLO_SYSTEM_PYTHON
#define NERLO_SYSTEM_PYTHON "/usr/bin/python3"
#endif

namespace Nerlo::Testing {

namespace {

const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// Unwraps QDBusVariant layers recursively, so a variant inside a variant yields its innermost
// value; anything else is returned unchanged.
QVariant plain(const QVariant& value) {
    if (value.canConvert<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    return value;
}

// Waits (at most the tests' patience) for the bus to show or drop the name, woken by the bus's own owner changes.
bool waitForName(const QDBusConnection& bus, const QString& name, bool present) {
    QDBusServiceWatcher watcher(name, bus, QDBusServiceWatcher::WatchForOwnerChange);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceOwnerChanged, &loop, &QEventLoop::quit);
    QDeadlineTimer deadline(Testing::patience);
    // The watcher quits the loop on any owner change of the name, and the single-shot timer caps
    // each wait at the time left, so every wake re-checks registration until it matches or the
    // deadline passes.
    while (bus.interface()->isServiceRegistered(name).value() != present) {
        if (deadline.hasExpired())
            return false;
        QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

DBusMock::DBusMock(const QString& templateName, Bus bus, const QString& parameters) : m_bus(bus) {
    // Any name other than "logind" is taken to be the notification template.
    if (templateName == QLatin1String("logind")) {
        m_service = QStringLiteral("org.freedesktop.login1");
        m_path = QStringLiteral("/org/freedesktop/login1");
    } else {
        m_service = QStringLiteral("org.freedesktop.Notifications");
        m_path = QStringLiteral("/org/freedesktop/Notifications");
    }
    QStringList arguments{QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), templateName};
    if (bus == Bus::system)
        arguments << QStringLiteral("--system");
    if (!parameters.isEmpty())
        arguments << QStringLiteral("--parameters") << parameters;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(NERLO_SYSTEM_PYTHON), arguments);
    // If the interpreter never starts, nothing is waited for and isRunning reports false.
    if (m_process.waitForStarted())
        waitForName(connection(), m_service, true);
}

DBusMock::~DBusMock() {
    stop();
}

bool DBusMock::isRunning() const {
    return m_process.state() == QProcess::Running && connection().interface()->isServiceRegistered(m_service).value();
}

void DBusMock::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    thaw(); // a frozen process would hold SIGTERM until thawed
    m_process.terminate();
    // The name can outlive the process briefly, so the bus is still waited on after the exit.
    m_process.waitForFinished(5000);
    waitForName(connection(), m_service, false);
}

void DBusMock::freeze() {
    ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void DBusMock::thaw() {
    ::kill(pid_t(m_process.processId()), SIGCONT);
}

QDBusConnection DBusMock::connection() const {
    return m_bus == Bus::system ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
}

bool DBusMock::emitSignal(const QString& interface, const QString& name, const QString& signature,
                          const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, m_path, mockInterface, QStringLiteral("EmitSignal"));
    QVariantList wrapped;
    // EmitSignal takes its arguments as an array of variants; the signature string tells the mock
    // what types to turn them into.
    for (const QVariant& argument : arguments)
        wrapped << QVariant::fromValue(QDBusVariant(argument));
    call << interface << name << signature << QVariant::fromValue(wrapped);
    return connection().call(call).type() == QDBusMessage::ReplyMessage;
}

QList<QVariantList> DBusMock::calls(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, m_path, mockInterface, QStringLiteral("GetCalls"));
    const QDBusMessage reply = connection().call(call);
    QList<QVariantList> result;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return result;
    // The reply is an array of (timestamp, method name, array of variant arguments) structures,
    // read in order, so matching calls keep the mock's oldest-first order; an error reply yields
    // an empty list.
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        quint64 timestamp = 0;
        QString name;
        QVariantList arguments;
        list.beginStructure();
        list >> timestamp >> name;
        list.beginArray();
        while (!list.atEnd()) {
            QDBusVariant argument;
            list >> argument;
            arguments << plain(argument.variant());
        }
        list.endArray();
        list.endStructure();
        if (name == method)
            result << arguments;
    }
    list.endArray();
    return result;
}

void DBusMock::clearCalls() {
    connection().call(QDBusMessage::createMethodCall(m_service, m_path, mockInterface, QStringLiteral("ClearCalls")));
}

} // namespace Nerlo::Testing

namespace Nerlo::Testing {

void DBusMock::settle() {
    // The mock answers this Ping after everything it sent earlier, so once the reply is back those
    // messages are already queued here, and the two event calls deliver them.
    connection().call(QDBusMessage::createMethodCall(m_service, m_path, QStringLiteral("org.freedesktop.DBus.Peer"),
                                                     QStringLiteral("Ping")));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace Nerlo::Testing
