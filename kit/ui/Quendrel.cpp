#include "Quendrel.h"

#include "UpdateDialog.h"
#include "kit/core/CrashContext.h"
#include "kit/core/InstallID.h"
#include "kit/core/KitThread.h"
#include "kit/core/RemoteConfig.h"
#include "kit/core/Telemetry.h"
#include "kit/core/UpdaterFacade.h"
#include "platform/core/Clock.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/JsonSettings.h"

#include <QLocale>
#include <QLoggingCategory>
#include <atomic>

namespace QuendrelKit::Quendrel {

namespace {

Q_LOGGING_CATEGORY(bootstrapLog, "quendrelkit.Bootstrap", QtInfoMsg)

// Written once by bootstrap on the main thread, read afterwards; never torn down.
const State* bootstrapped = nullptr;

} // namespace

void bootstrap(const AppConfig& config, const BootstrapOptions& options) {
    static std::atomic_bool started = false;
    if (started.exchange(true)) {
        qCWarning(bootstrapLog, "The kit is already bootstrapped; this call changes nothing");
        return;
    }

    std::shared_ptr<CrashReporter> reporter;
    if (options.installCrashReporter) {
        reporter = std::make_shared<CrashReporter>(config, std::make_shared<CrashUploader>(config));
        CrashReporter::setCurrent(reporter);
        CrashContext::prime();
        CrashReporter::installHandlers();
        // Reading the queue is file work: it starts on the kit's thread, not here.
        KitThread::shared().post([reporter] { reporter->flushPending(); });
    }
    if (options.installUpdater) {
        // Lives as long as the process: the facade shows its windows through it.
        static UpdateDialogPresenter* const presenter = new UpdateDialogPresenter(config.appName);
        UpdaterFacade::shared().setPresenter(presenter);
        UpdaterFacade::shared().configure(config);
    }
    if (options.installTelemetry)
        Telemetry::shared().configure(config);

    const QString bundleId = config.bundleId;
    auto prompt = std::make_shared<ReviewPrompt>(
        config.slug, config.backendBaseURL, HTTPClient::forConfig(config),
        std::shared_ptr<QSettings>(Nerlo::JsonSettings::openUserDefaults()), Nerlo::processTimeZone(),
        Nerlo::SystemClock::shared(), [] { return RemoteConfig::shared().snapshot().reviewPromptSettings(); },
        [bundleId] { return InstallID::value(bundleId); }, Telemetry::shared());
    bootstrapped = new State{config, reporter, prompt};

    RemoteConfig& remote = RemoteConfig::shared();
    remote.configure(config);
    if (options.installTelemetry) {
        // After the cached copy is loaded, so its telemetry switch decides; the fetch is not awaited.
        Nerlo::guardedThen(remote.settled(), [locale = QLocale::system().name()] {
            Telemetry::shared().track(QStringLiteral("app.launch"), {{QStringLiteral("locale"), locale}});
        });
    }
}

std::optional<AppConfig> config() {
    return bootstrapped ? std::optional(bootstrapped->config) : std::nullopt;
}

ReviewPrompt* reviewPrompt() {
    return bootstrapped ? bootstrapped->reviewPrompt.get() : nullptr;
}

const State* state() {
    return bootstrapped;
}

QString installId() {
    return bootstrapped ? InstallID::value(bootstrapped->config.bundleId) : QStringLiteral("(uninitialised)");
}

} // namespace QuendrelKit::Quendrel
