/*
 * Builds and sends one JSON POST per tracked event. configure stores the config, HTTP client,
 * endpoint and install identifier under a mutex. track checks the remote switch, copies what it
 * needs under the lock, and sends only after unlocking, so the network call never holds the lock.
 * Properties pass first through sanitize, which keeps string, 64-bit integer, double and bool
 * values, and then through propsObject, which also drops non-finite doubles.
 */
#include "Telemetry.h"

#include "InstallID.h"
#include "KitLogging.h"
#include "RemoteConfig.h"
#include "ServerEndpoint.h"
#include "platform/core/GuardedThen.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace QuendrelKit {

namespace {

// The word-sized integer: `long` and `long long` are both 64 bits on the Linux targets.
bool isWordInteger(int type) {
    // Long counts only when it is as wide as qint64; with a 32-bit long, a Long value is dropped
    // just like int.
    return type == QMetaType::LongLong || (type == QMetaType::Long && sizeof(long) == sizeof(qint64));
}

// Unlisted types are skipped without notice. Since sanitize runs first, the only extra drop here
// is a NaN or infinite double: {"ratio": NaN} yields an empty object.
QJsonObject propsObject(const QVariantMap& props) {
    QJsonObject object;
    for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
        const int type = it->typeId();
        if (type == QMetaType::QString)
            object.insert(it.key(), it->toString());
        else if (isWordInteger(type))
            object.insert(it.key(), it->toLongLong());
        else if (type == QMetaType::Double && std::isfinite(it->toDouble()))
            object.insert(it.key(), it->toDouble());
        else if (type == QMetaType::Bool)
            object.insert(it.key(), it->toBool());
    }
    return object;
}

} // namespace

Telemetry& Telemetry::shared() {
    // A function-local static, created on the first call and kept for the life of the process,
    // bound to the shared remote configuration.
    static Telemetry instance(RemoteConfig::shared());
    return instance;
}

Telemetry::Telemetry(const RemoteConfig& remoteConfig) : m_remoteConfig(remoteConfig) {}

void Telemetry::configure(const AppConfig& config) {
    const auto endpoint = ServerEndpoint::make(config, QStringLiteral("/api/telemetry"));
    // Read before taking the lock: the keychain may take a moment to answer.
    const std::optional<QString> installId = endpoint ? std::optional(InstallID::value(config.bundleId)) : std::nullopt;
    QMutexLocker locker(&m_mutex);
    // All four fields are replaced together under the lock, so track never sees a mix of old and
    // new configuration.
    m_config = config;
    m_http = HTTPClient::forConfig(config);
    m_endpoint = endpoint;
    m_installId = installId;
}

QFuture<void> Telemetry::track(const QString& event, const QVariantMap& props) {
    // The switch is read on every call, before the lock, so turning it off remotely stops later
    // events without reconfiguring.
    if (!m_remoteConfig.snapshot().telemetry.enabled)
        return QtFuture::makeReadyFuture();
    QMutexLocker locker(&m_mutex);
    // Until configure has supplied every piece, each event is dropped and an already finished
    // future is returned.
    if (!m_config || !m_http || !m_endpoint || !m_installId)
        return QtFuture::makeReadyFuture();
    const QJsonObject body{
        {QStringLiteral("slug"), m_config->slug},
        {QStringLiteral("version"), m_config->version},
        {QStringLiteral("installId"), *m_installId},
        {QStringLiteral("event"), event},
        {QStringLiteral("props"), propsObject(sanitize(props))},
    };
    HTTPRequest request;
    request.url = *m_endpoint;
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // The client is copied so the send can run after the lock is released.
    const HTTPClient http = *m_http;
    locker.unlock();

    // Any status is an answer: the event is done. Both steps run where the send finishes, on the kit's thread.
    auto answered = Nerlo::guardedThen(http.send(std::move(request)), [](const HTTPResponse&) {});
    // A failure becomes a debug log line, and the returned future then finishes without passing on
    // an error.
    return Nerlo::guardedOnFailed(answered, [](const Nerlo::Failure& failure) {
        qCDebug(KitLogger::telemetry, "telemetry drop: %s", qUtf8Printable(failure.text()));
    });
}

QFuture<void> Telemetry::trackUpdate(const QString& from, const QString& to) {
    return track(QStringLiteral("app.update"), {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
}

// Filters by exact metatype id: {"n": int 3, "m": qint64 3} keeps only "m".
QVariantMap Telemetry::sanitize(const QVariantMap& props) {
    QVariantMap kept;
    for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
        const int type = it->typeId();
        if (type == QMetaType::QString || isWordInteger(type) || type == QMetaType::Double || type == QMetaType::Bool)
            kept.insert(it.key(), *it);
    }
    return kept;
}

} // namespace QuendrelKit
