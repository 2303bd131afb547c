#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>

namespace Nerlo {

// One sealed logical day. One per day key.
struct DailySummary {
    QUuid id;
    QString dayKey;
    double totalMl = 0;
    double goalMl = 0;
    bool goalHit = false;
    QDateTime createdAt;

    bool operator==(const DailySummary&) const = default;

    // The one rule every writer sets goalHit by: a goal above 0, reached or passed.
    static bool isGoalHit(double totalMl, double goalMl) { return goalMl > 0 && totalMl >= goalMl; }

    QJsonObject toJson() const;
    static DailySummary fromJson(const QJsonObject& object);
};

} // namespace Nerlo
