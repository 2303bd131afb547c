#pragma once

#include "StatisticsControls.h"
#include "app/statistics/model/StatisticsRules.h"

#include <QWidget>

namespace Nerlo {

// One month as a painted grid of day squares under a weekday header that starts on the locale's first
// day of the week, with the goal-days caption below. Today is outlined; days after it stay empty and do
// not open. The arrows move the keyboard between the days that open and Return or Space opens one. One
// element for assistive technology: its name is the heat map's label, its value the caption, its
// description the day the keyboard is on.
class MonthHeatmap : public QWidget {
    Q_OBJECT

public:
    explicit MonthHeatmap(QWidget* parent = nullptr);

    // Rebuilds the grid; `effectiveGoalMl` is today's goal as the page knows it (0: unknown).
    void setMonth(const QString& todayKey, const QList<DailySummary>& summaries, const QString& firstKey,
                  const QString& lastKey, double todayTotalMl, double effectiveGoalMl, UnitSystem unit);
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    // The height the heat map may take before its squares grow smaller, down to 0.7 of the size their width gives
    // them; none for squares as large as the width makes them.
    void setHeightLimit(std::optional<int> height);

    const QList<StatisticsRules::HeatmapSlot>& slots() const { return m_slots; }
    QString caption() const;
    // The cell of a slot in widget coordinates.
    QRectF cellRect(int slot) const;
    // The slot under a point, or -1.
    int slotAt(const QPointF& point) const;
    // The slot the keyboard is on, or -1 when no day of the month opens.
    int focusedSlot() const { return m_focusSlot; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void daySelected(const QString& dayKey);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF captionRect() const;
    WrappedText captionLines(qreal width) const;
    qreal cellSize(int width) const;
    void rebuild();
    bool opens(int slot) const;
    void setFocusSlot(int slot);
    // From `slot` in steps of `step`, the first slot that opens; -1 past either end.
    int nextOpening(int slot, int step) const;

    QString m_todayKey;
    QList<DailySummary> m_summaries;
    QString m_firstKey;
    QString m_lastKey;
    double m_todayTotalMl = 0;
    double m_effectiveGoalMl = 0;
    UnitSystem m_unit = UnitSystem::ml;
    Qt::DayOfWeek m_firstDayOfWeek;
    QList<StatisticsRules::HeatmapSlot> m_slots;
    int m_focusSlot = -1;
    std::optional<int> m_heightLimit;
};

} // namespace Nerlo
