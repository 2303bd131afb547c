/*
 * Builds, for the review-prompt tests, one kit review prompt and one review window controller
 * wired to fakes: a defaults file in a temporary folder, a test clock fixed at noon UTC, telemetry
 * over a RemoteConfig, a recording workspace, a dock-policy coordinator and timers on a fake
 * monotonic clock. The prompt reads `settings`, and the controller reads `onboarded` and `links`,
 * through lambdas each time they are asked, so a test can change these fields after construction
 * and the next check or window sees the change.
 */
#pragma once

#include "FakeTime.h"
#include "RecordingWorkspace.h"
#include "TestClock.h"
#include "app/onboarding/review/ReviewPromptWindowController.h"
#include "kit/core/ActivationPolicyCoordinator.h"
#include "kit/core/HTTPClient.h"
#include "kit/core/RemoteConfig.h"
#include "kit/core/ReviewPrompt.h"
#include "kit/core/Telemetry.h"
#include "platform/core/JsonSettings.h"

#include <QTemporaryDir>
#include <QTimeZone>

namespace Nerlo::Testing {

// The kit's review prompt over its own defaults file and clock, talking to `server` (empty: none), with
// a review window controller around it that opens links into a RecordingWorkspace.
struct ReviewPromptRig {
    // Members are initialized in declaration order, so `folder` exists before `defaults` opens a
    // file inside it, `remote` is built before `telemetry` takes it, and everything the prompt and
    // the controller take is built before them; `windows` comes last, after the dock policy,
    // workspace and timers it is given.
    explicit ReviewPromptRig(const QUrl& server = QUrl())
        : defaults(JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")))), telemetry(remote),
          prompt(
              QStringLiteral("nerlo"), server, QuendrelKit::HTTPClient(QStringLiteral("Nerlo/1.0.0 (QuendrelKit)")),
              defaults, QTimeZone("Europe/Berlin"), clock, [this] { return settings; },
              [] { return QStringLiteral("install-1"); }, telemetry),
          windows(windowDependencies()) {}

    // The lambdas and pointers handed out here refer to this rig, so the controller built from
    // them must not outlive it.
    ReviewPromptWindowController::Dependencies windowDependencies() {
        ReviewPromptWindowController::Dependencies dependencies;
        dependencies.hasCompletedOnboarding = [this] { return onboarded; };
        dependencies.reviewPrompt = [this] { return &prompt; };
        dependencies.dockPolicy = &dockPolicy;
        dependencies.workspace = &workspace;
        dependencies.links = [this] { return links; };
        dependencies.timers = &timers;
        return dependencies;
    }

    // Every showing allowed at once, after one recorded use.
    void permitPrompts() {
        settings.afterDays = 0;
        settings.minUseDays = 0;
    }

    QTemporaryDir folder;
    std::shared_ptr<QSettings> defaults;
    // A fixed start keeps day counts the same on every run; noon UTC falls on the same calendar
    // day in the prompt's Berlin time zone.
    TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)};
    QuendrelKit::RemoteConfig::ReviewPrompt settings;
    QuendrelKit::RemoteConfig remote;
    QuendrelKit::Telemetry telemetry;
    QuendrelKit::ReviewPrompt prompt;
    QuendrelKit::ActivationPolicyCoordinator dockPolicy;
    RecordingWorkspace workspace;
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic};
    // Read by the controller on every call; tests set it false to hold the window back.
    bool onboarded = true;
    // What the next window links to.
    ReviewPromptLinks links{QUrl(QStringLiteral("https://tips.example.org/nerlo")),
                            QUrl(QStringLiteral("https://example.org/feedback?app=nerlo&ch=direct"))};
    ReviewPromptWindowController windows;
};

} // namespace Nerlo::Testing
