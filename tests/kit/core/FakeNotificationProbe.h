#pragma once

#include "kit/core/NotificationAuthorization.h"

#include <QCoreApplication>
#include <QPromise>
#include <memory>
#include <vector>

namespace Nerlo::Testing {

// An answer that stays open until the test finishes the promise kept in `pending`.
inline QFuture<bool> pendingAnswer(std::vector<std::shared_ptr<QPromise<bool>>>& pending) {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    pending.push_back(promise);
    return promise->future();
}

// A notification probe whose status the test sets and whose requests answer only when the test says.
class FakeNotificationProbe final : public QuendrelKit::NotificationAuthorizationProbing {
public:
    struct State {
        QuendrelKit::UNAuthorizationStatus status = QuendrelKit::UNAuthorizationStatus::notDetermined;
        // The status a granted request leaves behind.
        QuendrelKit::UNAuthorizationStatus statusAfterRequest = QuendrelKit::UNAuthorizationStatus::authorized;
        int reads = 0;
        std::vector<QuendrelKit::UNAuthorizationOptions> requests;
        std::vector<std::shared_ptr<QPromise<bool>>> pending;

        // Answers the oldest pending request.
        void answer(bool granted) {
            auto promise = pending.front();
            pending.erase(pending.begin());
            if (granted)
                status = statusAfterRequest;
            promise->addResult(granted);
            promise->finish();
        }
    };

    explicit FakeNotificationProbe(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    QFuture<QuendrelKit::UNAuthorizationStatus> currentStatus() override {
        ++m_state->reads;
        return QtFuture::makeReadyFuture(m_state->status);
    }
    QFuture<bool> requestAuthorization(QuendrelKit::UNAuthorizationOptions options) override {
        m_state->requests.push_back(options);
        return pendingAnswer(m_state->pending);
    }

private:
    std::shared_ptr<State> m_state;
};

// Delivers what is queued on the event loop: queued handlers and finished futures' watchers.
inline void deliverQueued() {
    for (int round = 0; round < 8; ++round)
        QCoreApplication::processEvents();
}

} // namespace Nerlo::Testing
