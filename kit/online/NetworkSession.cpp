#include "NetworkSession.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace QuendrelKit {

namespace {

// The reply error Qt raises for a status of 400 or more; such an answer is still an answer. Qt also raises
// some of these same errors for a body it cannot decode (a "gzip" body that is not, a decompression bomb
// it stops), so an error counts as the status's only when it is exactly the one that status gives.
QNetworkReply::NetworkError statusError(int status) {
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        if (status > 500)
            return QNetworkReply::UnknownServerError;
        if (status >= 400)
            return QNetworkReply::UnknownContentError;
        return QNetworkReply::NoError;
    }
}

OnlineReply failed(OnlineReply::Outcome outcome, QString text) {
    OnlineReply reply;
    reply.outcome = outcome;
    reply.errorText = std::move(text);
    return reply;
}

QNetworkReply* start(QNetworkAccessManager& network, const OnlineRequest& request) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(request.timeoutMs);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                request.sameOriginRedirects ? QNetworkRequest::SameOriginRedirectPolicy
                                                            : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (request.method == "GET")
        return network.get(networkRequest);
    if (request.method == "POST")
        return network.post(networkRequest, request.body);
    return network.sendCustomRequest(networkRequest, request.method, request.body);
}

} // namespace

NetworkSession::NetworkSession() : m_network(std::make_unique<QNetworkAccessManager>()) {
    // Stated here rather than left to the default: a redirect never goes from https to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

NetworkSession::~NetworkSession() {
    // The manager deletes its replies without a word, which would drop each transfer's `done` unrun and leave
    // its future cancelled. Aborted first, each one finishes as a failed transfer.
    // Guarded: an abort runs what continues that transfer, here and now.
    QList<QPointer<QNetworkReply>> inFlight;
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>())
        inFlight.append(reply);
    for (const QPointer<QNetworkReply>& reply : inFlight) {
        if (reply)
            reply->abort();
    }
}

void NetworkSession::send(const OnlineRequest& request, std::function<void(OnlineReply)> done) {
    QNetworkReply* reply = start(*m_network, request);
    const qint64 limit = request.maxBodySize;
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge, limit](qint64 received, qint64) {
        if (limit > 0 && received > limit && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, tooLarge, limit, done = std::move(done)] {
        reply->deleteLater();
        if (*tooLarge) {
            done(failed(OnlineReply::Outcome::oversized, {}));
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            done(failed(OnlineReply::Outcome::failed, reply->errorString()));
            return;
        }
        const int code = status.toInt();
        if (code < 100 || code > 599) {
            done(failed(OnlineReply::Outcome::notHTTP,
                        QStringLiteral("the answer's status %1 is not an HTTP status").arg(status.toString())));
            return;
        }
        // Anything else than the status's own error (a body that could not be decoded, a transfer cut short)
        // is a failed transfer, whatever the status line said.
        if (reply->error() != QNetworkReply::NoError && reply->error() != statusError(code)) {
            done(failed(OnlineReply::Outcome::failed, reply->errorString()));
            return;
        }
        OnlineReply answer;
        answer.outcome = OnlineReply::Outcome::answered;
        answer.status = code;
        answer.headers = reply->rawHeaderPairs();
        answer.body = reply->readAll();
        if (limit > 0 && answer.body.size() > limit) {
            done(failed(OnlineReply::Outcome::oversized, {}));
            return;
        }
        done(std::move(answer));
    });
}

void NetworkSession::stream(const OnlineRequest& request, std::function<bool(const QByteArray&)> chunk,
                            std::function<void(OnlineReply)> done) {
    QNetworkReply* reply = start(*m_network, request);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, chunk = std::move(chunk)] {
        if (!chunk(reply->readAll()))
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        OnlineReply answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.headers = reply->rawHeaderPairs();
        if (reply->error() == QNetworkReply::NoError) {
            answer.outcome = OnlineReply::Outcome::answered;
        } else {
            answer.outcome = OnlineReply::Outcome::failed;
            answer.errorText = reply->errorString();
        }
        done(std::move(answer));
    });
}

} // namespace QuendrelKit
