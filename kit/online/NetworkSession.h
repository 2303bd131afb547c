#pragma once

#include "kit/core/OnlineServices.h"

class QNetworkAccessManager;

namespace QuendrelKit {

// The kit's transfers over one QNetworkAccessManager, which lives on the thread that made the session.
// TLS is verified as the system does.
class NetworkSession : public OnlineNetwork {
public:
    NetworkSession();
    // Aborts what is still in flight, which answers each transfer as failed.
    ~NetworkSession() override;

    void send(const OnlineRequest& request, std::function<void(OnlineReply)> done) override;
    void stream(const OnlineRequest& request, std::function<bool(const QByteArray&)> chunk,
                std::function<void(OnlineReply)> done) override;

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace QuendrelKit
