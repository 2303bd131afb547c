#pragma once

#include "HandOff.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class QLockFile;

namespace Nerlo {

class LocalSocketConnection;
class LocalSocketServer;

// One Nerlo per user. The first start takes a lock file in a private folder of the user's runtime folder and
// listens on a local socket beside it; a later start finds the lock taken, hands its links to the socket
// and ends. Only the same user reaches the socket: the folder is 0700 and owned by the user, the socket is
// user-only, and every peer's uid is checked. A client that opens connections without end cannot take every
// descriptor of the process: at most maxPeers are served at once, the rest wait in the socket's backlog. And
// when accepting fails all the same (the process or the system has no descriptor left), it stops listening for
// a while and tries again, until a descriptor is free.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        primary,       // the lock is ours and the socket listens
        taken,         // another live Nerlo holds the lock
        foreignFolder, // the private folder is there, and another user's
        failed,        // no private folder, or the socket cannot listen
    };

    static constexpr int maxPeers = 8;
    // While accepting fails, the next attempt waits this long.
    static constexpr std::chrono::seconds listenRetryDelay{1};

    explicit SingleInstance(QString folder = defaultFolder(), QObject* parent = nullptr);
    SingleInstance(QString folder, TimerFactory& timers, QObject* parent = nullptr);
    // Stops listening and releases the lock.
    ~SingleInstance() override;

    // "studio.quendrel.Nerlo" in the user's runtime folder ($XDG_RUNTIME_DIR); in the user's cache folder
    // when there is none, or it is not the user's (logged).
    static QString defaultFolder();

    QString folder() const { return m_folder; }

    // Takes the lock, taking over one whose holder has died, and listens.
    Claim claim();

    // For a later start: connects (retrying while the holder is still starting), sends the hand-off and
    // waits for the answer, all within the time-out. Blocks the calling thread; true once answered.
    static bool handOver(const QString& folder, const HandOff& handOff,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

Q_SIGNALS:
    // One accepted message of a later start, after it has been answered.
    void handOffReceived(const Nerlo::HandOff& handOff);

private:
    void acceptConnections();
    void serve(LocalSocketConnection* peer);
    void readFrom(LocalSocketConnection* peer);

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<LocalSocketServer> m_server;
    std::unique_ptr<Timer> m_listenRetry;
    int m_peers = 0;
    bool m_stoppedListening = false;
};

enum class PrivateFolder { ready, foreign, unusable };

// Makes `path` a folder of the current user with mode 0700, refusing a link, a file or another user's
// folder in its place: `foreign` when what is there is another user's, `unusable` for anything else.
PrivateFolder ensurePrivateFolder(const QString& path);

} // namespace Nerlo
