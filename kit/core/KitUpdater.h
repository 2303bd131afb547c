#pragma once

#include "AppConfig.h"
#include "HTTPClient.h"
#include "UpdateFeed.h"
#include "platform/core/Clock.h"
#include "platform/core/Failure.h"
#include "platform/core/Timer.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSettings>
#include <chrono>
#include <memory>
#include <optional>

namespace QuendrelKit {

// Why a check found nothing to offer. `code` 1001 in `domain` is "no newer version"; anything else is a
// failure.
struct UpdateError {
    QString domain;
    int code = 0;
    QString text;

    bool operator==(const UpdateError&) const = default;
};

enum class UpdateDownloadError { notAllowed, transfer, wrongLength, badSignature, storage };
using UpdateDownloadFailure = Nerlo::CodedFailure<UpdateDownloadError>;

class KitUpdater;

// What the user sees of a check they asked for, or of a scheduled one that found something. Implemented
// by the kit's widget library.
class UpdatePresenter {
public:
    virtual ~UpdatePresenter() = default;
    virtual void presentUpdate(const UpdateItem& item, KitUpdater& updater) = 0;
    virtual void presentUpToDate(const QString& runningVersion) = 0;
    virtual void presentFailure() = 0;
};

// Nerlo's own updater: it reads an RSS feed over the kit's HTTP client, offers the newest version above
// the running one, and downloads it into the kit's cache folder only after checking its Ed25519
// signature. Nothing it downloads is ever run, opened or made executable; installing is the user's
// own step, from the release page.
//
// Its preferences ("quendrelkit.updater.automaticChecks", "quendrelkit.updater.lastCheckTime") live in
// the user defaults. The feed address and the key come from the build only. Main thread only.
class KitUpdater : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1String errorDomain{"QuendrelKit.Updater"};
    static constexpr int noUpdateCode = 1001;
    static constexpr int feedUnavailableCode = 1;
    static constexpr int feedMalformedCode = 2;
    static inline const QString automaticChecksKey = QStringLiteral("quendrelkit.updater.automaticChecks");
    static inline const QString lastCheckTimeKey = QStringLiteral("quendrelkit.updater.lastCheckTime");

    struct Setup {
        AppConfig config;
        QUrl feedURL;
        QByteArray publicKey; // 32 bytes
        std::shared_ptr<QSettings> defaults;
        const Nerlo::Clock* clock = nullptr;
        Nerlo::TimerFactory* timers = nullptr;
        std::optional<HTTPClient> http;
        UpdatePresenter* presenter = nullptr; // may be null: nothing is shown
        QString downloadFolder;
    };

    explicit KitUpdater(Setup setup, QObject* parent = nullptr);
    ~KitUpdater() override;

    // The folder downloads go to: "quendrel-kit/<bundle identifier>/updates" in the user's cache.
    static QString defaultDownloadFolder(const QString& bundleId);

    bool hasAutomaticChecksPreference() const;
    bool automaticallyChecksForUpdates() const;
    // Stored, and the daily timer follows it.
    void setAutomaticallyChecksForUpdates(bool enabled);
    std::chrono::seconds updateCheckInterval() const { return m_interval; }
    void setUpdateCheckInterval(std::chrono::seconds interval);
    // Absent when no check ever finished, or when the stored time lies in the future.
    std::optional<QDateTime> lastUpdateCheckDate() const;

    // Shows the update when one is found; says nothing otherwise.
    void checkForUpdatesInBackground();
    // Shows what it found, that nothing newer exists, or that the check failed.
    void checkForUpdates();
    // Shows nothing; the outcome comes only through the signals.
    void checkForUpdateInformation();

    QString runningVersion() const;
    QDateTime now() const { return m_setup.clock->now(); }
    const UpdatePresenter* presenter() const { return m_setup.presenter; }

    // Whether `url` may be fetched or opened: https, or the feed's own origin.
    bool isTrusted(const QUrl& url) const;
    // Streams the item's file into the download folder (never more than its declared length), checks
    // its signature, and settles with the verified file's path, or with UpdateDownloadFailure after
    // deleting what was written.
    QFuture<QString> download(const UpdateItem& item);
    // True when the signature is `item`'s and valid for `data` under the built-in key.
    bool verify(const QByteArray& data, const QByteArray& signature) const;

Q_SIGNALS:
    void didFindValidUpdate(const QuendrelKit::UpdateItem& item);
    void didNotFindUpdate(const QuendrelKit::UpdateError& error);

private:
    enum class Purpose { background, user, information };
    void check(Purpose purpose);
    void finish(Purpose purpose, const std::optional<UpdateItem>& item, const UpdateError& error);

    Setup m_setup;
    std::chrono::seconds m_interval{86400};
    std::unique_ptr<Nerlo::Timer> m_dailyTimer;
};

} // namespace QuendrelKit

Q_DECLARE_METATYPE(QuendrelKit::UpdateItem)
Q_DECLARE_METATYPE(QuendrelKit::UpdateError)
