#pragma once

#include "kit/core/AppConfig.h"
#include "kit/core/CrashReporter.h"
#include "kit/core/ReviewPrompt.h"

#include <QString>
#include <memory>
#include <optional>

// The kit's one entry: the application says who it is and which services it wants, and bootstrap starts
// them in a fixed order.
namespace QuendrelKit::Quendrel {

struct BootstrapOptions {
    bool installCrashReporter = true; // crash handlers, and the upload of reports left by earlier runs
    bool installUpdater = true;       // the update facade
    bool installTelemetry = true;     // telemetry, and the "app.launch" event

    static const BootstrapOptions standard;

    bool operator==(const BootstrapOptions&) const = default;
};
inline const BootstrapOptions BootstrapOptions::standard{true, true, true};

// What bootstrap made; lives for the rest of the process.
struct State {
    AppConfig config;
    std::shared_ptr<CrashReporter> crashReporter; // null without installCrashReporter
    std::shared_ptr<ReviewPrompt> reviewPrompt;
};

// On the main thread, once, before the application starts its event loop and before any socket is
// written (the SIGPIPE handler must come first). Returns at once: the crash upload, the remote
// configuration and the launch event run in the background. A second call is refused with a warning.
void bootstrap(const AppConfig& config, const BootstrapOptions& options = BootstrapOptions::standard);

// Absent before bootstrap.
std::optional<AppConfig> config();
// Null before bootstrap.
ReviewPrompt* reviewPrompt();
const State* state();
// The install identifier of the bootstrapped application, or "(uninitialised)" before bootstrap.
QString installId();

} // namespace QuendrelKit::Quendrel
