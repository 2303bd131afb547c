#pragma once

#include "AppConfig.h"
#include "CrashPayload.h"
#include "HTTPClient.h"

#include <QFuture>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace QuendrelKit {

struct NamedLogger;

// The on-disk queue of crash reports: "crashes" in the kit's folder, one JSON file per report, posted to
// the server at a later start and removed once the server has taken it.
//
// A report is written in a sibling folder and renamed into the queue, so the queue only ever holds
// complete reports: a temporary file inside the queue would be posted as one.
class CrashUploader {
public:
    static constexpr qint64 maxReportSize = 1024 * 1024;

    explicit CrashUploader(const AppConfig& config);
    // `http` replaces the kit's client (tests shorten its time-out).
    CrashUploader(const AppConfig& config, HTTPClient http);
    ~CrashUploader();

    CrashUploader(const CrashUploader&) = delete;
    CrashUploader& operator=(const CrashUploader&) = delete;

    static QString queueFolder(const QString& bundleId);
    static QString stagingFolder(const QString& bundleId);

    // "/api/crashes" on the server; absent when the build names none, and then nothing is posted.
    const std::optional<QUrl>& endpoint() const { return m_endpoint; }
    const QString& queueDir() const { return m_queueDir; }

    // Encodes and queues the report; failures are dropped.
    void persist(const CrashPayload& payload) const;

    // Queues `size` bytes as "<occurredAt>-<UUID>.json", readable by the user alone, durably. Uses only
    // async-signal-safe calls and the folders opened when the uploader was made. False when it was not
    // written.
    bool writeReport(const char* data, std::size_t size, std::int64_t occurredAt) const noexcept;

    // Posts every queued file once, one after another, and deletes each the server took (2xx or 400).
    // Settles when the last one is done; never blocks a thread, never fails.
    QFuture<void> flush() const;

private:
    std::optional<QUrl> m_endpoint;
    QString m_queueDir;
    HTTPClient m_http;
    std::shared_ptr<NamedLogger> m_log;
    int m_queueFd = -1;
    int m_stagingFd = -1;
};

} // namespace QuendrelKit
