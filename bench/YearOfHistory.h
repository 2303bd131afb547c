#pragma once

#include "app/records/core/DayKey.h"
#include "app/records/store/PersistenceController.h"
#include "app/records/store/StoreRows.h"
#include "app/records/store/UserProfile.h"
#include "bench/GlassLog.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <functional>

namespace Nerlo::Bench {

// A year of about ten drinks a day ending yesterday, today's eight drinks so far, and a profile; then what
// `more` adds, in the same save.
inline void seedHistory(const QString& storePath, const std::function<void(StoreContext&)>& more = {}) {
    PersistenceController store(storePath);
    store
        .performBackground(
            "Bench",
            [&more](StoreContext& context) {
                const QDateTime now = QDateTime::currentDateTime();
                const QDate today = *DayKey::parse(DayKey::dayKey(now, 4));
                const QDateTime created(today.addDays(-365).startOfDay());
                CDUserProfile::apply(
                    context, UserProfile{.id = QUuid::createUuid(), .createdAt = created, .updatedAt = created});
                const auto log = [&context](const QDateTime& at) {
                    CDHydrationLog::apply(context, glassLog(at, DayKey::dayKey(at, 4), QStringLiteral("drop.fill")));
                };
                for (QDate day = today.addDays(-365); day < today; day = day.addDays(1))
                    for (int i = 0; i < 10; ++i)
                        log(QDateTime(day, QTime(7, 0)).addSecs(i * 3600));
                // Today's, spread over the time since the day began.
                const QDateTime dayStart = DayKey::firstInstantAtHour(today, 4, QTimeZone::systemTimeZone());
                const qint64 span = std::max<qint64>(dayStart.secsTo(now), 8);
                for (int i = 0; i < 8; ++i)
                    log(dayStart.addSecs(span * i / 8));
                if (more)
                    more(context);
                context.save();
            })
        .waitForFinished();
}

} // namespace Nerlo::Bench
