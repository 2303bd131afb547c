/*
 * Runs the configuration holder's work on its serial executor. configure sets the endpoint, the
 * client and the cache path, loads the cached document and starts a fetch; refresh fetches again.
 * A fetch sends the stored entity tag, and apply turns the answer into the payload in force, the
 * cache file and the fetched flag, then decides whether to announce. Announcements are queued to
 * the object's thread. shared() builds a single instance on the application's thread, and a post
 * routine deletes it.
 */
#include "RemoteConfig.h"

#include "KitPaths.h"
#include "ServerEndpoint.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/GuardedThen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace QuendrelKit {

namespace {

RemoteConfig* sharedInstance = nullptr;

} // namespace

RemoteConfig& RemoteConfig::shared() {
    // The instance is moved to the application's thread so queued didChange emissions arrive there
    // even when the first use comes from a worker thread; the post routine deletes it when the
    // application shuts down.
    static RemoteConfig* const instance = [] {
        auto* created = new RemoteConfig;
        if (auto* app = QCoreApplication::instance(); app && created->thread() != app->thread())
            created->moveToThread(app->thread());
        sharedInstance = created;
        qAddPostRoutine([] {
            delete sharedInstance;
            sharedInstance = nullptr;
        });
        return created;
    }();
    return *instance;
}

RemoteConfig::RemoteConfig(QObject* parent)
    : QObject(parent), m_payloadBox(Payload::defaultPayload()), m_actor(QStringLiteral("quendrelkit.RemoteConfig")) {}

RemoteConfig::~RemoteConfig() = default;

QString RemoteConfig::cacheFileURL(const QString& bundleId) {
    return KitPaths::folder(bundleId) + QStringLiteral("/config.json");
}

QFuture<void> RemoteConfig::configure(const AppConfig& config) {
    return m_actor
        .run([this, config] {
            m_endpoint = ServerEndpoint::make(config, QStringLiteral("/api/config/") + config.slug);
            m_http = HTTPClient::forConfig(config);
            m_cacheURL = cacheFileURL(config.bundleId);
            loadCache();
            return fetch();
        })
        .unwrap();
}

QFuture<void> RemoteConfig::refresh() {
    return m_actor.run([this] { return fetch(); }).unwrap();
}

QFuture<void> RemoteConfig::writeCache(const QByteArray& data) {
    return m_actor.run([this, data] { storeCache(data); });
}

void RemoteConfig::notifyDidChange(bool force) {
    // The flag is set on every call, forced or not. Example: a cache load forces the first
    // announcement, so a later unforced call schedules nothing.
    const bool announcedBefore = m_announced.exchange(true);
    if (!force && announcedBefore)
        return;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT didChange(); }, Qt::QueuedConnection);
}

void RemoteConfig::loadCache() {
    Payload payload;
    // Any Nerlo::Failure from reading or decoding leaves the default payload in place and
    // announces nothing.
    try {
        payload = Payload::decode(Nerlo::AtomicFile::readRegular(*m_cacheURL, Payload::maxDocumentSize));
    } catch (const Nerlo::Failure&) {
        return;
    }
    m_current = payload;
    m_payloadBox.set(payload);
    // Forced, so the cached document is announced even when an earlier announcement has already
    // happened.
    notifyDidChange(true);
}

QFuture<void> RemoteConfig::fetch() {
    // Before configure there is nothing to ask, so the future settles at once.
    if (!m_endpoint || !m_http)
        return QtFuture::makeReadyFuture();
    HTTPRequest request;
    request.url = *m_endpoint;
    if (m_etag)
        request.setHeader("If-None-Match", *m_etag);
    // The response is applied on the executor's context, which keeps the executor-only state
    // touched only there.
    auto applied = Nerlo::guardedThen(m_http->send(request), m_actor.context(),
                                      [this](const HTTPResponse& response) { apply(response); });
    return Nerlo::guardedOnFailed(applied, m_actor.context(), [] {
        // The server could not be reached: the payload in force stays.
    });
}

void RemoteConfig::apply(const HTTPResponse& response) {
    const bool fetchedBefore = m_fetched.get();
    // A 304 answer means the tagged copy is still current: the payload stays, and only the first
    // completed fetch of the process is announced.
    if (response.status == 304) {
        m_fetched.set(true);
        if (!fetchedBefore)
            notifyDidChange(true);
        return;
    }
    // Any other status is ignored and does not mark the fetch as completed.
    if (response.status != 200)
        return;
    Payload payload;
    try {
        payload = Payload::decode(response.body);
    } catch (const Nerlo::DecodingFailure&) {
        return;
    }
    const bool unchanged = payload == m_current;
    m_current = payload;
    m_payloadBox.set(payload);
    m_etag = response.header("ETag");
    // The raw body is cached, so loadCache later decodes exactly what the server sent.
    storeCache(response.body);
    m_fetched.set(true);
    // The first fetch of the process announces even an unchanged payload; later fetches announce
    // only when the decoded payload differs from the previous one.
    notifyDidChange(!(fetchedBefore && unchanged));
}

void RemoteConfig::storeCache(const QByteArray& data) {
    if (!m_cacheURL)
        return;
    // The folder is made before each write, so a folder removed since the last write is created
    // again.
    KitPaths::makePrivateFolder(QFileInfo(*m_cacheURL).path());
    try {
        Nerlo::AtomicFile::write(*m_cacheURL, data);
    } catch (const Nerlo::FileFailure&) {
        // The copy in memory stays in force; the next launch starts from the older cache.
    }
}

} // namespace QuendrelKit

#include "moc_RemoteConfig.cpp"
