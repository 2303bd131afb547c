#pragma once

#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QVariant>

namespace Nerlo::Testing {

// Runs tests/support/FakePortal.cpp (its path in $NERLO_FAKE_PORTAL) on the test's private session bus.
class FakePortalProcess {
public:
    ~FakePortalProcess();

    // Starts the portal (with its command-line `arguments`, e.g. "--no-global-shortcuts") and waits until it
    // owns its bus name; false when it cannot.
    bool start(const QStringList& arguments = {});
    void stop();

    // Stores a setting and lets the portal announce it; false when the portal does not answer.
    bool set(const QString& nameSpace, const QString& key, const QVariant& value);

    // Calls a method of the portal's test interface (FakePortal.cpp lists them) and answers its reply, or
    // the error.
    QDBusMessage control(const QString& method, const QVariantList& arguments = {});
    // The first value a control method answers, as a list of texts (Calls, BoundShortcuts, Sessions).
    QStringList texts(const QString& method);

private:
    QProcess m_process;
};

} // namespace Nerlo::Testing
