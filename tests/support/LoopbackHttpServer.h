#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <utility>

class QTcpSocket;

namespace Nerlo::Testing {

// A real HTTP/1.1 server on 127.0.0.1 at a port the system picks, for tests of code that talks to a
// server. Each route (method and path) answers as scripted; a route without a script answers 404.
// Every request is recorded as it arrives. It runs on the thread that made it, so the test must spin
// the event loop (Testing::await, QSignalSpy::wait) while a client waits for it.
class LoopbackHttpServer : public QObject {
    Q_OBJECT

public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    struct Reply {
        enum class Kind { respond, closeWithoutAnswer, neverAnswer };
        Kind kind = Kind::respond;
        int status = 200;
        Headers headers;
        QByteArray body;

        static Reply respond(int status, QByteArray body = {}, Headers headers = {}) {
            return {Kind::respond, status, std::move(headers), std::move(body)};
        }
        // Closes the connection as soon as the request has arrived.
        static Reply closeWithoutAnswer() { return {Kind::closeWithoutAnswer, 0, {}, {}}; }
        // Keeps the connection open and says nothing.
        static Reply neverAnswer() { return {Kind::neverAnswer, 0, {}, {}}; }
    };

    struct Request {
        QByteArray method;
        QByteArray path; // with the query, as sent
        Headers headers;
        QByteArray body;

        // Empty when absent (names compare without case).
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    explicit LoopbackHttpServer(QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    // "http://127.0.0.1:<port>", no path.
    QUrl baseUrl() const;
    QUrl url(const QString& path) const;

    // Replaces the route's script: every later request to it gets this reply.
    void on(const QByteArray& method, const QByteArray& path, Reply reply);

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsTo(const QByteArray& path) const;

    // An address on which nothing listens: a connection to it is refused.
    static QUrl refusingUrl();

Q_SIGNALS:
    void requestReceived();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_routes;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace Nerlo::Testing
