#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <optional>

namespace Nerlo {

// The client end of a local stream socket for a caller with nothing else to do meanwhile: each call blocks
// the calling thread, never past the deadline it is given.
class LocalSocketClient {
public:
    LocalSocketClient() = default;
    ~LocalSocketClient();
    LocalSocketClient(const LocalSocketClient&) = delete;
    LocalSocketClient& operator=(const LocalSocketClient&) = delete;

    // Connects to the socket at `path`, trying again while nothing listens there yet or its backlog is full.
    // One attempt is made even when the deadline has passed.
    bool connectTo(const QString& path, QDeadlineTimer deadline);
    // Writes all of `bytes`; false when the other end has gone or the deadline passes first.
    bool write(const QByteArray& bytes, QDeadlineTimer deadline);
    // Reads exactly `size` bytes; none when the other end closes first or the deadline passes.
    std::optional<QByteArray> read(qsizetype size, QDeadlineTimer deadline);

private:
    // Waits until the socket is ready for `events` (poll's); false once the deadline has passed.
    bool waitFor(short events, QDeadlineTimer deadline) const;

    int m_descriptor = -1;
};

} // namespace Nerlo
