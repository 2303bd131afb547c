#pragma once

#include "UpdaterFacade.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <chrono>
#include <memory>

namespace QuendrelKit {

// What an About page shows of the update check: idle, checking, up to date (with the running version),
// an update (with its version) or failed. A check asks the facade's silent probe and gives up after
// 20 s; "QRL_UPDATE_PROBE_STUB" in the environment answers at once instead ("available", "failed", or
// anything else for up to date). Main thread only.
class UpdateChecker : public QObject {
    Q_OBJECT

public:
    struct State {
        enum class Kind { upToDate, updateAvailable, idle, checking, failed };
        Kind kind = Kind::idle;
        QString version; // of upToDate and updateAvailable

        static State upToDate(QString version) { return {Kind::upToDate, std::move(version)}; }
        static State updateAvailable(QString version) { return {Kind::updateAvailable, std::move(version)}; }
        static State idle() { return {Kind::idle, {}}; }
        static State checking() { return {Kind::checking, {}}; }
        static State failed() { return {Kind::failed, {}}; }
        bool operator==(const State&) const = default;
    };

    static constexpr std::chrono::seconds probeTimeout{20};
    static constexpr const char* stubVariable = "QRL_UPDATE_PROBE_STUB";

    // The checker of the shared facade, on Qt's timers.
    static UpdateChecker& shared();

    // Neither is owned; both must outlive the checker.
    UpdateChecker(UpdaterFacade& facade, Nerlo::TimerFactory& timers, QObject* parent = nullptr);

    State state() const { return m_state; }
    // Whether a check can ever answer: the build has an updater (an update feed and its key), or the stub
    // answers in its place. Without either every check would fail.
    bool canCheck() const;

    void check();
    // The facade's user-initiated check; a probe still pending stays, and its answer still lands.
    void checkForUpdatesNow();
    void cancel();

Q_SIGNALS:
    void stateChanged(const QuendrelKit::UpdateChecker::State& state);

private:
    void handleOutcome(const UpdaterFacade::ProbeOutcome& outcome);
    void setState(const State& state);

    UpdaterFacade& m_facade;
    State m_state;
    std::unique_ptr<Nerlo::Timer> m_probeTimeout;
};

} // namespace QuendrelKit
