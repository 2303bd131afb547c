/*
 * Starts the fake portal program named by NERLO_FAKE_PORTAL as a child process, waits until it
 * owns its bus name on the session bus, and reaches its test interface by blocking D-Bus calls.
 * start() records the arguments and deletes the back end's state file in the temporary folder.
 * restartFrontEnd() stops the process and launches it again with the same arguments and the same
 * state file, so the back end's state carries over. set() and texts() wrap control().
 */
#include "FakePortalProcess.h"

#include "Patience.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QSignalSpy>

namespace Nerlo::Testing {

namespace {
const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
}

FakePortalProcess::~FakePortalProcess() {
    stop();
}

bool FakePortalProcess::start(const QStringList& arguments) {
    m_arguments = arguments;
    // Without this file the launched portal starts with no held state; restartFrontEnd() skips
    // this step so the file survives.
    QFile::remove(m_backEnd.filePath(QStringLiteral("backend.json")));
    return launch();
}

bool FakePortalProcess::restartFrontEnd() {
    stop();
    return launch();
}

bool FakePortalProcess::launch() {
    const QString program = qEnvironmentVariable("NERLO_FAKE_PORTAL");
    if (program.isEmpty() || !m_backEnd.isValid())
        return false;
    // The watcher and spy exist before the process starts, so a registration made before the check
    // below is still recorded.
    QDBusServiceWatcher watcher(portalName, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, m_arguments + QStringList{QStringLiteral("--backend-state"),
                                                       m_backEnd.filePath(QStringLiteral("backend.json"))});
    if (!m_process.waitForStarted(patience))
        return false;
    // The bus is asked first because a signal recorded before wait() does not end it; without this
    // check an early registration would cost the full patience and answer false.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(portalName) || registered.wait(patience);
}

void FakePortalProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Its state is on disk after every change: a portal slow to end loses nothing to the kill.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    // After a kill, this waits again so m_process is NotRunning before launch() reuses it.
    m_process.waitForFinished(patience);
}

bool FakePortalProcess::set(const QString& nameSpace, const QString& key, const QVariant& value) {
    // Wrapping the value in QDBusVariant sends it as a D-Bus variant; an error or timeout is not a
    // ReplyMessage, so it gives false.
    return control(QStringLiteral("Set"), {nameSpace, key, QVariant::fromValue(QDBusVariant(value))}).type() ==
           QDBusMessage::ReplyMessage;
}

QDBusMessage FakePortalProcess::control(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(portalName, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("studio.quendrel.NerloTest.FakePortal"), method);
    call.setArguments(arguments);
    // On timeout the answer is an error message, not an empty reply.
    return QDBusConnection::sessionBus().call(call, QDBus::Block, patience);
}

QStringList FakePortalProcess::texts(const QString& method) {
    // An error or empty reply has no arguments, so value(0) is invalid and the result is an empty
    // list.
    return control(method).arguments().value(0).toStringList();
}

} // namespace Nerlo::Testing
