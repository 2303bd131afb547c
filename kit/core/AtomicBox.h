#pragma once

#include <QMutex>

namespace QuendrelKit {

// A value read and written from any thread, each access under the box's own lock and nothing else
// done under it. A read followed by a write is two steps; `exchange` does both in one.
template <typename T> class AtomicBox {
public:
    explicit AtomicBox(T initial = T()) : m_storage(std::move(initial)) {}

    T get() const {
        QMutexLocker locker(&m_lock);
        return m_storage;
    }
    void set(T value) {
        QMutexLocker locker(&m_lock);
        m_storage = std::move(value);
    }
    T exchange(T value) {
        QMutexLocker locker(&m_lock);
        std::swap(m_storage, value);
        return value;
    }

private:
    mutable QMutex m_lock;
    T m_storage;
};

} // namespace QuendrelKit
