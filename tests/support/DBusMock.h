#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Nerlo::Testing {

// A service of python3-dbusmock's templates (a notification server, logind) running as its own process on
// the test's private bus (private-system-bus.sh, private-session-bus.sh). It answers and emits from its own connection,
// as the real service would.
class DBusMock {
public:
    enum class Bus { session, system };

    // Starts the template and waits (at most 10 s) until its name is on the bus; isRunning() says whether
    // it came up. `parameters` is the template's JSON parameter object, e.g. {"capabilities": "actions"}.
    DBusMock(const QString& templateName, Bus bus, const QString& parameters = {});
    ~DBusMock();

    bool isRunning() const;
    // Ends the process and waits until its name has left the bus.
    void stop();
    // Stops the process where it is (SIGSTOP), as a hung service: it keeps its name and answers nothing
    // until thawed (SIGCONT).
    void freeze();
    void thaw();

    QDBusConnection connection() const;
    // Makes the mock emit a signal of its main object from its own connection.
    bool emitSignal(const QString& interface, const QString& name, const QString& signature,
                    const QVariantList& arguments);
    // The arguments of every call of `method` so far, oldest first.
    QList<QVariantList> calls(const QString& method);
    void clearCalls();
    // Returns once everything the mock sent before now has been delivered to this process's handlers:
    // one round trip to the mock, then the queued deliveries.
    void settle();

private:
    QString m_service;
    QString m_path;
    Bus m_bus;
    QProcess m_process;
};

} // namespace Nerlo::Testing
