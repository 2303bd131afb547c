#pragma once

#include "platform/core/Failure.h"

#include <QString>

namespace QuendrelKit {

enum class LaunchAtLoginStatus { enabled, requiresApproval, notRegistered, notFound, unknown };

// A failure of the login-item store as the backend reports it: a domain, a code and a text.
class LaunchAtLoginSystemError : public Nerlo::Failure {
public:
    LaunchAtLoginSystemError(QString domain, int code, QString text)
        : Failure(std::move(text)), m_domain(std::move(domain)), m_code(code) {}
    const QString& domain() const { return m_domain; }
    int code() const { return m_code; }
    void raise() const override { throw *this; }
    LaunchAtLoginSystemError* clone() const override { return new LaunchAtLoginSystemError(*this); }

private:
    QString m_domain;
    int m_code;
};

// What `setEnabled` throws, with a text ready to show.
class LaunchAtLoginError : public Nerlo::Failure {
public:
    enum class Kind { failed, requiresApproval, notFound };

    static LaunchAtLoginError failed(const QString& message) { return {Kind::failed, message}; }
    static LaunchAtLoginError requiresApproval();
    static LaunchAtLoginError notFound();
    // From any error: the autostart domain's code 1 and 2 are approval and not found; everything else,
    // that domain's other codes included, fails with the error's own text.
    static LaunchAtLoginError from(const std::exception& error);

    Kind kind() const { return m_kind; }
    // The message of `failed`, or the fixed English advice of the other two.
    QString errorDescription() const { return text(); }

    // Two failures are equal when their messages are; the other kinds only to themselves.
    bool operator==(const LaunchAtLoginError& other) const {
        return m_kind == other.m_kind && (m_kind != Kind::failed || text() == other.text());
    }

    void raise() const override { throw *this; }
    LaunchAtLoginError* clone() const override { return new LaunchAtLoginError(*this); }

private:
    LaunchAtLoginError(Kind kind, QString text) : Failure(std::move(text)), m_kind(kind) {}
    Kind m_kind;
};

// The system's store of login items, so that a fake can stand in for it. `registerItem` and
// `unregisterItem` throw what the store reports; the helpers convert it to LaunchAtLoginError.
class LaunchAtLoginBackend {
public:
    virtual ~LaunchAtLoginBackend() = default;
    virtual LaunchAtLoginStatus status() const = 0;
    virtual void registerItem() = 0;
    virtual void unregisterItem() = 0;

    bool isEnabled() const { return status() == LaunchAtLoginStatus::enabled; }
    bool isRegistered() const;
    // Registers or removes without looking first; throws LaunchAtLoginError.
    void setEnabled(bool enabled);
};

// The process's login item, on one default backend created on first use.
namespace LaunchAtLogin {

// The domain of the autostart backend's errors: code 1 needs the user's approval (never on this
// desktop), code 2 means the program cannot be found, anything else failed.
inline const QString errorDomain = QStringLiteral("quendrelkit.autostart");

LaunchAtLoginBackend& defaultBackend();
LaunchAtLoginStatus status();
bool isEnabled();
bool isRegistered();
void setEnabled(bool enabled);
void enable();
void disable();

} // namespace LaunchAtLogin

} // namespace QuendrelKit
