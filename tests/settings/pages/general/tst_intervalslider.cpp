/*
 * Qt Test cases for IntervalSlider and ReminderNotificationPreview. The slider shows any stored
 * minute count as a value on a 15-minute grid from 45 to 180, and it emits minutesEdited only for
 * edits made by a drag, a key or assistive technology, never for setMinutes. The cases check that
 * the text, the track and the accessible value agree. For the preview, changing its log title
 * changes only that part of what is spoken.
 */
#include "GuiTestMain.h"
#include "app/settings/pages/general/IntervalSlider.h"
#include "app/settings/pages/general/ReminderNotificationPreview.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace Nerlo;

namespace {

// Reads the value that assistive technology would announce for the widget.
QString accessibleValue(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
}

// Turns each emission's first argument into a list of the minutes edited, in order.
QList<int> edits(const QSignalSpy& spy) {
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

} // namespace

class IntervalSliderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStoredValueShowsItsGridValueWithoutWriting_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        // Values round down to the grid and then clamp to 45..180: 100 shows 90, 179 shows 165, 59
        // shows 45 and 200 shows 180.
        QTest::newRow("-10") << -10 << 45;
        QTest::newRow("30") << 30 << 45;
        QTest::newRow("59") << 59 << 45;
        QTest::newRow("60") << 60 << 60;
        QTest::newRow("100") << 100 << 90;
        QTest::newRow("179") << 179 << 165;
        QTest::newRow("200") << 200 << 180;
    }
    void aStoredValueShowsItsGridValueWithoutWriting() {
        QFETCH(int, stored);
        QFETCH(int, shown);
        IntervalSlider slider;
        QSignalSpy edited(&slider, &IntervalSlider::minutesEdited);
        slider.setMinutes(stored);
        QCOMPARE(slider.minutes(), shown);
        // The text, the slider and what assistive technology hears agree, as minutes.
        const QString text = IntervalSlider::minutesText(shown);
        // The text holds the number plus a unit word, so "45" alone would fail.
        QVERIFY(text.contains(QString::number(shown)) && text != QString::number(shown));
        QCOMPARE(slider.valueText(), text);
        QCOMPARE(accessibleValue(slider.track()), text);
        QCOMPARE(edited.count(), 0);
    }

    void aDragWritesOnlyRisingGridValues() {
        IntervalSlider slider;
        slider.resize(320, 80);
        slider.setMinutes(45);
        QSignalSpy edited(&slider, &IntervalSlider::minutesEdited);
        IntervalSliderTrack* track = slider.track();
        const int y = track->height() / 2;
        QTest::mousePress(track, Qt::LeftButton, {}, QPoint(0, y));
        // The drag runs from the left edge to the right edge in 3 px steps.
        for (int x = 0; x <= track->width(); x += 3) {
            // Sent directly with the left button held, so the track treats every move as part of a
            // drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), track->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(track, &move);
        }
        QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(track->width(), y));

        QList<int> expected;
        for (int minutes = 60; minutes <= 180; minutes += 15)
            expected << minutes;
        // Starting from 45, each grid value from 60 to 180 is emitted once and in rising order.
        // Moves that stay within one step emit nothing, and 45 is never emitted because it was
        // already set.
        QCOMPARE(edits(edited), expected);
        QCOMPARE(accessibleValue(track), IntervalSlider::minutesText(180));
    }

    void keysAndAssistiveTechnologyMoveAlongTheGrid() {
        IntervalSlider slider;
        // 100 snaps down to 90 without any emission.
        slider.setMinutes(100); // shows 90
        QSignalSpy edited(&slider, &IntervalSlider::minutesEdited);
        QTest::keyClick(slider.track(), Qt::Key_Right);
        QTest::keyClick(slider.track(), Qt::Key_End);
        // At 180 a further Right emits nothing, so the list has no second 180.
        QTest::keyClick(slider.track(), Qt::Key_Right); // already at the end
        QAccessible::queryAccessibleInterface(slider.track())->valueInterface()->setCurrentValue(100);
        // 90 plus one step gives 105, End gives 180, and setting 100 through the accessible value
        // snaps it to 90.
        QCOMPARE(edits(edited), (QList<int>{105, 180, 90}));
        QCOMPARE(QAccessible::queryAccessibleInterface(slider.track())->role(), QAccessible::Slider);
        QCOMPARE(QAccessible::queryAccessibleInterface(slider.track())->text(QAccessible::Name),
                 localizedString(QStringLiteral("settings.reminders.interval_label")));
    }

    void thePreviewChangesOnlyItsFirstChip() {
        ReminderNotificationPreview preview;
        const QString glass = localizedString(QStringLiteral("notification.action.log_glass"));
        QCOMPARE(preview.logTitle(), glass);
        const QString before = preview.spokenText();
        preview.setLogTitle(QStringLiteral("Log Tea 300 ml"));
        // Putting the glass title back into the new spoken text must give back the old text
        // exactly, so nothing but the title changed.
        QCOMPARE(QString(preview.spokenText()).replace(QStringLiteral("Log Tea 300 ml"), glass), before);
        QVERIFY(before.contains(localizedString(QStringLiteral("notification.title.reminder"))));
        QCOMPARE(QAccessible::queryAccessibleInterface(&preview)->text(QAccessible::Name), preview.spokenText());
        // The preview is read as one element, with no children.
        QCOMPARE(QAccessible::queryAccessibleInterface(&preview)->childCount(), 0);
    }
};

NERLO_TEST_GUI_MAIN(IntervalSliderTest)
#include "tst_intervalslider.moc"
