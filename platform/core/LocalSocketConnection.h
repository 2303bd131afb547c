#pragma once

#include <QByteArray>
#include <QObject>
#include <optional>
#include <sys/types.h>

class QSocketNotifier;

namespace Nerlo {

// One connected stream socket of the local socket server, read and written on the thread that owns it without
// ever blocking: what arrives is buffered until the owner reads it, and what the socket does not take at once
// waits here until it does.
class LocalSocketConnection : public QObject {
    Q_OBJECT

public:
    // Takes over `descriptor`, a connected non-blocking stream socket.
    explicit LocalSocketConnection(int descriptor, QObject* parent = nullptr);
    ~LocalSocketConnection() override;

    // The user of the process at the other end, as the kernel recorded it when that process connected.
    std::optional<uid_t> peerUserId() const;

    bool isOpen() const { return m_descriptor >= 0; }

    qsizetype bytesAvailable() const { return m_received.size(); }
    // The first `size` bytes received (fewer when fewer have come), left in place.
    QByteArray peek(qsizetype size) const { return m_received.first(qMin(size, m_received.size())); }
    // Takes the first `size` bytes received (fewer when fewer have come).
    QByteArray read(qsizetype size);

    // Writes what the socket takes now and the rest as it takes more.
    void write(const QByteArray& bytes);
    // Closes once everything written has gone out.
    void closeAfterWriting();
    // Closes at once, dropping whatever has not gone out. Emits closed() the first time.
    void close();

Q_SIGNALS:
    // More bytes have been received.
    void readyRead();
    // The connection has ended: closed here, by the other end, or by an error.
    void closed();

private:
    void receive();
    void send();

    int m_descriptor;
    QSocketNotifier* m_readable;
    QSocketNotifier* m_writable;
    QByteArray m_received;
    QByteArray m_unsent;
    bool m_closeAfterWriting = false;
};

} // namespace Nerlo
