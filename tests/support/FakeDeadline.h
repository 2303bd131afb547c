#pragma once

#include "platform/core/Deadline.h"

namespace Nerlo::Testing {

// A deadline that fires only when the test says so, whatever the instant it was set for.
class FakeDeadline final : public Deadline {
public:
    using Deadline::Deadline;

    void setDeadline(const QDateTime& instant) override {
        ++m_setCount;
        if (instant.isValid())
            m_deadline = instant.toUTC();
        else
            m_deadline.reset();
    }
    void cancel() override { m_deadline.reset(); }
    std::optional<QDateTime> deadline() const override { return m_deadline; }

    // How often a deadline was set, replaced ones included.
    int setCount() const { return m_setCount; }

    // Fires the pending deadline as the real one does when its instant comes. False when none is pending.
    bool fire() {
        if (!m_deadline)
            return false;
        m_deadline.reset();
        Q_EMIT fired();
        return true;
    }

private:
    std::optional<QDateTime> m_deadline;
    int m_setCount = 0;
};

} // namespace Nerlo::Testing
