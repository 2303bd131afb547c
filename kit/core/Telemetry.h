#pragma once

#include "AppConfig.h"
#include "HTTPClient.h"

#include <QFuture>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace QuendrelKit {

class RemoteConfig;

// Anonymous usage events, one small JSON document per event, fire and forget: POST "/api/telemetry"
// with the slug, the version, the install identifier, the event and its properties. Whether an event is
// sent is decided per event by the remote configuration's telemetry switch. Nothing is reported back:
// a failed transfer is logged at debug level as "telemetry drop: <error>", any answer is taken as done.
class Telemetry {
public:
    // The process's instance, reading the process's remote configuration.
    static Telemetry& shared();

    explicit Telemetry(const RemoteConfig& remoteConfig);

    // Takes the configuration, the client and the address, and reads the install identifier once
    // (creating it when the keychain has none). Each call replaces all four. Without a server nothing is
    // ever sent, and the keychain is left alone.
    void configure(const AppConfig& config);

    // Returns at once. Property values kept: QString, 64-bit integers (qint64), double and bool; any
    // other type (int, float, dates, lists...) drops the property, and so does a number JSON cannot
    // hold (NaN, infinity). The future settles when the event has been answered or dropped; nobody
    // needs to wait for it.
    QFuture<void> track(const QString& event, const QVariantMap& props = {});
    // "app.update" with "from" and "to".
    QFuture<void> trackUpdate(const QString& from, const QString& to);

    static QVariantMap sanitize(const QVariantMap& props);

private:
    const RemoteConfig& m_remoteConfig;
    mutable QMutex m_mutex;
    std::optional<AppConfig> m_config;
    std::optional<HTTPClient> m_http;
    std::optional<QUrl> m_endpoint;
    std::optional<QString> m_installId;
};

} // namespace QuendrelKit
