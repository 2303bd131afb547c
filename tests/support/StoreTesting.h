#pragma once

#include "FutureTesting.h"
#include "app/records/store/PersistenceController.h"

#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

namespace Nerlo::Testing {

// Every row of every table, as text, in a stable order: two dumps are equal exactly when the store holds
// the same data.
QStringList storeDump(PersistenceController& store);

// Stores a profile of default values, so that logs can be added.
void storeDefaultProfile(PersistenceController& store);

// Keeps the store's worker busy until released or destroyed. A store future that has finished by the time
// its continuation is attached runs that continuation at once, inside the call that asked for it; under a
// hold, work asked for meanwhile is still in flight when the call returns, whatever the machine's load.
class StoreHold {
public:
    explicit StoreHold(PersistenceController& store) : m_gate(std::make_shared<QSemaphore>()) {
        store.performBackground([gate = m_gate](StoreContext&) {
            gate->acquire();
            return 0;
        });
    }
    ~StoreHold() { release(); }
    StoreHold(const StoreHold&) = delete;
    StoreHold& operator=(const StoreHold&) = delete;

    void release() {
        if (!std::exchange(m_released, true))
            m_gate->release();
    }

private:
    std::shared_ptr<QSemaphore> m_gate;
    bool m_released = false;
};

// Makes the i-th store operation fail, for i = 0, 1, 2, … until `write` succeeds. After each failed try it
// checks that the store is exactly as it was before the try. Returns the number of failed tries; records a
// test failure (and returns -1) when a failed try changed the store or the write never succeeds.
template <typename Future>
int failEachOperationUntilSuccess(PersistenceController& store, const std::function<Future()>& write,
                                  int maxTries = 200) {
    for (int i = 0; i < maxTries; ++i) {
        const QStringList before = storeDump(store);
        store.failOperation(i);
        bool failed = false;
        try {
            await(write());
        } catch (const Failure&) {
            failed = true;
        }
        store.failOperation(-1);
        if (!failed)
            return i;
        const QStringList after = storeDump(store);
        if (after != before) {
            QTest::qFail(qPrintable(QStringLiteral("failing operation %1 changed the store:\n%2\nwas\n%3")
                                        .arg(i)
                                        .arg(after.join(QLatin1Char('\n')), before.join(QLatin1Char('\n')))),
                         __FILE__, __LINE__);
            return -1;
        }
    }
    QTest::qFail("the write never succeeded", __FILE__, __LINE__);
    return -1;
}

} // namespace Nerlo::Testing
