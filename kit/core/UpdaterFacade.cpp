/*
 * Sets up the updater controller once from the app configuration and gives the rest of the kit a
 * narrow interface to it. configure checks for a feed address and a valid 32-byte key, builds a
 * KitUpdater from the dependencies, and maps its two result signals onto a single pending probe
 * completion. It then runs a launch check when the last check is old enough. While no controller
 * exists, the other methods do nothing or answer off or failed. The shared instance is created
 * once and moved to the application's thread.
 */
#include "UpdaterFacade.h"

#include "AppVersion.h"
#include "platform/core/JsonSettings.h"

#include <QCoreApplication>

namespace QuendrelKit {

namespace {

// The 32-byte Ed25519 key from its base64 text, or nothing when the text is not exactly that.
std::optional<QByteArray> publicKeyOf(const AppConfig& config) {
    // Absent key text gives nothing. A base64 text decoding to 32 bytes passes; one decoding to 64
    // bytes fails.
    if (!config.edDSAPublicKey)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(config.edDSAPublicKey->trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return std::nullopt;
    return *decoded;
}

} // namespace

UpdaterFacade& UpdaterFacade::shared() {
    static UpdaterFacade* const instance = [] {
        auto* created = new UpdaterFacade;
        if (auto* app = QCoreApplication::instance(); app && created->thread() != app->thread())
            created->moveToThread(app->thread());
        return created;
    }();
    return *instance;
}

UpdaterFacade::UpdaterFacade(QObject* parent)
    : QObject(parent), m_logger(std::make_unique<NamedLogger>("quendrelkit.Updater")) {}

UpdaterFacade::~UpdaterFacade() = default;

void UpdaterFacade::configure(const AppConfig& config) {
    Dependencies dependencies;
    // The production wiring: user defaults, the system clock and Qt timers, an HTTP client for
    // this configuration, the current presenter and a download folder named after the bundle.
    dependencies.defaults = std::shared_ptr<QSettings>(Nerlo::JsonSettings::openUserDefaults());
    dependencies.clock = &Nerlo::SystemClock::shared();
    dependencies.timers = &Nerlo::QtTimerFactory::shared();
    dependencies.http = HTTPClient::forConfig(config);
    dependencies.presenter = m_presenter;
    dependencies.downloadFolder = KitUpdater::defaultDownloadFolder(config.bundleId);
    configure(config, std::move(dependencies));
}

void UpdaterFacade::configure(const AppConfig& config, Dependencies dependencies) {
    // Only the first configure counts, even when it ended without a controller; later calls are
    // ignored whatever their config.
    if (m_configured)
        return;
    m_configured = true;
    m_config = config;
    // The logger is renamed after the bundle before the early return, so the "off" message is
    // logged under the app's category.
    m_logger = std::make_unique<NamedLogger>(config.bundleId.toUtf8() + ".Updater");

    const auto key = publicKeyOf(config);
    if (!config.feedURL || !key) {
        qCInfo(m_logger->category, "Update checks are off: the build names no update feed or no valid signing key");
        return;
    }
    KitUpdater::Setup setup;
    setup.config = config;
    setup.feedURL = *config.feedURL;
    setup.publicKey = *key;
    setup.defaults = std::move(dependencies.defaults);
    setup.clock = dependencies.clock;
    setup.timers = dependencies.timers;
    setup.http = std::move(dependencies.http);
    setup.presenter = dependencies.presenter;
    setup.downloadFolder = std::move(dependencies.downloadFolder);
    auto controller = std::make_unique<KitUpdater>(std::move(setup), this);
    // Both signals only finish a pending probe. With none pending, complete returns without
    // effect, so background and user-initiated checks that emit these signals change nothing here.
    connect(controller.get(), &KitUpdater::didFindValidUpdate, this,
            [this](const UpdateItem& item) { complete(ProbeOutcome::updateAvailable(item.displayVersion)); });
    connect(controller.get(), &KitUpdater::didNotFindUpdate, this, [this](const UpdateError& error) {
        // Only the controller's own no-update error means up to date; any other domain or code is
        // reported as failed.
        const bool none = error.domain == KitUpdater::errorDomain && error.code == KitUpdater::noUpdateCode;
        complete(none ? ProbeOutcome::upToDate() : ProbeOutcome::failed());
    });
    // A choice the user stored stays; only a missing one is switched on.
    if (!controller->hasAutomaticChecksPreference())
        controller->setAutomaticallyChecksForUpdates(true);
    controller->setUpdateCheckInterval(automaticCheckInterval);
    // The feed address is never read from the user defaults, so there is none there to remove.
    m_controller = std::move(controller);
    // Runs after m_controller is set, because checkOnLaunchIfDue reads it.
    checkOnLaunchIfDue();
}

void UpdaterFacade::checkOnLaunchIfDue() {
    if (!m_controller)
        return;
    const auto last = m_controller->lastUpdateCheckDate();
    // With no recorded check, the elapsed time is infinite and a background check always starts.
    // Milliseconds are converted to seconds to compare with the threshold.
    const double elapsed = last ? static_cast<double>(last->msecsTo(m_controller->now())) / 1000.0
                                : std::numeric_limits<double>::infinity();
    if (elapsed > static_cast<double>(launchCheckThreshold.count())) {
        m_controller->checkForUpdatesInBackground();
        return;
    }
    // Skipping is not a failure and is logged only at debug level.
    qCDebug(m_logger->category, "skipping launch update check; last was %fs ago", elapsed);
}

void UpdaterFacade::checkForUpdatesNow() {
    if (m_controller)
        m_controller->checkForUpdates();
}

void UpdaterFacade::probe(ProbeCompletion completion) {
    if (!m_controller) {
        // A completion left from an earlier probe is discarded, and the new one is answered with
        // failed at once.
        m_probeCompletion = nullptr;
        completion(ProbeOutcome::failed());
        return;
    }
    // A new probe replaces an unanswered completion, which then never runs.
    m_probeCompletion = std::move(completion);
    m_controller->checkForUpdateInformation();
}

void UpdaterFacade::complete(const ProbeOutcome& outcome) {
    if (!m_probeCompletion)
        return;
    // Cleared first: the completion may start the next probe.
    const ProbeCompletion completion = std::exchange(m_probeCompletion, nullptr);
    completion(outcome);
}

bool UpdaterFacade::automaticChecksEnabled() const {
    // False before configuration, and also when there is no feed or no valid key.
    return m_controller && m_controller->automaticallyChecksForUpdates();
}

void UpdaterFacade::setAutomaticChecksEnabled(bool enabled) {
    if (m_controller)
        m_controller->setAutomaticallyChecksForUpdates(enabled);
}

QString UpdaterFacade::runningVersion() const {
    // Before configuration, normalize receives nothing; the result then depends on AppVersion.
    return AppVersion::normalize(m_config ? std::optional(m_config->version) : std::nullopt);
}

namespace UpdateChecks {
// Goes through the shared facade; it does nothing until configure has created a controller.
void checkNow() {
    UpdaterFacade::shared().checkForUpdatesNow();
}
} // namespace UpdateChecks

} // namespace QuendrelKit

#include "moc_UpdaterFacade.cpp"
