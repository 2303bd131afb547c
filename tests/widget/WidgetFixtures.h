#pragma once

#include "widget/core/WidgetTimeline.h"

#include <QTimeZone>
#include <functional>
#include <utility>

namespace Nerlo::Testing {

// Moments in Berlin, where the tests run.
inline QDateTime berlin(int day, int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

inline WidgetPreset pinnedDrink(const QString& name, double volumeMl, const QString& icon = QStringLiteral("drop")) {
    WidgetPreset preset;
    preset.id = QUuid::createUuid();
    preset.name = name;
    preset.icon = icon;
    preset.volumeMl = volumeMl;
    preset.hydrationCoefficient = 1.0;
    return preset;
}

// A snapshot of 14 December written at 10:00, its day ending at 04:00 the next morning.
inline WidgetSnapshot daySnapshot(double totalMl = 1000, double goalMl = 2000) {
    WidgetSnapshot snapshot;
    snapshot.todayTotalMl = totalMl;
    snapshot.goalMl = goalMl;
    snapshot.updatedAt = berlin(14, 10);
    snapshot.validUntil = berlin(15, 4);
    snapshot.unitSystemRaw = QStringLiteral("ml");
    snapshot.dayStartHour = 4;
    return snapshot;
}

inline PendingDrinkLog parkedDrink(const QDateTime& requestedAt, double amountMl, double coefficient = 1.0) {
    PendingDrinkLog drink;
    drink.id = QUuid::createUuid();
    drink.amountMl = amountMl;
    drink.hydrationCoefficient = coefficient;
    drink.requestedAt = requestedAt;
    return drink;
}

// Holds what the test puts in it and records the quick adds asked for.
class FakeWidgetSource final : public WidgetSource {
public:
    std::optional<WidgetSnapshot> snapshot;
    QList<PendingDrinkLog> pending;
    QStringList quickAdds;
    int snapshotReads = 0;
    int pendingReads = 0;
    // What Nerlo does right after the next read, of either file: once.
    std::function<void()> afterNextRead;

    std::optional<WidgetSnapshot> loadSnapshot() override {
        ++snapshotReads;
        std::optional<WidgetSnapshot> read = snapshot;
        actAfterRead();
        return read;
    }
    QList<PendingDrinkLog> loadPending() override {
        ++pendingReads;
        QList<PendingDrinkLog> read = pending;
        actAfterRead();
        return read;
    }
    void quickAdd(const QString& presetId, const std::function<void()>& reload) override {
        quickAdds.append(presetId);
        reload();
    }

private:
    void actAfterRead() {
        if (const std::function<void()> act = std::exchange(afterNextRead, {}))
            act();
    }
};

} // namespace Nerlo::Testing
