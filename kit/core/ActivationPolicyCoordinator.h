#pragma once

#include <memory>
#include <optional>

namespace QuendrelKit {

enum class ActivationPolicy { regular, accessory, prohibited };

// Where the application's activation policy lives. The desktop has no Dock: the default backend only
// remembers the policy it was given (a tray application starts as an accessory), and windows show in
// the task bar while they are open whatever it holds.
class ActivationPolicyBackend {
public:
    virtual ~ActivationPolicyBackend() = default;
    virtual ActivationPolicy policy() const = 0;
    virtual void setPolicy(ActivationPolicy policy) = 0;
};

// One counted switch to the regular policy while at least one window needs it; the policy found at the
// first acquisition comes back with the last release. Main thread only.
class ActivationPolicyCoordinator {
public:
    // Without a backend, one that changes nothing on screen.
    explicit ActivationPolicyCoordinator(std::unique_ptr<ActivationPolicyBackend> backend = nullptr);
    ~ActivationPolicyCoordinator();

    static ActivationPolicyCoordinator& shared();

    void acquire();
    // An unmatched release is ignored.
    void release();

    int refCount() const { return m_refCount; }
    ActivationPolicyBackend& backend() const { return *m_backend; }

private:
    std::unique_ptr<ActivationPolicyBackend> m_backend;
    int m_refCount = 0;
    std::optional<ActivationPolicy> m_priorPolicy;
};

} // namespace QuendrelKit
