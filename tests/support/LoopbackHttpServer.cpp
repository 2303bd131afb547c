/*
 * Serves scripted HTTP replies to local test clients. accept registers each new socket with an
 * empty buffer, and readFrom appends the bytes that arrive and peels off each complete request
 * with takeRequest. answer then looks up the route and writes the scripted reply. Every parsed
 * request is recorded in m_requests before it is answered. A socket leaves m_buffers when it
 * disconnects or when its route closes it, so readFrom checks the map again after each answer.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>
#include <optional>

namespace Nerlo::Testing {

namespace {

// Joins method and path with one space, so GET and /a give "GET /a"; on and answer must build keys
// the same way to meet.
QByteArray routeKey(const QByteArray& method, const QByteArray& path) {
    return method + ' ' + path;
}

// Any status without a phrase of its own here gets the word "Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Parses one complete request from the front of `buffer` and removes it; nothing while it is incomplete.
std::optional<LoopbackHttpServer::Request> takeRequest(QByteArray& buffer) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    // Lines are split on LF alone; the trimmed() calls below drop the CR that each line still ends
    // with.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    LoopbackHttpServer::Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or with nothing before it, are skipped and not recorded as headers.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // A later Content-Length line overrides an earlier one; a missing or non-numeric value
        // leaves a length of 0, meaning no body.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // Headers ending at offset 40 with Content-Length 5 need 40 + 4 + 5 = 49 bytes; with fewer,
    // the buffer is left untouched until more arrives.
    const qsizetype total = headerEnd + 4 + contentLength;
    if (buffer.size() < total)
        return std::nullopt;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    // Removing exactly this request leaves any request pipelined behind it at the front for the
    // next call.
    buffer.remove(0, total);
    return request;
}

} // namespace

QByteArray LoopbackHttpServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool LoopbackHttpServer::Request::hasHeader(const QByteArray& name) const {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

LoopbackHttpServer::LoopbackHttpServer(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    // Port 0 lets the system choose a free port; if listening fails, the whole test process stops.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("the loopback server cannot listen: %s", qPrintable(m_server.errorString()));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Aborting drops the connections still open, such as those held by neverAnswer routes.
    for (QTcpSocket* socket : m_buffers.keys())
        socket->abort();
}

QUrl LoopbackHttpServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    QUrl url = baseUrl();
    url.setPath(path);
    return url;
}

void LoopbackHttpServer::on(const QByteArray& method, const QByteArray& path, Reply reply) {
    m_routes.insert(routeKey(method, path), std::move(reply));
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requestsTo(const QByteArray& path) const {
    QList<Request> matching;
    for (const Request& request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

QUrl LoopbackHttpServer::refusingUrl() {
    // A port the system just gave out and took back: nothing listens on it for the rest of the test.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

void LoopbackHttpServer::accept() {
    // Takes every pending connection, since one newConnection signal may stand for several.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // As children of the server, sockets that never disconnect are deleted along with it.
        socket->setParent(this);
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket) {
    auto buffer = m_buffers.find(socket);
    if (buffer == m_buffers.end())
        return;
    buffer->append(socket->readAll());
    // Handles each complete request already buffered; an incomplete one waits for the next
    // readyRead.
    while (auto request = takeRequest(*buffer)) {
        m_requests.append(*request);
        answer(socket, *request);
        Q_EMIT requestReceived();
        // A closing route removes the socket from m_buffers, and slots on requestReceived may
        // change the map, so the entry is checked and looked up anew rather than reusing the old
        // iterator.
        if (!m_buffers.contains(socket))
            return;
        buffer = m_buffers.find(socket);
    }
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const Request& request) {
    // Routes match on the path without its query, so /a?x=1 gets the script for /a, while the
    // recorded request keeps the query.
    QByteArray path = request.path;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    const Reply reply = m_routes.value(routeKey(request.method, path), Reply::respond(404, "no such route"));
    switch (reply.kind) {
    case Reply::Kind::neverAnswer:
        return;
    case Reply::Kind::closeWithoutAnswer:
        // The socket is deleted later rather than at once because this runs inside its own
        // readyRead.
        socket->abort();
        m_buffers.remove(socket);
        socket->deleteLater();
        return;
    case Reply::Kind::respond:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        // A Content-Length the script gives is sent as is, and the automatic one below is then
        // left out.
        hasLength = hasLength || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    // A 304 has no body, and says nothing of one.
    if (!hasLength && reply.status != 304 && reply.status != 204)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    socket->write(head + "\r\n" + reply.body);
}

} // namespace Nerlo::Testing
