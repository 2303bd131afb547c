#pragma once

#include "HTTPClient.h"
#include "RemoteConfigPayload.h"
#include "platform/core/Clock.h"
#include "platform/core/Failure.h"

#include <QFuture>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace QuendrelKit {

class Telemetry;

namespace ReviewPromptPolicy {

// The counters the decision reads, as stored in the user defaults.
struct Usage {
    std::optional<double> firstUseAt; // seconds since 1970
    qint64 useDays = 0;
    qint64 presentations = 0;
    std::optional<double> lastPresentedAt; // seconds since 1970
    qint64 useDaysAtLastPresentation = 0;
    bool completed = false;

    bool operator==(const Usage&) const = default;
};

} // namespace ReviewPromptPolicy

// Why a written review was not taken: the server answered outside 200-299 (`status`, with its code), or
// the request did not complete (`transport`).
class ReviewSubmitFailure : public Nerlo::Failure {
public:
    enum class Kind { status, transport };

    static ReviewSubmitFailure status(int code);
    static ReviewSubmitFailure transport();

    Kind kind() const { return m_kind; }
    int code() const { return m_code; }
    bool operator==(const ReviewSubmitFailure& other) const { return m_kind == other.m_kind && m_code == other.m_code; }

    void raise() const override { throw *this; }
    ReviewSubmitFailure* clone() const override { return new ReviewSubmitFailure(*this); }

private:
    ReviewSubmitFailure(Kind kind, int code, QString text) : Failure(std::move(text)), m_kind(kind), m_code(code) {}
    Kind m_kind;
    int m_code;
};

// Decides when Nerlo may ask for a review, keeps the usage counters that decision needs in the user
// defaults, and sends a written review to the server. Main thread only.
class ReviewPrompt : public QObject {
    Q_OBJECT

public:
    using Settings = RemoteConfigReviewPrompt;
    using SubmitError = ReviewSubmitFailure;

    static inline const QString firstUseAtKey = QStringLiteral("quendrelkit.reviewPrompt.firstUseAt");
    static inline const QString lastUseDayKey = QStringLiteral("quendrelkit.reviewPrompt.lastUseDay");
    static inline const QString useDaysKey = QStringLiteral("quendrelkit.reviewPrompt.useDays");
    static inline const QString presentationsKey = QStringLiteral("quendrelkit.reviewPrompt.presentations");
    static inline const QString lastPresentedAtKey = QStringLiteral("quendrelkit.reviewPrompt.lastPresentedAt");
    static inline const QString useDaysAtLastPresentationKey =
        QStringLiteral("quendrelkit.reviewPrompt.useDaysAtLastPresentation");
    static inline const QString completedAtKey = QStringLiteral("quendrelkit.reviewPrompt.completedAt");

    static const QStringList& supportedLanguageCodes();

    // `clock` and `telemetry` are not owned and must outlive the prompt. `timeZone` is the calendar the
    // day key is counted in.
    ReviewPrompt(QString slug, QUrl backendBaseURL, HTTPClient http, std::shared_ptr<QSettings> defaults,
                 QTimeZone timeZone, const Nerlo::Clock& clock, std::function<Settings()> settings,
                 std::function<QString()> installId, Telemetry& telemetry, QObject* parent = nullptr);

    void recordUse();
    // Never without a server: a review could not be sent.
    bool shouldPresent() const;
    void markPresented();
    // No rating sheet exists on this platform and nothing calls this: it counts the prompt and opens
    // nothing.
    void requestReview();

    // Settles on the main thread: done when the server took the review, else ReviewSubmitFailure (a
    // transport failure at once when there is no server).
    QFuture<void> submit(qint64 rating, const std::optional<QString>& comment, const std::optional<QString>& name,
                         const QString& localeIdentifier);

    // Whether a window the user works in is up: a visible, not minimised top-level window or dialog with
    // a frame, at the normal level (not staying on top, not a tool window or popup). Needs a
    // QGuiApplication.
    static bool hasVisibleTitledWindow();

    ReviewPromptPolicy::Usage loadUsage() const;
    QString dayKey(const QDateTime& date) const;
    static QString languageCode(const QString& localeIdentifier);
    // A number under the key is seconds since 1970; anything else is no date.
    std::optional<double> storedDate(const QString& key) const;

    QSettings& defaults() const { return *m_defaults; }
    // "<appName>/..." as the bootstrap's client sends it.
    const HTTPClient& http() const { return m_http; }

private:
    // The policy's answer alone, whatever the build.
    bool isDue() const;
    qint64 storedCount(const QString& key) const;
    // Writes what was set since the last write to the file, in one rewrite.
    void writeDefaults();
    double nowSeconds() const;

    QString m_slug;
    QUrl m_backendBaseURL;
    HTTPClient m_http;
    std::shared_ptr<QSettings> m_defaults;
    QTimeZone m_timeZone;
    const Nerlo::Clock& m_clock;
    std::function<Settings()> m_settings;
    std::function<QString()> m_installId;
    Telemetry& m_telemetry;
    mutable bool m_saidNoServer = false;
};

} // namespace QuendrelKit
