/*
 * Sends HTTP requests through the network manager that the kit's thread owns, and settles one
 * shared promise per request. send() rejects non-HTTP addresses at once, prepares the request on
 * the caller's thread, then posts a task that turns it into an OnlineRequest on the kit's thread.
 * The manager's reply callback maps each outcome to a response or an HTTPFailure. Each branch
 * either adds a result or sets an exception, then finishes the promise.
 */
#include "HTTPClient.h"

#include "KitThread.h"
#include "OnlineModule.h"
#include "platform/core/GuardedThen.h"

namespace QuendrelKit {

namespace {

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Settled on the kit's thread and continued on others.
using Promise = Nerlo::SharedPromise<HTTPResponse>;

// Sets the failure as the future's exception before finishing, so resultOf() sees no result and
// yields nothing.
void fail(const Promise& promise, HTTPError code, const QString& text) {
    promise.setException(HTTPFailure(code, text));
    promise.finish();
}

void startTransfer(OnlineNetwork* network, HTTPRequest request, const Promise& promise) {
    // Null when the online module cannot be opened; the request then fails as a transport error.
    if (!network) {
        fail(promise, HTTPError::transport, OnlineModule::unavailableText());
        return;
    }
    OnlineRequest sent;
    sent.url = std::move(request.url);
    sent.method = std::move(request.method);
    sent.headers = std::move(request.headers);
    sent.body = std::move(request.body);
    // Narrowed to int; the usual values (15000 ms or 60000 ms) fit easily.
    sent.timeoutMs = static_cast<int>(request.timeout.count());
    sent.maxBodySize = HTTPClient::maxBodySize;
    network->send(sent, [promise](OnlineReply reply) {
        switch (reply.outcome) {
        case OnlineReply::Outcome::answered:
            promise.addResult(HTTPResponse{reply.status, std::move(reply.headers), std::move(reply.body)});
            promise.finish();
            return;
        case OnlineReply::Outcome::oversized:
            // The manager stopped reading at maxBodySize, 1024 * 1024 bytes.
            fail(promise, HTTPError::transport, QStringLiteral("the answer's body is larger than 1 MiB"));
            return;
        case OnlineReply::Outcome::notHTTP:
            fail(promise, HTTPError::invalidResponse, reply.errorText);
            return;
        case OnlineReply::Outcome::failed:
            // Falls through to the transport failure below, as does any outcome not named here.
            break;
        }
        fail(promise, HTTPError::transport, reply.errorText);
    });
}

} // namespace

void HTTPRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    // Drops every earlier header of that name in any case, e.g. both "user-agent" and
    // "USER-AGENT", so exactly one remains after the append.
    headers.removeIf([&](const auto& header) { return sameName(header.first, name); });
    headers.append({name, value});
}

// When a name repeats, the first match wins.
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
    // For appName "Notes", version "2.1" and build "40", this gives "Notes/2.1 (build 40;
    // QuendrelKit)".
    return config.appName + u'/' + config.version + QStringLiteral(" (build ") + config.build +
           QStringLiteral("; QuendrelKit)");
}

HTTPRequest HTTPClient::prepare(HTTPRequest request) const {
    request.setHeader("User-Agent", m_userAgent.toUtf8());
    // Compared by value, so a caller who sets exactly 60000 ms is shortened too; 30000 ms stays.
    if (request.timeout == HTTPRequest::platformDefaultTimeout)
        request.timeout = m_defaultTimeout;
    return request;
}

QFuture<HTTPResponse> HTTPClient::send(HTTPRequest request) const {
    // The future is taken first so that an early failure still returns one that is already
    // settled.
    const Promise promise;
    QFuture<HTTPResponse> future = promise.future();
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Other schemes would have the manager read files or data URLs: no such answer is an HTTP one.
        fail(promise, HTTPError::invalidResponse, QStringLiteral("not an HTTP address"));
        return future;
    }
    // The thread that runs the task, not whichever is shared when it runs: at exit the shared one may
    // already be a new thread, whose manager this thread must not touch.
    KitThread& thread = KitThread::shared();
    // prepare() runs here on the caller's thread; only the prepared copy crosses to the kit's
    // thread.
    thread.post([&thread, prepared = prepare(std::move(request)), promise] {
        startTransfer(thread.network(), prepared, promise);
    });
    return future;
}

} // namespace QuendrelKit
