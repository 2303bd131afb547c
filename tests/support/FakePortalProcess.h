#pragma once

#include <QProcess>
#include <QVariant>

namespace Nerlo::Testing {

// Runs tests/support/FakePortal.cpp (its path in $NERLO_FAKE_PORTAL) on the test's private session bus.
class FakePortalProcess {
public:
    ~FakePortalProcess();

    // Starts the portal and waits until it owns its bus name; false when it cannot.
    bool start();
    void stop();

    // Stores a setting and lets the portal announce it; false when the portal does not answer.
    bool set(const QString& nameSpace, const QString& key, const QVariant& value);

private:
    QProcess m_process;
};

} // namespace Nerlo::Testing
