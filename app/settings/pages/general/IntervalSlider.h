#pragma once

#include <QSlider>
#include <QWidget>

class QLabel;

namespace Nerlo {

class TokenLabel;

// The slider itself: ten stops, one per grid value, so neither a drag nor a key can land between two.
// Painted as an `Accent` track with a round knob; a click on the track jumps to the nearest stop. The wheel
// moves it only while it has the keyboard focus (FocusedWheel).
class IntervalSliderTrack : public QSlider {
    Q_OBJECT

public:
    explicit IntervalSliderTrack(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The stop under a horizontal position.
    int indexAt(int x) const;
    // The centre of a stop's knob.
    QPointF knobCentre(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
};

// Edits how often reminders may come, in minutes on the grid 45, 60, …, 180, and shows the chosen value
// and both ends. The value it is given from the store is shown as its grid value but not written back:
// only the user's moves are reported.
class IntervalSlider : public QWidget {
    Q_OBJECT

public:
    explicit IntervalSlider(QWidget* parent = nullptr);

    // "90 min" in the current language.
    static QString minutesText(int minutes);

    // The grid value shown.
    int minutes() const;
    // From the store: shown, not reported.
    void setMinutes(int minutes);
    IntervalSliderTrack* track() const { return m_track; }
    QString valueText() const;

Q_SIGNALS:
    // The user moved the slider; always a grid value.
    void minutesEdited(int minutes);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showValue();

    TokenLabel* m_title;
    TokenLabel* m_value;
    IntervalSliderTrack* m_track;
    TokenLabel* m_lowest;
    TokenLabel* m_highest;
};

} // namespace Nerlo
