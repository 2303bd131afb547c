#pragma once

#include "kit/core/OnlineServices.h"

namespace QuendrelKit {

// What the online module gives the kit: the network, Ed25519 signatures with libsodium, and the
// keychain library's jobs. One per process, made when the kit opens the module.
class OnlineModuleServices final : public OnlineServices {
public:
    OnlineModuleServices();

    std::unique_ptr<OnlineNetwork> makeNetwork() override;
    bool verifySignature(const uchar* data, qint64 size, const QByteArray& signature,
                         const QByteArray& publicKey) override;
    void runKeychainJob(const KeychainJob& job, std::function<void(KeychainJobOutcome)> done) override;

private:
    bool m_sodiumReady;
};

} // namespace QuendrelKit

extern "C" Q_DECL_EXPORT QuendrelKit::OnlineServices* quendrelKitOnlineServices(int interfaceVersion);
