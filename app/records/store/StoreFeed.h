#pragma once

#include "PersistenceController.h"

#include <QObject>
#include <functional>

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
// built, fetched again after every save in the process, and announced only when it differs from what the
// feed held, so subscribers never see the same value twice in a row. A failed fetch reads as an empty
// value.
template <typename Value> class StoreFeed final : public StoreFeedSignals {
public:
    using Fetch = std::function<Value(StoreConnection&)>;

    StoreFeed(PersistenceController& persistence, Fetch fetch, QObject* parent = nullptr)
        : StoreFeedSignals(parent), m_persistence(persistence), m_fetch(std::move(fetch)), m_value(read()) {
        connect(&persistence, &PersistenceController::didSave, this, &StoreFeed::refresh);
    }

    const Value& value() const { return m_value; }

    // Fetches again now; announces a change only when there is one.
    void refresh() {
        Value fresh = read();
        if (fresh == m_value)
            return;
        m_value = std::move(fresh);
        Q_EMIT changed();
    }

private:
    Value read() {
        try {
            return m_fetch(m_persistence.viewContext());
        } catch (const Failure&) {
            return Value{};
        }
    }

    PersistenceController& m_persistence;
    Fetch m_fetch;
    Value m_value;
};

} // namespace Nerlo
