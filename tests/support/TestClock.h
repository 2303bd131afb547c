#pragma once

#include "platform/core/Clock.h"

#include <QMutex>

namespace Nerlo::Testing {

// A clock that stands still until the test moves it. Safe to read from worker threads.
class TestClock final : public Clock {
public:
    explicit TestClock(QDateTime start = QDateTime(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC)) : m_now(start) {}

    QDateTime now() const override {
        QMutexLocker locker(&m_mutex);
        return m_now;
    }
    void setNow(const QDateTime& now) {
        QMutexLocker locker(&m_mutex);
        m_now = now;
    }
    void advanceSeconds(qint64 seconds) {
        QMutexLocker locker(&m_mutex);
        m_now = m_now.addSecs(seconds);
    }
    void advanceMinutes(qint64 minutes) { advanceSeconds(minutes * 60); }
    void advanceHours(qint64 hours) { advanceSeconds(hours * 3600); }
    // Whole days of elapsed time (24 h each), not calendar days.
    void advanceDays(qint64 days) { advanceSeconds(days * 86400); }

private:
    mutable QMutex m_mutex;
    QDateTime m_now;
};

} // namespace Nerlo::Testing
