#pragma once

#include "PersistenceController.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/Timer.h"

#include <QObject>
#include <algorithm>
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

// The signal half of StoreFeed (a template cannot declare signals).
class StoreFeedSignals : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // The value changed; read it with value().
    void changed();
};

// A read of the store kept current on the main thread: fetched on the view context when the feed is
// built, fetched again after saves in the process, and announced only when it differs from what the feed
// held, so subscribers never see the same value twice in a row. A failed fetch reads as an empty value.
//
// A feed given an apply step places a save's change in its value itself where the step can (see
// applySavesWith), rather than fetching again: the save of a single drink then costs the main thread no
// read of the store.
//
// While the store is in bulk writes (a drain of many parked drinks) the fetch after a save waits for the
// next turn of the event loop, so the saves that arrive together are one fetch, and follows the one before
// it no sooner than the bulk interval, or `pacing` times what that one took with its subscribers' work,
// whichever is longer: a long list, and the popover showing it, are then refreshed a few times a second,
// never for more than a fifth of the main thread, rather than once for every drink stored, each time in
// proportion to the list. Otherwise each save is fetched as it is announced.
template <typename Value> class StoreFeed final : public StoreFeedSignals {
public:
    using Fetch = std::function<Value(StoreConnection&)>;
    // Changes the value as the save described by the second argument (PersistenceController::
    // AnnouncedSave) changed the store, exactly as a fetch would now find it, and answers true; or leaves
    // it alone and answers false when it cannot be sure.
    using Apply = std::function<bool(Value&, const std::any&)>;

    static constexpr int pacing = 4;

    StoreFeed(PersistenceController& persistence, Fetch fetch, QObject* parent = nullptr)
        : StoreFeed(persistence, std::move(fetch), SystemMonotonicClock::shared(), QtTimerFactory::shared(), parent) {}
    StoreFeed(PersistenceController& persistence, Fetch fetch, const MonotonicClock& clock, TimerFactory& timers,
              QObject* parent = nullptr)
        : StoreFeedSignals(parent), m_persistence(persistence), m_fetch(std::move(fetch)), m_clock(clock),
          m_next(timers.makeTimer(Timer::Mode::singleShot, Timer::Precision::precise)), m_value(read()) {
        connect(&persistence, &PersistenceController::didSave, this, &StoreFeed::saved);
        connect(m_next.get(), &Timer::timeout, this, &StoreFeed::refresh);
    }

    const Value& value() const { return m_value; }

    // Takes each save that `apply` can place in the value instead of fetching again. It is asked only for
    // a save that directly follows the commits the value is known to show (no commit under way during the
    // fetch it comes from, none missed since), outside bulk writes; every other save is fetched as before.
    void applySavesWith(Apply apply) { m_apply = std::move(apply); }

    // Fetches again now; announces a change only when there is one.
    void refresh() {
        m_next->stop();
        const std::chrono::nanoseconds start = m_clock.now();
        Value fresh = read();
        if (!(fresh == m_value)) {
            m_value = std::move(fresh);
            Q_EMIT changed();
        }
        m_lastEnd = m_clock.now();
        m_lastCost = m_lastEnd - start;
    }

private:
    void saved() {
        if (!m_persistence.isInBulkWrites()) {
            if (!apply())
                refresh();
            return;
        }
        if (m_next->isActive())
            return;
        const std::chrono::nanoseconds wait =
            m_lastEnd +
            std::max<std::chrono::nanoseconds>(PersistenceController::bulkFeedInterval, pacing * m_lastCost) -
            m_clock.now();
        m_next->start(
            std::max(std::chrono::duration_cast<std::chrono::milliseconds>(wait), std::chrono::milliseconds(0)));
    }

    bool apply() {
        const PersistenceController::AnnouncedSave& save = m_persistence.announcedSave();
        if (!m_apply || !save.change || !m_shownCommits || save.commit != *m_shownCommits + 1 ||
            !m_apply(m_value, *save.change))
            return false;
        m_shownCommits = save.commit;
        Q_EMIT changed();
        return true;
    }

    Value read() {
        const std::optional<quint64> before = m_persistence.settledCommits();
        try {
            Value value = m_fetch(m_persistence.viewContext());
            // A commit under way, or one made during the fetch, may or may not be in what it read.
            m_shownCommits = before == m_persistence.settledCommits() ? before : std::nullopt;
            return value;
        } catch (const Failure&) {
            m_shownCommits.reset();
            return Value{};
        }
    }

    PersistenceController& m_persistence;
    Fetch m_fetch;
    const MonotonicClock& m_clock;
    std::unique_ptr<Timer> m_next;
    Apply m_apply;
    // The commits the value shows exactly (every one up to this number); none when that is not known.
    // Declared before m_value, whose first fetch sets it.
    std::optional<quint64> m_shownCommits;
    Value m_value;
    std::chrono::nanoseconds m_lastEnd{0};
    std::chrono::nanoseconds m_lastCost{0};
};

} // namespace Nerlo
