#pragma once

#include "AppConfig.h"
#include "KitUpdater.h"
#include "NamedLogger.h"

#include <QObject>
#include <functional>
#include <memory>

namespace QuendrelKit {

// The process's one front to the updater: bootstrap configures it, it runs one check at launch when the
// last is older than 4 hours, and it offers a user-initiated check and a silent probe. Without a feed
// address and a valid 32-byte key in the build (the default) it has no controller: checks fail at once
// and nothing is ever requested. Main thread only.
class UpdaterFacade : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds automaticCheckInterval{86400};
    static constexpr std::chrono::seconds launchCheckThreshold{14400};

    struct ProbeOutcome {
        enum class Kind { updateAvailable, upToDate, failed };
        Kind kind = Kind::failed;
        QString version; // of updateAvailable

        static ProbeOutcome updateAvailable(QString version) { return {Kind::updateAvailable, std::move(version)}; }
        static ProbeOutcome upToDate() { return {Kind::upToDate, {}}; }
        static ProbeOutcome failed() { return {Kind::failed, {}}; }
        bool operator==(const ProbeOutcome&) const = default;
    };
    using ProbeCompletion = std::function<void(const ProbeOutcome&)>;

    // What the controller is made with; the standard ones when bootstrap configures the shared facade.
    struct Dependencies {
        std::shared_ptr<QSettings> defaults;
        const Nerlo::Clock* clock = nullptr;
        Nerlo::TimerFactory* timers = nullptr;
        std::optional<HTTPClient> http;
        UpdatePresenter* presenter = nullptr;
        QString downloadFolder;
    };

    static UpdaterFacade& shared();

    explicit UpdaterFacade(QObject* parent = nullptr);
    ~UpdaterFacade() override;

    // Where the update window comes from; set before configure. Not owned.
    void setPresenter(UpdatePresenter* presenter) { m_presenter = presenter; }

    // Once; later calls do nothing.
    void configure(const AppConfig& config);
    void configure(const AppConfig& config, Dependencies dependencies);

    void checkOnLaunchIfDue();
    // The user's own check: the update window shows what it found. Nothing before configuration.
    void checkForUpdatesNow();
    // Replaces any pending completion (which is dropped uncalled) and starts a silent check; the
    // completion gets the outcome once. Before configuration it gets `failed` at once.
    void probe(ProbeCompletion completion);
    void cancelProbe() { m_probeCompletion = nullptr; }
    bool hasPendingProbe() const { return static_cast<bool>(m_probeCompletion); }

    bool automaticChecksEnabled() const;
    void setAutomaticChecksEnabled(bool enabled);

    KitUpdater* controller() const { return m_controller.get(); }
    // The running version, normalised; "1.0.0" before configuration.
    QString runningVersion() const;
    const QLoggingCategory& logger() const { return m_logger->category; }

private:
    void complete(const ProbeOutcome& outcome);

    bool m_configured = false;
    std::optional<AppConfig> m_config;
    std::unique_ptr<NamedLogger> m_logger;
    UpdatePresenter* m_presenter = nullptr;
    std::unique_ptr<KitUpdater> m_controller;
    ProbeCompletion m_probeCompletion;
};

// The user-initiated check, from anywhere.
namespace UpdateChecks {
void checkNow();
}

} // namespace QuendrelKit
