/*
 * Counts the windows that need the regular activation policy. The backend is read and switched to
 * regular only when the count goes from zero to one, so nested acquisitions never overwrite the
 * saved prior policy.
 */
#include "ActivationPolicyCoordinator.h"

namespace QuendrelKit {

namespace {

class RememberedPolicy final : public ActivationPolicyBackend {
public:
    ActivationPolicy policy() const override { return m_policy; }
    void setPolicy(ActivationPolicy policy) override { m_policy = policy; }

private:
    ActivationPolicy m_policy = ActivationPolicy::accessory;
};

} // namespace

ActivationPolicyCoordinator::ActivationPolicyCoordinator(std::unique_ptr<ActivationPolicyBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<RememberedPolicy>()) {}

ActivationPolicyCoordinator::~ActivationPolicyCoordinator() = default;

ActivationPolicyCoordinator& ActivationPolicyCoordinator::shared() {
    static ActivationPolicyCoordinator coordinator;
    return coordinator;
}

void ActivationPolicyCoordinator::acquire() {
    if (++m_refCount > 1)
        return;
    m_priorPolicy = m_backend->policy();
    if (*m_priorPolicy != ActivationPolicy::regular)
        m_backend->setPolicy(ActivationPolicy::regular);
}

void ActivationPolicyCoordinator::release() {
    if (m_refCount < 1)
        return;
    if (--m_refCount > 0)
        return;
    // Nothing is restored when the prior policy was already regular, because acquire set nothing
    // in that case. Resetting it lets the next first acquisition read the backend afresh.
    if (m_priorPolicy && *m_priorPolicy != ActivationPolicy::regular)
        m_backend->setPolicy(*m_priorPolicy);
    m_priorPolicy.reset();
}

} // namespace QuendrelKit
