#pragma once

#include "AppConfig.h"
#include "platform/core/Failure.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QUrl>
#include <chrono>
#include <utility>

namespace QuendrelKit {

enum class HTTPError {
    transport,      // no connection, time-out, an oversized body, any other failure of the transfer
    invalidResponse // the answer is not an HTTP response
};
using HTTPFailure = Nerlo::CodedFailure<HTTPError>;

using HTTPHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct HTTPRequest {
    // What a request carries when its maker sets no time-out of its own.
    static constexpr std::chrono::milliseconds platformDefaultTimeout{60000};

    QUrl url;
    QByteArray method = "GET";
    HTTPHeaders headers;
    QByteArray body;
    // The longest wait for the next byte of the answer.
    std::chrono::milliseconds timeout = platformDefaultTimeout;

    // Replaces every header of that name (names compare without case).
    void setHeader(const QByteArray& name, const QByteArray& value);
};

struct HTTPResponse {
    int status = 0;
    HTTPHeaders headers;
    QByteArray body;

    // Absent when the answer has no such header (names compare without case).
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// Sends one prepared request over the kit's one network access manager. Whatever the status, an answer
// is a response for the caller to judge: a 404 or a 500 comes back with its body. Only a failed
// transfer is an error. TLS is verified as the system does, and a redirect never leads from https to
// http. Copied freely; a copy sends through the same manager.
class HTTPClient {
public:
    // What a request with the platform's default time-out is sent with.
    static constexpr std::chrono::milliseconds shortenedTimeout{15000};
    // A longer body is abandoned as a transport failure, so no answer can take unbounded memory.
    static constexpr qint64 maxBodySize = 1024 * 1024;

    // `defaultTimeout` replaces the platform's default time-out; tests shorten it so a silent server
    // does not hold them for 15 s.
    explicit HTTPClient(QString userAgent, std::chrono::milliseconds defaultTimeout = shortenedTimeout);

    // The kit's client for an application: "<appName>/<version> (build <build>; QuendrelKit)".
    static HTTPClient forConfig(const AppConfig& config);
    static QString userAgent(const AppConfig& config);

    const QString& userAgent() const { return m_userAgent; }
    std::chrono::milliseconds defaultTimeout() const { return m_defaultTimeout; }

    // The request as it leaves: this client's User-Agent in place of any the caller set, and the
    // platform's default time-out replaced by the shortened one (any other time-out stays).
    HTTPRequest prepare(HTTPRequest request) const;

    // Settles on the kit's thread with the response, or with HTTPFailure. Continue it with guardedThen:
    // on your own thread with a receiver, or on the kit's thread without one.
    QFuture<HTTPResponse> send(HTTPRequest request) const;

private:
    QString m_userAgent;
    std::chrono::milliseconds m_defaultTimeout;
};

} // namespace QuendrelKit
