#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The widget reads only these fields of the files the tray application shares with it. They mirror the
// shared formats' records field for field, so the source below is the one place that meets the files.
namespace Nerlo {

struct WidgetDay {
    QDateTime date;
    std::optional<double> ratio;
    bool goalHit = false;
    bool isToday = false;

    bool operator==(const WidgetDay&) const = default;
};

struct WidgetPreset {
    QUuid id;
    QString name;
    QString icon;
    double volumeMl = 0;
    double hydrationCoefficient = 0;
    std::optional<double> caffeineMgPer100Ml;

    bool operator==(const WidgetPreset&) const = default;
};

struct WidgetSnapshot {
    double todayTotalMl = 0;
    double goalMl = 0;
    QString totalDisplay;
    QString goalDisplay;
    QList<double> last7DaysRatios;
    QDateTime validUntil;
    QDateTime updatedAt;
    std::optional<QString> unitSystemRaw;
    std::optional<int> dayStartHour;
    std::optional<QList<WidgetDay>> week;
    std::optional<int> streakDays;
    std::optional<QList<WidgetPreset>> pinnedPresets;

    bool operator==(const WidgetSnapshot&) const = default;
};

struct PendingDrinkLog {
    QUuid id;
    std::optional<QUuid> presetId;
    double amountMl = 0;
    double hydrationCoefficient = 0;
    QString presetName;
    QString presetIcon;
    QDateTime requestedAt;
    std::optional<double> caffeineMgPer100Ml;

    bool operator==(const PendingDrinkLog&) const = default;
};

} // namespace Nerlo
