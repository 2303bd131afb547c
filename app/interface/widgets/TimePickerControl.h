#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <optional>
#include <utility>

class QLabel;
class QTimeEdit;

namespace Nerlo {

// Edits the hour and minute of a date; its day stays. Each change the user makes is reported at once
// (seconds zeroed); a date set from outside is shown without being reported back. With an hour range,
// a time the user picks before the first hour becomes that hour at :00 and one after the last hour the
// last hour at :59, on the same day. The date the control starts with is shown as it is. The wheel changes
// the time only while the field has the keyboard focus (FocusedWheel).
class TimePickerControl : public QWidget {
    Q_OBJECT

public:
    explicit TimePickerControl(QWidget* parent = nullptr);

    // The zone the hours are read in; the process zone unless a caller says otherwise.
    void setTimeZone(const QTimeZone& zone);
    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime& dateTime);
    void setTitleKey(const QString& key);
    void setAllowedHourRange(std::optional<std::pair<int, int>> hours) { m_hours = hours; }
    // For a setting that keeps whole hours: the field offers the hour alone (its minutes are a fixed ":00"
    // that takes no focus), every change lands on the hour, and past the range's end is its last hour at :00.
    void setWholeHours(bool wholeHours);
    void setInvalid(bool isInvalid);
    void setSettingsField(bool isSettingsField);
    QTimeEdit* editor() const { return m_edit; }

    // The instant of `time` on `date` in `zone`: a time that does not exist (the hour skipped in spring)
    // moves forward to the next minute that does; a repeated time (autumn) is its first occurrence.
    static QDateTime wallClockInstant(QDate date, QTime time, const QTimeZone& zone);

Q_SIGNALS:
    void dateTimeEdited(const QDateTime& dateTime);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdited(QTime time);
    void showDateTime();
    void retranslate();
    void relayout();

    QTimeZone m_zone;
    QDateTime m_dateTime;
    std::optional<std::pair<int, int>> m_hours;
    QString m_titleKey;
    bool m_invalid = false;
    bool m_settingsField = false;
    bool m_wholeHours = false;
    QLabel* m_title;
    QTimeEdit* m_edit;
};

} // namespace Nerlo
