/*
 * Shows a date-time's wall-clock hour and minute in a chosen zone through an embedded QTimeEdit,
 * and turns each user edit back into an instant on the same day. Values set from outside go
 * through showDateTime under a signal blocker, so only user edits reach onEdited and
 * dateTimeEdited. onEdited rebuilds the instant, clamps it into the allowed hour range, stores it
 * and shows it again, so the field displays the clamped time. relayout rebuilds the row whenever
 * the title or the settings-field mode changes. The event filter's focus events trigger repaints
 * of the frame's focus ring.
 */
#include "TimePickerControl.h"

#include "FocusedWheel.h"
#include "Painting.h"
#include "Theme.h"
#include "TokenLabel.h"
#include "app/records/core/WallTime.h"
#include "platform/core/Clock.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace Nerlo {

TimePickerControl::TimePickerControl(QWidget* parent)
    : QWidget(parent), m_zone(processTimeZone()),
      m_title(new TokenLabel(NerloFont::body, ColorToken::TextPrimary, this)), m_edit(new QTimeEdit(this)) {
    m_edit->setDisplayFormat(QStringLiteral("HH:mm"));
    m_edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_edit->setFrame(false);
    // The same size and weight as NerloFont::bodyStrong.
    m_edit->setFont(NerloFont::initGlobal(15, QFont::Medium).font());
    // Typed digits are reported when the typing ends (Return, leaving the field, a step): reporting the
    // "2" of "21" on its own would clamp it and write the first allowed hour in between.
    m_edit->setKeyboardTracking(false);
    // Stepping past 23 wraps to 00; the day comes from m_dateTime in onEdited, so wrapping does
    // not move the date.
    m_edit->setWrapping(true);
    Painting::makeTransparent(m_edit);
    // The filter only watches focus changes, which repaint the focus ring.
    m_edit->installEventFilter(this);
    FocusedWheel::install(m_edit);
    m_title->setVisible(false);
    setFocusProxy(m_edit);
    connect(m_edit, &QTimeEdit::timeChanged, this, &TimePickerControl::onEdited);
    relayout();
    retranslate();
}

void TimePickerControl::setTimeZone(const QTimeZone& zone) {
    m_zone = zone;
    showDateTime();
}

void TimePickerControl::setDateTime(const QDateTime& dateTime) {
    m_dateTime = dateTime;
    showDateTime();
}

// The instant is converted into m_zone before its time is taken, so the hours are read in that
// zone. An invalid date-time shows 00:00. The blocker keeps setTime from reaching onEdited.
void TimePickerControl::showDateTime() {
    const QSignalBlocker blocker(m_edit);
    m_edit->setTime(m_dateTime.isValid() ? m_dateTime.toTimeZone(m_zone).time() : QTime(0, 0));
}

void TimePickerControl::setTitleKey(const QString& key) {
    m_titleKey = key;
    m_title->setVisible(!key.isEmpty());
    retranslate();
    relayout();
}

void TimePickerControl::setWholeHours(bool wholeHours) {
    m_wholeHours = wholeHours;
    const QSignalBlocker blocker(m_edit);
    // The quoted ':00' is literal text, not a minute section, so only the hour can be edited. The
    // blocker keeps the format change from being reported as an edit.
    m_edit->setDisplayFormat(wholeHours ? QStringLiteral("HH':00'") : QStringLiteral("HH:mm"));
    showDateTime();
}

void TimePickerControl::setInvalid(bool isInvalid) {
    m_invalid = isInvalid;
    update();
}

void TimePickerControl::setSettingsField(bool isSettingsField) {
    m_settingsField = isSettingsField;
    relayout();
}

// Rebuilding the time from hour and minute drops the seconds. An invalid QDateTime comes back when
// firstInstantAtWallTime finds no instant.
QDateTime TimePickerControl::wallClockInstant(QDate date, QTime time, const QTimeZone& zone) {
    const auto instant = firstInstantAtWallTime(date, QTime(time.hour(), time.minute()), zone);
    return instant ? instant->toTimeZone(zone) : QDateTime();
}

void TimePickerControl::onEdited(QTime time) {
    // The day the edit lands on is the shown date in the zone, or today in the zone when no date
    // is set.
    const QDate day =
        (m_dateTime.isValid() ? m_dateTime.toTimeZone(m_zone) : QDateTime::currentDateTimeUtc().toTimeZone(m_zone))
            .date();
    QDateTime next = wallClockInstant(day, QTime(time.hour(), m_wholeHours ? 0 : time.minute()), m_zone);
    // An edit that cannot be resolved is dropped without a signal, and m_dateTime stays as it was.
    if (!next.isValid())
        return;
    if (m_hours) {
        const auto [first, last] = *m_hours;
        const int hour = next.time().hour();
        if (hour < first || hour > last) {
            // The hour tested is that of the resolved instant, which after a skipped hour can
            // differ from the typed one. With a range of (7, 21), 05:30 becomes 07:00 and 22:15
            // becomes 21:59, or 21:00 with whole hours.
            const QTime end = hour < first ? QTime(first, 0) : QTime(last, m_wholeHours ? 0 : 59);
            const QDateTime clamped = wallClockInstant(day, end, m_zone);
            // If the clamped time has no instant, the unclamped one is kept.
            if (clamped.isValid())
                next = clamped;
        }
    }
    m_dateTime = next;
    // The time is shown again so the field displays the clamped or whole-hour time, not the typed
    // one.
    showDateTime();
    Q_EMIT dateTimeEdited(next);
}

bool TimePickerControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void TimePickerControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TimePickerControl::retranslate() {
    m_title->setText(m_titleKey.isEmpty() ? QString() : localizedString(m_titleKey));
    m_edit->setAccessibleName(m_titleKey.isEmpty() ? localizedString(QStringLiteral("time_picker.accessibility.label"))
                                                   : m_title->text());
}

void TimePickerControl::relayout() {
    // A widget holds only one layout, so the old one goes first; the child widgets survive it and
    // are added to the new row.
    delete layout();
    auto* row = new QHBoxLayout(this);
    row->setSpacing(8);
    if (m_settingsField)
        row->setContentsMargins(12, 0, 12, 0);
    else
        row->setContentsMargins(12, 8, 12, 7);
    if (!m_titleKey.isEmpty()) {
        row->addWidget(m_title);
        row->addStretch();
    }
    row->addWidget(m_edit);
    // Switching out of settings-field mode clears the fixed height that setFixedHeight left
    // behind.
    if (m_settingsField)
        setFixedHeight(Painting::fieldChromeHeight);
    else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // Without a title the control keeps its width. With a title it expands, and the stretch pushes
    // the editor to the far end.
    setSizePolicy(m_titleKey.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    update();
}

void TimePickerControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Painting::paintInputFrame(painter, QRectF(rect()), m_settingsField, m_invalid, Painting::showsFocusRing(m_edit));
}

} // namespace Nerlo

#include "moc_TimePickerControl.cpp"
