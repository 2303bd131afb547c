#pragma once

#include "StatisticsTab.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace Nerlo {

// One range of the tab bar: its title, tinted Accent on a faint Accent plate while selected. A checkable
// button, so assistive technology reads the selection without the colour.
class StatisticsTabSegment final : public QAbstractButton {
    Q_OBJECT

public:
    StatisticsTabSegment(StatisticsTab tab, QWidget* parent = nullptr);
    StatisticsTab tab() const { return m_tab; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();

    StatisticsTab m_tab;
};

// Today, Week, Month and Year side by side on a rounded Surface plate; exactly one is selected.
class StatisticsTabBar final : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsTabBar(QWidget* parent = nullptr);

    StatisticsTab selection() const { return m_selection; }
    // Selects without announcing it.
    void setSelection(StatisticsTab tab);
    StatisticsTabSegment* segment(StatisticsTab tab) const { return m_segments.at(int(tab)); }

Q_SIGNALS:
    // The user chose another tab.
    void selectionChanged(Nerlo::StatisticsTab tab);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<StatisticsTabSegment*> m_segments;
    StatisticsTab m_selection = StatisticsTab::today;
};

} // namespace Nerlo
