/*
 * Drives the About page's update state over UpdaterFacade's probe. check moves to checking, arms a
 * single-shot timeout and registers a completion. Whichever comes first, the facade's answer
 * through handleOutcome or the timer, settles the state, and every change is emitted through
 * setState. The stub variable replaces all of this with an immediate answer.
 */
#include "UpdateChecker.h"

#include <QCoreApplication>
#include <QPointer>

namespace QuendrelKit {

UpdateChecker& UpdateChecker::shared() {
    // Created once and never deleted. It is moved to the application's thread when created on
    // another thread, so its timer and signals belong to the main loop.
    static UpdateChecker* const instance = [] {
        auto* created = new UpdateChecker(UpdaterFacade::shared(), Nerlo::QtTimerFactory::shared());
        if (auto* app = QCoreApplication::instance(); app && created->thread() != app->thread())
            created->moveToThread(app->thread());
        return created;
    }();
    return *instance;
}

UpdateChecker::UpdateChecker(UpdaterFacade& facade, Nerlo::TimerFactory& timers, QObject* parent)
    : QObject(parent), m_facade(facade),
      m_probeTimeout(timers.makeTimer(Nerlo::Timer::Mode::singleShot, Nerlo::Timer::Precision::precise)) {
    connect(m_probeTimeout.get(), &Nerlo::Timer::timeout, this, [this] {
        // A timeout that fires after the state has left checking, for example after cancel or an
        // answer, does nothing.
        if (m_state.kind != State::Kind::checking)
            return;
        m_facade.cancelProbe();
        setState(State::failed());
    });
}

bool UpdateChecker::canCheck() const {
    return m_facade.controller() != nullptr || qEnvironmentVariableIsSet(stubVariable);
}

void UpdateChecker::check() {
    if (qEnvironmentVariableIsSet(stubVariable)) {
        const QByteArray stub = qgetenv(stubVariable);
        if (stub == "available")
            setState(State::updateAvailable(m_facade.runningVersion()));
        else if (stub == "failed")
            setState(State::failed());
        else
            setState(State::upToDate(m_facade.runningVersion()));
        return;
    }
    setState(State::checking());
    // Stopping before starting means a repeated check measures its 20 s from the latest call.
    m_probeTimeout->stop();
    m_probeTimeout->start(std::chrono::duration_cast<std::chrono::milliseconds>(probeTimeout));
    // The QPointer drops an answer that arrives after the checker is destroyed.
    QPointer<UpdateChecker> self(this);
    m_facade.probe([self](const UpdaterFacade::ProbeOutcome& outcome) {
        if (self)
            self->handleOutcome(outcome);
    });
}

void UpdateChecker::checkForUpdatesNow() {
    m_facade.checkForUpdatesNow();
    // Moves to idle at once, even with a probe pending; that probe's later outcome still
    // overwrites idle through handleOutcome.
    setState(State::idle());
}

void UpdateChecker::cancel() {
    m_probeTimeout->stop();
    m_facade.cancelProbe();
    setState(State::idle());
}

void UpdateChecker::handleOutcome(const UpdaterFacade::ProbeOutcome& outcome) {
    // The timer is stopped for every outcome, so a late timeout cannot turn an answer into failed.
    m_probeTimeout->stop();
    switch (outcome.kind) {
    case UpdaterFacade::ProbeOutcome::Kind::upToDate:
        setState(State::upToDate(m_facade.runningVersion()));
        break;
    case UpdaterFacade::ProbeOutcome::Kind::updateAvailable:
        setState(State::updateAvailable(outcome.version));
        break;
    case UpdaterFacade::ProbeOutcome::Kind::failed:
        setState(State::failed());
        break;
    }
}

void UpdateChecker::setState(const State& state) {
    // Emitted on every call, even when the new state equals the old one.
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

} // namespace QuendrelKit

#include "moc_UpdateChecker.cpp"
