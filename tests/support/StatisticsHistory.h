#pragma once

#include "app/records/store/PersistenceController.h"

#include <QDate>
#include <QList>
#include <QString>

namespace Nerlo::Testing {

// One logical day of a made-up history: its drinks, logged an hour apart from 09:00 local time, and
// whether a summary was sealed for it.
struct HistoryDay {
    QString dayKey;
    QList<double> drinksMl;
    double goalMl = 2000;
    bool sealed = true;
};

// Writes the days' logs and, for sealed days, summaries of their totals (goal hit as every writer sets
// it), in one transaction. The logs alternate between two drinks, "Glass" and "Mug".
void writeHistory(PersistenceController& store, const QList<HistoryDay>& days);

// `count` sealed days ending with `lastDay`, between one and six drinks of 150 to 600 ml each, the same for
// the same seed; every fifth day or so falls short of the goal.
QList<HistoryDay> generateHistory(QDate lastDay, int count, quint32 seed, double goalMl = 2000);

// A summary alone (no logs), for tests of what the page makes of the stored summaries.
void writeSummary(PersistenceController& store, const QString& dayKey, double totalMl, double goalMl = 2000);

} // namespace Nerlo::Testing
