#pragma once

#include "kit/core/LaunchAtLogin.h"
#include "platform/core/Failure.h"

namespace Nerlo {

class SettingsStore;

// A refused change of the login item. Callers choose the words shown for each case.
class LoginItemError : public Failure {
public:
    enum class Case { registrationFailed, requiresUserApproval, notFound };

    LoginItemError(Case errorCase, QString message = {})
        : Failure(message.isEmpty() ? caseName(errorCase) : message), m_case(errorCase), m_message(std::move(message)) {
    }

    Case errorCase() const { return m_case; }
    // The system's description, for registrationFailed only.
    const QString& message() const { return m_message; }

    void raise() const override { throw *this; }
    LoginItemError* clone() const override { return new LoginItemError(*this); }

    bool operator==(const LoginItemError& other) const {
        return m_case == other.m_case && (m_case != Case::registrationFailed || m_message == other.m_message);
    }

private:
    static QString caseName(Case errorCase);

    Case m_case;
    QString m_message;
};

// The login-item service as the settings window and onboarding hold it.
class LoginItemControlling {
public:
    virtual ~LoginItemControlling() = default;
    // Whether the login item is enabled now; corrects the stored flag when the system has drifted.
    virtual bool syncStatus() = 0;
    // Throws LoginItemError.
    virtual void setEnabled(bool desired) = 0;
};

// Keeps "settings.launchAtLogin" a copy of the system's login-item registration: the stored flag is always
// what the system reports, never what was asked for.
class LoginItemService final : public LoginItemControlling {
public:
    // Neither is owned; both outlive the service.
    LoginItemService(QuendrelKit::LaunchAtLoginBackend& backend, SettingsStore& settings);

    bool syncStatus() override;
    void setEnabled(bool desired) override;

private:
    QuendrelKit::LaunchAtLoginBackend& m_backend;
    SettingsStore& m_settings;
};

} // namespace Nerlo
