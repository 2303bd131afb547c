#pragma once

#include "AppConfig.h"
#include "AtomicBox.h"
#include "HTTPClient.h"
#include "RemoteConfigPayload.h"
#include "platform/core/SerialExecutor.h"

#include <QFuture>
#include <QObject>
#include <optional>

namespace QuendrelKit {

// The kit's one holder of the server's configuration document. At start it loads the copy cached by an
// earlier run and announces it, then asks the server once for a fresh copy (revalidating with the
// entity tag it got earlier in this process), caches the raw answer, and announces it when it is the
// first fetch of the process or a change.
//
// Its state lives on its own serial executor; readers never wait for the network: `snapshot()` is a
// lock-protected copy of the payload in force. Every failure is silent and leaves the last good state
// in place. The object itself lives on the main thread, where `didChange` is delivered.
class RemoteConfig : public QObject {
    Q_OBJECT

public:
    using Payload = RemoteConfigPayload;
    using ReviewPrompt = RemoteConfigReviewPrompt;

    // The notice's name, for whoever forwards `didChange` under it.
    static constexpr QLatin1String didChangeNotification{"QuendrelKit.RemoteConfig.didChange"};

    // The process's instance, created on first use and living on the main thread.
    static RemoteConfig& shared();

    explicit RemoteConfig(QObject* parent = nullptr);
    // Waits for what runs on the executor; a fetch still awaiting the server is dropped.
    ~RemoteConfig() override;

    // Sets the address "/api/config/<slug>" on the configured server, the client and the cache file, loads
    // the cache, and starts one fetch. The future settles when that fetch is over; callers that must not
    // wait (the start-up) ignore it.
    QFuture<void> configure(const AppConfig& config);
    // Fetches once; does nothing before `configure`.
    QFuture<void> refresh();
    // Stores the bytes as the cache file (atomically; failures are ignored).
    QFuture<void> writeCache(const QByteArray& data);
    // Settles once everything handed to the executor before it has run: after `configure`, once the
    // cached copy is loaded, without waiting for the fetch.
    QFuture<void> settled() {
        return m_actor.run([] {});
    }

    // "config.json" in the kit's folder for the bundle identifier.
    static QString cacheFileURL(const QString& bundleId);

    // Callable from any thread.
    Payload snapshot() const { return m_payloadBox.get(); }
    bool hasAnnounced() const { return m_announced.get(); }
    bool hasCompletedFetch() const { return m_fetched.get(); }

    // Schedules one `didChange` on the main thread; without `force`, only when nothing was announced
    // before in this object's life.
    void notifyDidChange(bool force);

Q_SIGNALS:
    void didChange();

private:
    void loadCache();
    QFuture<void> fetch();
    void apply(const HTTPResponse& response);
    void storeCache(const QByteArray& data);

    // Touched only on the executor.
    Payload m_current;
    std::optional<QByteArray> m_etag;
    std::optional<HTTPClient> m_http;
    std::optional<QUrl> m_endpoint;
    std::optional<QString> m_cacheURL;

    AtomicBox<Payload> m_payloadBox;
    AtomicBox<bool> m_announced{false};
    AtomicBox<bool> m_fetched{false};

    // Declared last so it is destroyed first: its queue drains while the state above still exists.
    Nerlo::SerialExecutor m_actor;
};

} // namespace QuendrelKit
