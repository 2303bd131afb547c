/*
 * Sends HTTP requests as futures. send checks the address, adds the client's user agent and
 * default timeout to the request, and posts the transfer to the kit's shared thread. There
 * startTransfer issues the request on that thread's network manager. The reply's finished handler
 * settles the shared promise with the status, headers and body, or with an HTTPFailure. Status
 * codes count as answers, including the error statuses Qt reports as reply errors; a body beyond
 * HTTPClient::maxBodySize and a failed transfer count as transport failures.
 */
#include "HTTPClient.h"

#include "kit/KitThread.h"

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

// Qt turns some statuses into reply errors of its own; those are still answers, not failed transfers.
bool isStatusError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}

using Promise = std::shared_ptr<QPromise<HTTPResponse>>;

// Stores the failure before finishing, so a waiter on the future gets HTTPFailure thrown rather
// than an empty result.
void fail(const Promise& promise, HTTPError code, const QString& text) {
    promise->setException(HTTPFailure(code, text));
    promise->finish();
}

// Runs on the kit thread, which owns the network manager; the finished handler holds its own copy
// of the shared promise, keeping it alive after this returns.
void startTransfer(const HTTPRequest& request, const Promise& promise) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(static_cast<int>(request.timeout.count()));
    // NoLessSafeRedirectPolicy follows redirects except from https down to http.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkAccessManager& network = KitThread::shared().network();
    QNetworkReply* reply = nullptr;
    // Methods other than GET and POST, such as PUT or DELETE, go out as custom requests carrying
    // the body.
    if (request.method == "GET")
        reply = network.get(networkRequest);
    else if (request.method == "POST")
        reply = network.post(networkRequest, request.body);
    else
        reply = network.sendCustomRequest(networkRequest, request.method, request.body);

    // Shared by both handlers: the progress handler aborts once the received count passes the
    // limit and sets the flag, which stops a second abort. The flag also lets the finished handler
    // report the size rather than the abort's cancellation error.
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
        // A missing status means no HTTP answer arrived; any error outside isStatusError's list,
        // such as a refused connection, a timeout or an abort, is a transport failure.
        if (!status.isValid() || !isStatusError(reply->error())) {
            fail(promise, HTTPError::transport, reply->errorString());
            return;
        }
        HTTPResponse response;
        response.status = status.toInt();
        response.headers = reply->rawHeaderPairs();
        response.body = reply->readAll();
        // Checked again on the body as read, apart from what the progress reports said.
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
    // Removes every existing header of that name in any letter case, then appends, so the new one
    // is last and alone; setting "user-agent" replaces an earlier "User-Agent".
    headers.removeIf([&](const auto& header) { return sameName(header.first, name); });
    headers.append({name, value});
}

// Returns the first header whose name matches regardless of case, or nullopt when none does.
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
    // With appName "App", version "1.2" and build "34" this gives "App/1.2 (build 34;
    // QuendrelKit)".
    return config.appName + u'/' + config.version + QStringLiteral(" (build ") + config.build +
           QStringLiteral("; QuendrelKit)");
}

HTTPRequest HTTPClient::prepare(HTTPRequest request) const {
    // Overrides any User-Agent the caller set, since setHeader replaces by name; only a timeout
    // left at platformDefaultTimeout takes the client's default.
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
    // The request is prepared on the calling thread and moved into the task; the future returns at
    // once and completes later from the finished handler on the kit thread.
    KitThread::shared().post([prepared = prepare(std::move(request)), promise] { startTransfer(prepared, promise); });
    return future;
}

} // namespace QuendrelKit
