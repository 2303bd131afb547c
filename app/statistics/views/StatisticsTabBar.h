#pragma once

#include "app/statistics/model/StatisticsTab.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace Nerlo {

class AnimatedValue;

// One range of the tab bar: its title, tinted Accent while selected (the bar draws the plate under it). A
// checkable button, so assistive technology reads the selection without the colour.
class StatisticsTabSegment final : public QAbstractButton {
    Q_OBJECT

public:
    StatisticsTabSegment(StatisticsTab tab, QWidget* parent = nullptr);
    StatisticsTab tab() const { return m_tab; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // How far the title has turned to Accent: 1 selected, 0 not, between while the plate slides.
    void setEmphasis(qreal emphasis);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();

    StatisticsTab m_tab;
    qreal m_emphasis = 0;
};

// Today, Week, Month and Year side by side on a rounded Surface plate; exactly one is selected. The faint
// Accent plate under the selected one slides to a new choice over 0.2 s, easing in and out.
class StatisticsTabBar final : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsTabBar(QWidget* parent = nullptr);

    StatisticsTab selection() const { return m_selection; }
    // Selects without announcing it.
    void setSelection(StatisticsTab tab);
    StatisticsTabSegment* segment(StatisticsTab tab) const { return m_segments.at(int(tab)); }
    // Where the plate lies now: the index of the tab under it, between two while it slides.
    qreal platePosition() const;

Q_SIGNALS:
    // The user chose another tab.
    void selectionChanged(Nerlo::StatisticsTab tab);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placePlate();
    QRectF plateRect() const;

    QList<StatisticsTabSegment*> m_segments;
    StatisticsTab m_selection = StatisticsTab::today;
    AnimatedValue* m_plate;
};

} // namespace Nerlo
