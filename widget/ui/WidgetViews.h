#pragma once

#include "WidgetStyle.h"
#include "widget/core/WidgetTimeline.h"

#include <QAbstractButton>
#include <QWidget>

namespace Nerlo {

enum class WidgetFamily { small, medium };

// The logical size of each family.
QSize widgetSize(WidgetFamily family);

// Today's figures: header with the percent, the big total over the goal, the capsule and what remains.
class TodayPanel : public QWidget {
    Q_OBJECT
public:
    explicit TodayPanel(QWidget* parent = nullptr);
    void configure(const WidgetReading& reading, WidgetStyle::ColorScheme scheme, double heroSize, bool showsPercent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WidgetReading m_reading;
    WidgetStyle::ColorScheme m_scheme = WidgetStyle::ColorScheme::light;
    double m_heroSize = 38;
    bool m_showsPercent = true;
};

// The week's bars, the goal-hit count and the streak.
class WeekPanel : public QWidget {
    Q_OBJECT
public:
    explicit WeekPanel(QWidget* parent = nullptr);
    void configure(const WidgetReading& reading, WidgetStyle::ColorScheme scheme);
    // The rectangle of each day's bar, for drawing and for the tests.
    QList<QRectF> barRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF barsArea() const;
    WidgetReading m_reading;
    WidgetStyle::ColorScheme m_scheme = WidgetStyle::ColorScheme::light;
};

// One pinned drink; a click parks it.
class QuickAddChip : public QAbstractButton {
    Q_OBJECT
public:
    QuickAddChip(const WidgetPreset& preset, UnitSystem unit, WidgetStyle::ColorScheme scheme,
                 QWidget* parent = nullptr);
    const WidgetPreset& preset() const { return m_preset; }
    // The id as the intent carries it: the canonical upper-case UUID text.
    QString presetIdText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override {
        QAbstractButton::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QAbstractButton::focusOutEvent(event);
        update();
    }

private:
    WidgetPreset m_preset;
    UnitSystem m_unit;
    WidgetStyle::ColorScheme m_scheme;
};

// The waiting and day-ended states: a drop and one message.
class WidgetMessageView : public QWidget {
    Q_OBJECT
public:
    explicit WidgetMessageView(QWidget* parent = nullptr);
    void configure(const QString& message, WidgetStyle::ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_message;
    WidgetStyle::ColorScheme m_scheme = WidgetStyle::ColorScheme::light;
};

// One entry in one family: the layout picked by state and family. A click on a chip parks its drink; a
// click anywhere else (without dragging) asks to open the application.
class NerloWidgetView : public QWidget {
    Q_OBJECT
public:
    explicit NerloWidgetView(QWidget* parent = nullptr);

    void setEntry(const NerloWidgetEntry& entry);
    void setFamily(WidgetFamily family);
    void setColorScheme(WidgetStyle::ColorScheme scheme);
    WidgetFamily family() const { return m_family; }
    WidgetStyle::ColorScheme colorScheme() const { return m_scheme; }

    TodayPanel* todayPanel() const { return m_today; }
    WeekPanel* weekPanel() const { return m_week; }
    WidgetMessageView* messageView() const { return m_message; }
    QList<QuickAddChip*> chips() const { return m_chips; }

Q_SIGNALS:
    void quickAddRequested(const QString& presetId);
    void openRequested();
    // The pointer moved the widget by this much from where the press began.
    void dragged(const QPoint& offsetFromPress);
    void dragFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void relayout();

    NerloWidgetEntry m_entry;
    WidgetFamily m_family = WidgetFamily::small;
    WidgetStyle::ColorScheme m_scheme = WidgetStyle::ColorScheme::light;
    TodayPanel* m_today;
    WeekPanel* m_week;
    WidgetMessageView* m_message;
    QList<QuickAddChip*> m_chips;
    std::optional<QPoint> m_pressAt;
    bool m_dragging = false;
};

} // namespace Nerlo
