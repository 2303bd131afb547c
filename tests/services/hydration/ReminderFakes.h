/*
 * Test doubles for the reminder engine's collaborators. Each one implements one interface, records
 * what it is asked in public fields that a test reads afterwards, and answers with values the test
 * sets beforehand. Most answers are futures that are already finished, so a caller's continuation
 * needs no waiting. FakeSnapshots alone can keep its futures pending until the test releases them,
 * oldest first, so that overlapping reads can be exercised.
 */
#pragma once

#include "app/records/store/ReminderContracts.h"
#include "app/services/hydration/FocusActivityDetector.h"

#include <QPromise>
#include <QStringList>
#include <deque>
#include <memory>

namespace Nerlo::Testing {

// Wraps a value in a future that is already finished with that one result; the value is moved into
// the promise.
template <typename T> QFuture<T> ready(T value) {
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

// The void counterpart: a future that is started and finished with no result.
inline QFuture<void> ready() {
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// Records what the engine asks of the notification service, in order.
class FakeNotifications final : public ReminderNotificationScheduling {
public:
    struct Posted {
        QString title;
        QString body;
        ReminderLogAction action;
    };
    std::vector<Posted> posted;
    // Posts and removals share one ordered list, so a test can check the order of removals against
    // scheduling.
    QStringList events; // "reminder", "removeAllPending", "removeAllDelivered"

    QFuture<void> scheduleReminder(const QString& title, const QString& body,
                                   const ReminderLogAction& action) override {
        posted.push_back({title, body, action});
        events << QStringLiteral("reminder");
        return ready();
    }
    void removeAllPending() override { events << QStringLiteral("removeAllPending"); }
    void removeAllDelivered() override { events << QStringLiteral("removeAllDelivered"); }
};

// Hands out the snapshot the test set; while `hold` is on, answers only when the test releases them.
class FakeSnapshots final : public ReminderSnapshotProviding {
public:
    ReminderSnapshot current;
    int reads = 0;
    bool hold = false;

    // Counts every read, held or not. A held read stays pending, and releaseOne later answers it
    // with whatever current holds then, not with its value at the time of the read.
    QFuture<ReminderSnapshot> snapshot() override {
        ++reads;
        if (!hold)
            return ready(current);
        auto promise = std::make_shared<QPromise<ReminderSnapshot>>();
        promise->start();
        m_held.push_back(promise);
        return promise->future();
    }
    // Answers the oldest held read with the current snapshot.
    bool releaseOne() {
        if (m_held.empty())
            return false;
        m_held.front()->addResult(current);
        m_held.front()->finish();
        m_held.pop_front();
        return true;
    }

private:
    std::deque<std::shared_ptr<QPromise<ReminderSnapshot>>> m_held;
};

class FakeLogs final : public ReminderHydrationLogging {
public:
    struct Added {
        std::optional<DrinkPreset> preset;
        LogSource source;
        double amountMl;
    };
    std::vector<Added> added;
    bool fail = false;

    // The request is recorded before the outcome is decided, so a failing add still appears in
    // added. With fail set, the future carries a HydrationLogFailure instead of a result.
    QFuture<HydrationLog> addLog(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl) override {
        added.push_back({preset, source, amountMl});
        QPromise<HydrationLog> promise;
        promise.start();
        if (fail)
            promise.setException(HydrationLogFailure(HydrationLogError::profileMissing, QStringLiteral("no profile")));
        else
            promise.addResult(HydrationLog{});
        promise.finish();
        return promise.future();
    }
};

class FakeDrinks final : public ReminderDrinkProviding {
public:
    std::optional<DrinkPreset> preferred;
    QList<DrinkPreset> all;

    QFuture<std::optional<DrinkPreset>> preferredPreset() override { return ready(preferred); }
    // Returns the first preset in all whose id matches, or an empty optional when none does.
    QFuture<std::optional<DrinkPreset>> preset(const QUuid& id) override {
        for (const DrinkPreset& preset : all)
            if (preset.id == id)
                return ready(std::optional<DrinkPreset>(preset));
        return ready(std::optional<DrinkPreset>());
    }
};

class FakeDetector final : public FocusActivityDetecting {
public:
    FocusActivity activity = FocusActivity::none;
    int questions = 0;
    // A fullscreen activity is reported only when the caller asks about fullscreen, and any other
    // activity only when it asks about calls; otherwise the answer is none. Example: activity
    // fullscreen with calls true and fullscreen false gives none.
    FocusActivity currentActivity(bool calls, bool fullscreen) override {
        ++questions;
        if (activity == FocusActivity::fullscreen)
            return fullscreen ? activity : FocusActivity::none;
        return calls ? activity : FocusActivity::none;
    }
    // The field is set before the signal, so a listener that asks again on activityChanges sees
    // the new value.
    void change(FocusActivity next) {
        activity = next;
        Q_EMIT activityChanges();
    }
};

} // namespace Nerlo::Testing
