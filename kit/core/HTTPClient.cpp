#include "HTTPClient.h"

#include "KitThread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <memory>

namespace QuendrelKit {

namespace {

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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

using Promise = std::shared_ptr<QPromise<HTTPResponse>>;

void fail(const Promise& promise, HTTPError code, const QString& text) {
    promise->setException(HTTPFailure(code, text));
    promise->finish();
}

void startTransfer(QNetworkAccessManager& network, const HTTPRequest& request, const Promise& promise) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(static_cast<int>(request.timeout.count()));
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply* reply = nullptr;
    if (request.method == "GET")
        reply = network.get(networkRequest);
    else if (request.method == "POST")
        reply = network.post(networkRequest, request.body);
    else
        reply = network.sendCustomRequest(networkRequest, request.method, request.body);

    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
        if (received > HTTPClient::maxBodySize && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, tooLarge] {
        reply->deleteLater();
        if (*tooLarge) {
            fail(promise, HTTPError::transport, QStringLiteral("the answer's body is larger than 1 MiB"));
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            fail(promise, HTTPError::transport, reply->errorString());
            return;
        }
        const int code = status.toInt();
        if (code < 100 || code > 599) {
            fail(promise, HTTPError::invalidResponse,
                 QStringLiteral("the answer's status %1 is not an HTTP status").arg(status.toString()));
            return;
        }
        // Anything else than the status's own error (a body that could not be decoded, a transfer cut short)
        // is a failed transfer, whatever the status line said.
        if (reply->error() != QNetworkReply::NoError && reply->error() != statusError(code)) {
            fail(promise, HTTPError::transport, reply->errorString());
            return;
        }
        HTTPResponse response;
        response.status = code;
        response.headers = reply->rawHeaderPairs();
        response.body = reply->readAll();
        if (response.body.size() > HTTPClient::maxBodySize) {
            fail(promise, HTTPError::transport, QStringLiteral("the answer's body is larger than 1 MiB"));
            return;
        }
        promise->addResult(std::move(response));
        promise->finish();
    });
}

} // namespace

void HTTPRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    headers.removeIf([&](const auto& header) { return sameName(header.first, name); });
    headers.append({name, value});
}

std::optional<QByteArray> HTTPResponse::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    return std::nullopt;
}

HTTPClient::HTTPClient(QString userAgent, std::chrono::milliseconds defaultTimeout)
    : m_userAgent(std::move(userAgent)), m_defaultTimeout(defaultTimeout) {}

HTTPClient HTTPClient::forConfig(const AppConfig& config) {
    return HTTPClient(userAgent(config));
}

QString HTTPClient::userAgent(const AppConfig& config) {
    return config.appName + u'/' + config.version + QStringLiteral(" (build ") + config.build +
           QStringLiteral("; QuendrelKit)");
}

HTTPRequest HTTPClient::prepare(HTTPRequest request) const {
    request.setHeader("User-Agent", m_userAgent.toUtf8());
    if (request.timeout == HTTPRequest::platformDefaultTimeout)
        request.timeout = m_defaultTimeout;
    return request;
}

QFuture<HTTPResponse> HTTPClient::send(HTTPRequest request) const {
    auto promise = std::make_shared<QPromise<HTTPResponse>>();
    QFuture<HTTPResponse> future = promise->future();
    promise->start();
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Other schemes would have the manager read files or data URLs: no such answer is an HTTP one.
        fail(promise, HTTPError::invalidResponse, QStringLiteral("not an HTTP address"));
        return future;
    }
    // The thread that runs the task, not whichever is shared when it runs: at exit the shared one may
    // already be a new thread, whose manager this thread must not touch.
    KitThread& thread = KitThread::shared();
    thread.post([&thread, prepared = prepare(std::move(request)), promise] {
        startTransfer(thread.network(), prepared, promise);
    });
    return future;
}

} // namespace QuendrelKit
