#pragma once

#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace Nerlo::Testing {

// Runs tests/support/FakePortal.cpp (its path in $NERLO_FAKE_PORTAL) on the test's private session bus.
class FakePortalProcess {
public:
    ~FakePortalProcess();

    // Starts the portal (with its command-line `arguments`, e.g. "--no-global-shortcuts") and waits until it
    // owns its bus name; false when it cannot. Front end and back end start afresh: nothing is held yet.
    bool start(const QStringList& arguments = {});
    // Stops the portal's front end and starts it again with the arguments of the last start, while its back
    // end keeps the sessions and the shortcuts it held.
    bool restartFrontEnd();
    void stop();

    // Stores a setting and lets the portal announce it; false when the portal does not answer.
    bool set(const QString& nameSpace, const QString& key, const QVariant& value);

    // Calls a method of the portal's test interface (FakePortal.cpp lists them) and answers its reply, or
    // the error.
    QDBusMessage control(const QString& method, const QVariantList& arguments = {});
    // The first value a control method answers, as a list of texts (Calls, BoundShortcuts, Sessions).
    QStringList texts(const QString& method);

private:
    bool launch();

    QProcess m_process;
    QTemporaryDir m_backEnd;
    QStringList m_arguments;
};

} // namespace Nerlo::Testing
