#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace Nerlo {

class LocalSocketConnection;

// Listens on a local stream socket in the file system and accepts its connections when the owner asks. Those
// not yet accepted wait in the kernel's backlog, where they hold no descriptor of this process.
class LocalSocketServer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // Stops listening.
    ~LocalSocketServer() override;

    // Listens on a new socket file at `path`, which must not exist, readable and writable by this user alone;
    // the kernel holds at most about `backlog` connections that wait to be accepted, and refuses more.
    bool listen(const QString& path, int backlog);
    // Stops listening and removes the socket file.
    void close();
    bool isListening() const { return m_descriptor >= 0; }

    // Accepts the next waiting connection, made a child of `parent`. Null when none waits, or when accepting
    // failed: error() then tells why (0 when none waited).
    LocalSocketConnection* nextPendingConnection(QObject* parent);
    // The errno of the last listen() or nextPendingConnection() that failed, 0 after one that did not.
    int error() const { return m_error; }
    QString errorString() const;

Q_SIGNALS:
    // A connection waits. Emitted again only once nextPendingConnection() has found none waiting, so an owner
    // that accepts no more for now is not woken for each one that comes.
    void newConnection();

private:
    bool fail(int error);

    QString m_path;
    int m_descriptor = -1;
    int m_error = 0;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Nerlo
