#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

namespace QuendrelKit {

// The review prompt's tuning as the server publishes it; every key is required when the object is there.
struct RemoteConfigReviewPrompt {
    bool enabled = true;
    qint64 afterDays = 15;
    qint64 minUseDays = 5;
    qint64 repeatAfterDays = 30;
    qint64 maxPrompts = 3;

    static RemoteConfigReviewPrompt defaults() { return {}; }
    bool operator==(const RemoteConfigReviewPrompt&) const = default;
};

// The server's document for one application. Accepted whole or not at all: a missing "features" or
// "telemetry", a value of the wrong type anywhere, or a body over 1 MiB rejects the document.
struct RemoteConfigPayload {
    struct Telemetry {
        bool enabled = true;
        bool operator==(const Telemetry&) const = default;
    };

    static constexpr qint64 maxDocumentSize = 1024 * 1024;

    QMap<QString, bool> features;
    Telemetry telemetry;
    std::optional<RemoteConfigReviewPrompt> reviewPrompt;

    // No features, telemetry on, the review prompt's built-in tuning.
    static RemoteConfigPayload defaultPayload() { return {}; }

    RemoteConfigReviewPrompt reviewPromptSettings() const { return reviewPrompt.value_or(RemoteConfigReviewPrompt{}); }

    // Throws DecodingFailure. Unknown keys are ignored; a null "reviewPrompt" counts as absent.
    static RemoteConfigPayload decode(const QByteArray& document);
    // "features" and "telemetry" always, "reviewPrompt" when present.
    QJsonObject toJson() const;

    bool operator==(const RemoteConfigPayload&) const = default;
};

} // namespace QuendrelKit
