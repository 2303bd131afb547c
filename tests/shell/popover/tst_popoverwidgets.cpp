#include "DrawnText.h"
#include "GuiTestMain.h"
#include "LogCapture.h"
#include "MotionTesting.h"
#include "PopoverWidgetFixture.h"
#include "ToolTipTesting.h"
#include "WheelTesting.h"
#include "app/interface/drinks/DrinkPicker.h"
#include "app/interface/drinks/PinToQuickAddToggle.h"
#include "app/interface/drinks/PresetChip.h"
#include "app/interface/widgets/AnimatedBlur.h"
#include "app/interface/widgets/CardControls.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/IconButton.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/InAppToast.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/PageScrollArea.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/interface/widgets/ReduceMotionSetting.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/VolumeStepper.h"
#include "app/records/store/StoreRows.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/shell/popover/CustomAmountSheet.h"
#include "app/shell/popover/PermissionNoticeBar.h"
#include "app/shell/popover/PopoverTopBar.h"
#include "app/shell/popover/ProgressBar10Seg.h"
#include "app/shell/popover/QuickAddRow.h"
#include "app/shell/popover/RippleEffect.h"
#include "app/shell/popover/UndoToast.h"
#include "app/today/views/HeroProgressDisplay.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "app/today/views/TodayTimelineView.h"
#include "app/today/views/WholeRowList.h"
#include "platform/core/LocalizedBundle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextLayout>
#include <QTimeEdit>
#include <QToolTip>
#include <QWheelEvent>
#include <limits>

using namespace Nerlo;
using Testing::PopoverFixture;
using Testing::PopoverWidgetFixture;
using namespace std::chrono_literals;

namespace {

// What changes in the popover with motion: its cards, its pages and its undo card.
enum class PopoverChange {
    customAmountOpens,
    customAmountCloses,
    editorOpens,
    editorCloses,
    statisticsOpens,
    todayReturns,
    undoCardComes,
    undoCardGoes
};

// The card open over the popover.
enum class OpenCard { customAmount, editor, deleteConfirmation };

// What changes under a card while it is open.
enum class UnderTheCard { drinkStored, themeChanged, popoverGrew };

QDateTime inBerlin(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Europe/Berlin")).toUTC();
}

// The six languages, a row each.
void addLanguageRows() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Every text drawn by `widget` or inside it that is cut short: elided, or clipped by the rectangle it was
// drawn into.
QStringList cutTexts(QWidget* window, const QWidget* widget) {
    QStringList cut;
    for (const Testing::DrawnText& text : Testing::drawWindow(window).texts) {
        if (!text.widget || (text.widget != widget && !widget->isAncestorOf(text.widget)) || text.visible.isEmpty())
            continue;
        if (text.text.contains(QChar(0x2026)) || text.clipped)
            cut.append(QStringLiteral("\"%1\" (%2)").arg(text.text, Testing::describeWidget(text.widget)));
    }
    return cut;
}

// The part of `widget` that shows inside `top`: its rectangle cut by every widget around it.
QRect shownPart(const QWidget* widget, const QWidget* top) {
    QRect shown(widget->mapTo(top, QPoint()), widget->size());
    for (const QWidget* around = widget->parentWidget(); around && around != top; around = around->parentWidget())
        shown &= QRect(around->mapTo(top, QPoint()), around->size());
    return shown & top->rect();
}

// The controls and texts of the today page that cannot be seen whole, one line each: wherever the page scrolls,
// each is first scrolled into view, as Tab or the wheel would bring it. Today's rows scroll inside their own
// list, which has tests of its own.
QStringList unreachableParts(PopoverRootView& root) {
    QStringList found;
    QWidget* page = root.page();
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        const bool control = widget->focusPolicy() & Qt::TabFocus;
        if (!widget->isVisible() || (!control && !qobject_cast<QLabel*>(widget)) ||
            qobject_cast<TodayTimelineRow*>(widget) || qobject_cast<UndoToast*>(widget->parentWidget()))
            continue;
        for (QWidget* around = widget->parentWidget(); around; around = around->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(around))
                area->ensureWidgetVisible(widget, 0, 0);
        const QRect shown = shownPart(widget, &root);
        if (shown.size() != widget->size())
            found.append(QStringLiteral("%1 \"%2\": %3x%4 of %5x%6 in sight")
                             .arg(Testing::describeWidget(widget), widget->accessibleName())
                             .arg(shown.width())
                             .arg(shown.height())
                             .arg(widget->width())
                             .arg(widget->height()));
    }
    return found;
}

// The controls and texts of the page that lie under the undo card, one line each.
QStringList underTheUndoCard(PopoverRootView& root) {
    QStringList found;
    UndoToast* card = root.undoToast();
    const QRect over = shownPart(card, &root);
    for (QWidget* widget : root.page()->findChildren<QWidget*>()) {
        const bool control = widget->focusPolicy() & Qt::TabFocus;
        if (!widget->isVisible() || (!control && !qobject_cast<QLabel*>(widget)) || widget == card ||
            card->isAncestorOf(widget))
            continue;
        if (shownPart(widget, &root).intersects(over))
            found.append(QStringLiteral("%1 \"%2\"").arg(Testing::describeWidget(widget), widget->accessibleName()));
    }
    return found;
}

// What the view of a scrolled column leaves empty under today's list, where another of its rows would fit, as a
// line; empty where the list shows every row, is as high as it grows anywhere, or leaves less than a row.
QString roomForAnotherRow(PopoverRootView& root, const QAbstractScrollArea* scroll) {
    WholeRowList* list = root.timeline()->list();
    if (!list || (!list->showsMoreBelow() && !list->showsMoreAbove()))
        return {};
    int shortest = std::numeric_limits<int>::max();
    int shown = 0;
    for (TodayTimelineRow* row : root.timeline()->rows()) {
        shortest = std::min(shortest, row->sizeHint().height());
        shown += list->rect().contains(row->geometry()) ? 1 : 0;
    }
    // The list's rows stand 4 px apart.
    const int step = shortest + 4;
    const int listEnd = list->mapTo(&root, QPoint(0, list->height())).y();
    const int viewEnd = scroll->mapTo(&root, QPoint(0, scroll->height())).y();
    if (viewEnd - listEnd < step || list->height() + step > TodayTimelineView::maxListHeight)
        return {};
    return QStringLiteral("%1 px empty under a list of %2 px that shows %3 of its %4 rows, each at least %5 px")
        .arg(viewEnd - listEnd)
        .arg(list->height())
        .arg(shown)
        .arg(root.timeline()->rows().size())
        .arg(shortest);
}

// Every text under `top` that the layout cuts: a label or a painted text given less height than it needs at
// its width, by its place or by the edges of what holds it, once a page that scrolls has brought it into view.
// A row scrolled wholly out of its list is not cut.
QStringList textsCutByLayout(QWidget* top) {
    QStringList cut;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!widget->isVisible() || widget->layout() || (!label && !widget->hasHeightForWidth()))
            continue;
        if (qobject_cast<TodayTimelineRow*>(widget) && !widget->parentWidget()->rect().intersects(widget->geometry()))
            continue;
        for (QWidget* around = widget->parentWidget(); around && around != top; around = around->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(around))
                area->ensureWidgetVisible(widget, 0, 0);
        const QRect shown = shownPart(widget, top);
        // A line of a label's own face: a line drawn from a taller fallback face (Japanese) fits in it.
        const int needed = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width())
                                                       : int(std::ceil(QFontMetricsF(widget->font()).height()));
        if (needed > shown.height())
            cut.append(QStringLiteral("%1 (\"%2\") needs %3 px, shows %4 of %5")
                           .arg(Testing::describeWidget(widget), label ? label->text() : widget->accessibleName())
                           .arg(needed)
                           .arg(shown.height())
                           .arg(widget->height()));
    }
    return cut;
}

void click(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A click that goes where the window system would send it: to whatever lies under the point.
void clickThroughWindow(QWidget* top, const QPoint& at) {
    QWindow* window = top->window()->windowHandle();
    QVERIFY(window);
    const QPoint local = top->mapTo(top->window(), at);
    QTest::mouseClick(window, Qt::LeftButton, {}, local);
}

// A glass of water drunk `minutesAgo` minutes before noon on 8 March 2025.
HydrationLog glassAt(int minutesAgo) {
    const QDateTime at = inBerlin(2025, 3, 8, 12, 0).addSecs(-60 * minutesAgo);
    return HydrationLog{.id = QUuid::createUuid(),
                        .timestamp = at,
                        .amountMl = 250,
                        .adjustedMl = 250,
                        .presetSnapshotIcon = QStringLiteral("drop.fill"),
                        .presetSnapshotName = QStringLiteral("Glass"),
                        .source = LogSource::widget,
                        .assignedDayKey = QStringLiteral("2025-03-08"),
                        .createdAt = at,
                        .deletedAt = std::nullopt,
                        .caffeineMg = 0};
}

// Counts the rows that are moved or resized, however often each.
class GeometryWatch final : public QObject {
public:
    explicit GeometryWatch(const QList<TodayTimelineRow*>& rows) {
        for (TodayTimelineRow* row : rows)
            row->installEventFilter(this);
    }
    int changed() const { return int(m_changed.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            m_changed.insert(watched);
        return false;
    }

private:
    QSet<QObject*> m_changed;
};

// A row of a list as high as it is told.
class SizedRow final : public QWidget {
public:
    explicit SizedRow(int height) : m_height(height) {}
    QSize sizeHint() const override { return {200, m_height}; }

private:
    int m_height;
};

// A row of a list, as a timeline row is built (a label in a layout), that counts how often it is measured.
class MeasuredRow final : public QWidget {
public:
    MeasuredRow(int& measured) : m_measured(measured) {
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("250 ml"), this));
    }
    QSize sizeHint() const override {
        ++m_measured;
        return QWidget::sizeHint();
    }

private:
    int& m_measured;
};

} // namespace

class PopoverWidgetsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PopoverWidgetFixture> f;

    PopoverViewModel& model() { return *f->model; }

    void activate() {
        f->root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->root.get()));
    }

    // Opens the custom amount card, or else the editor of today's first drink, and gives its amount's field.
    QLineEdit* openAmountCard(PopoverRootView& root, OpenCard card) {
        if (card == OpenCard::customAmount) {
            click(f->find(QStringLiteral("popover.customamount.button")));
            return root.customAmountSheet()->amountField()->stepper()->field();
        }
        click(root.timeline()->rows().first());
        return root.editor()->amountField()->stepper()->field();
    }

    // `count` drinks with long names, ten minutes apart, before the fixture's noon.
    // `count` drinks, every second one of them `name`, the others custom amounts.
    void logEarlierToday(int count, const QString& name = QStringLiteral("Sparkling water with lemon")) {
        logEarlierToday(count, f->addPreset(name, 330, false));
    }
    void logEarlierToday(int count, const DrinkPreset& lemon) {
        for (int i = 0; i < count; ++i)
            Testing::await(f->hydrationLogs.addLog(i % 2 ? std::optional(lemon) : std::nullopt, LogSource::customAmount,
                                                   200 + 10 * i, f->clock.now().addSecs(-600 * (i + 1))));
        PopoverFixture::settle();
    }

    // The rows on show, failing the test when one stands over the list's edge.
    static int shownRows(WholeRowList* list) {
        int shown = 0;
        for (QWidget* row : list->findChildren<TodayTimelineRow*>()) {
            const QRect area = row->geometry();
            if (!list->rect().intersects(area))
                continue;
            if (!list->rect().contains(area)) {
                QTest::qFail("a row is cut at the list's edge", __FILE__, __LINE__);
                return 0;
            }
            ++shown;
        }
        return shown;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<PopoverWidgetFixture>(); }
    void cleanup() {
        LocalizationController::shared().setLanguage(QStringLiteral("en"));
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en"));
        f.reset();
    }

    void quickAddLogsItsVolumeAndOffersUndo() {
        f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverRootView& root = f->makeRoot();
        QVERIFY(!root.undoToast()->isVisible());
        click(f->find(QStringLiteral("popover.preset.0")));
        QTRY_COMPARE(model().todayLogs().size(), 1);
        const HydrationLog log = model().todayLogs().first();
        QCOMPARE(log.amountMl, 250.0);
        QCOMPARE(log.source, LogSource::quickAdd);
        QTRY_VERIFY(root.undoToast()->isVisible());
        QCOMPARE(root.undoToast()->message(), QStringLiteral("Added 250 ml"));
        QCOMPARE(f->undoDeadline()->deadline(), std::optional(log.createdAt.addSecs(30)));
        QCOMPARE(root.timeline()->rows().size(), 1);
    }

    // The closed popover lays out nothing for the drinks stored meanwhile (a drain of many parked drinks
    // among them), and shows them all, newest first, when it opens.
    void aHiddenPopoverBuildsTodaysListWhenItShows() {
        PopoverRootView& root = f->makeRoot();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        root.hide();
        logEarlierToday(3, QStringLiteral("Green tea"));
        QTRY_COMPARE(model().todayLogs().size(), 3);
        QVERIFY(!root.timeline()->list());
        QVERIFY(root.timeline()->rows().isEmpty());

        root.show();
        QCOMPARE(root.timeline()->rows().size(), 3);
        QCOMPARE(root.timeline()->rows().first()->log(), model().todayLogs().first());
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QCOMPARE(shownRows(root.timeline()->list()), 3);
    }

    // Today's list at the popover's smallest: at least three whole rows of names on one line, none cut at
    // the list's edge wherever it is scrolled to by wheel or Tab, and a sign that more follow. Japanese text,
    // drawn from a taller fallback face, takes no row away; nor does a translated custom amount.
    void timelineShowsWholeRows_data() { addLanguageRows(); }
    void timelineShowsWholeRows() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        for (int i = 0; i < 3; ++i)
            f->addPreset(QStringLiteral("Drink %1").arg(i), 200 + 50 * i, true);
        logEarlierToday(6, QStringLiteral("Green tea"));
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        QCOMPARE(root.height(), 496);

        WholeRowList* list = root.timeline()->list();
        QVERIFY(list);
        QVERIFY(list->mapTo(&root, QPoint(0, list->height())).y() <= root.height());
        QVERIFY(shownRows(list) >= 3);
        QVERIFY(list->showsMoreBelow());

        QWheelEvent wheel(QPointF(20, 10), list->mapToGlobal(QPointF(20, 10)), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
        QCOMPARE(list->firstShownRow(), 1);
        QVERIFY(shownRows(list) >= 3);

        // The last row, reached from the keyboard, comes into view whole.
        TodayTimelineRow* last = root.timeline()->rows().last();
        last->setFocus(Qt::TabFocusReason);
        QVERIFY(list->rect().contains(last->geometry()));
        QVERIFY(!list->showsMoreBelow());
        QVERIFY(shownRows(list) >= 3);
    }

    // A list with room for one row shows each of its rows whole when scrolled to, a taller one further down too.
    void aOneRowListShowsItsTallestRowWhole() {
        QWidget holder;
        auto* list = new WholeRowList(4, 2, &holder);
        QList<QWidget*> rows;
        for (const int height : {28, 44, 28})
            rows.append(new SizedRow(height));
        list->setRows(rows, 60);
        holder.show();
        for (int row = 0; row < rows.size(); ++row) {
            list->scrollToRow(row);
            QCOMPARE(list->firstShownRow(), row);
            QVERIFY2(list->rect().contains(rows.at(row)->geometry()), qPrintable(QString::number(row)));
        }
    }

    // A name its row cuts short is the row's tooltip, without the marks that hold its phrases together; a
    // name shown whole brings no tooltip.
    void aCutNameIsItsRowsTooltip_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << "en"
                               << "Tea" << false;
        QTest::newRow("long") << "en"
                              << "Sparkling water with lime zest and a slice of ginger root" << true;
        QTest::newRow("long, Japanese") << "ja"
                                        << "ジンジャーとレモンのはちみつ入りあたたかい炭酸水ソーダ割とミントの葉"
                                        << true;
    }
    void aCutNameIsItsRowsTooltip() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(bool, cut);
        LocalizedBundle::shared().setLanguageOverride(language);
        const DrinkPreset preset = f->addPreset(name, 330, false);
        Testing::await(f->hydrationLogs.addLog(preset, LogSource::quickAdd, 330, f->clock.now().addSecs(-600)));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QCOMPARE(root.timeline()->rows().size(), 1);
        TodayTimelineRow* row = root.timeline()->rows().first();
        QCOMPARE(row->nameLines().last().endsWith(QChar(0x2026)), cut);
        QCOMPARE(row->toolTip(), cut ? name : QString());
        QVERIFY(row->accessibleName().contains(name));
    }

    // A list of thousands of drinks is laid out, shown and scrolled with each row measured a few times,
    // not once for every row above it; a row added to it is measured on its own.
    void aLongListMeasuresEachRowAFewTimes() {
        constexpr int count = 1000;
        int measured = 0;
        QList<QWidget*> rows;
        for (int i = 0; i < count; ++i)
            rows.append(new MeasuredRow(measured));
        WholeRowList list(4, 2);
        list.resize(300, 120);
        list.setRows(rows, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.scrollToRow(count / 2);
        rows.last()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(list.firstShownRow(), list.lastFirstRow());
        QVERIFY2(measured < 10 * count, qPrintable(QStringLiteral("%1 measurements").arg(measured)));

        measured = 0;
        rows.prepend(new MeasuredRow(measured));
        list.setRows(rows, 120);
        QApplication::processEvents();
        QVERIFY2(measured < 10, qPrintable(QStringLiteral("%1 measurements").arg(measured)));
        QVERIFY(list.rect().contains(rows.first()->geometry()));
    }

    void aListShowsThatItHoldsMore_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("scrolledTo"); // the first row shown; -1 as far as the list goes
        QTest::addColumn<int>("covered");
        QTest::newRow("all in view") << 3 << 0 << 0;
        QTest::newRow("fourteen, at the top") << 14 << 0 << 0;
        QTest::newRow("fourteen, in the middle") << 14 << 6 << 0;
        QTest::newRow("fourteen, at the end") << 14 << -1 << 0;
        QTest::newRow("fourteen, at the end above a card") << 14 << -1 << 48;
    }
    // A list with more rows than it shows says so, and where the rows in view lie among them: a thumb at its
    // right edge, as long against the part of the list left uncovered as the rows in view are against all of
    // them, at their place; and the entries in view in its accessible description. The thumb stands clear of
    // every text of the rows. A list that shows all its rows shows no thumb and describes nothing.
    void aListShowsThatItHoldsMore() {
        QFETCH(int, count);
        QFETCH(int, scrolledTo);
        QFETCH(int, covered);
        QList<HydrationLog> logs;
        for (int i = 0; i < count; ++i)
            logs.append(glassAt(10 * i + 10));
        TodayTimelineView view;
        view.setOnTap([](const HydrationLog&) {});
        view.resize(288, 260);
        view.setListHeightLimit(200);
        view.setContent(logs, UnitSystem::ml, std::nullopt);
        view.setCoveredEnd(covered);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        WholeRowList* list = view.list();
        QVERIFY(list);
        list->scrollToRow(scrolledTo < 0 ? list->lastFirstRow() : scrolledTo);
        QApplication::processEvents();
        int inView = 0;
        for (TodayTimelineRow* row : view.rows())
            inView += list->rect().contains(row->geometry()) ? 1 : 0;
        const int first = list->firstShownRow();

        // The thumb's pixels down a column in the list's right edge, where no row draws.
        const QImage image = list->grab().toImage();
        const QColor thumb = PopoverStyle::color(PopoverStyle::Color::textTertiary);
        const auto isThumb = [&](int y) {
            const QColor pixel = image.pixelColor(image.width() - 3 * image.width() / list->width(), y);
            return std::abs(pixel.red() - thumb.red()) + std::abs(pixel.green() - thumb.green()) +
                       std::abs(pixel.blue() - thumb.blue()) <
                   24;
        };
        const qreal scale = qreal(image.height()) / list->height();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            if (isThumb(y)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        if (inView == count) {
            QCOMPARE(top, -1);
            QVERIFY(list->accessibleDescription().isEmpty());
            return;
        }
        QVERIFY2(top >= 0, "no thumb drawn");
        const qreal trackTop = 2 * scale;
        const qreal trackBottom = (list->height() - covered - 2) * scale;
        const qreal track = trackBottom - trackTop;
        const qreal share = qreal(bottom + 1 - top) / track;
        QVERIFY2(
            std::abs(share - qreal(inView) / count) < 0.08,
            qPrintable(
                QStringLiteral("a thumb of %1 of the groove for %2 rows of %3").arg(share).arg(inView).arg(count)));
        if (first == 0)
            QVERIFY2(top <= trackTop + scale, qPrintable(QString::number(top)));
        else
            QVERIFY(top > trackTop + scale);
        if (first == list->lastFirstRow())
            QVERIFY2(bottom + 1 >= trackBottom - scale,
                     qPrintable(QStringLiteral("%1 of %2").arg(bottom).arg(trackBottom)));
        else
            QVERIFY(bottom + 1 < trackBottom - scale);
        QCOMPARE(list->accessibleDescription(),
                 QStringLiteral("Entries %1 to %2 of %3").arg(first + 1).arg(first + inView).arg(count));

        for (const Testing::DrawnText& text : Testing::drawWindow(&view).texts)
            if (qobject_cast<TodayTimelineRow*>(text.widget))
                QVERIFY2(text.box.right() < list->mapTo(&view, QPoint(list->width() - 4, 0)).x(),
                         qPrintable(text.text + QStringLiteral(" reaches the thumb")));
    }

    // What happens to today's list as it shows: a drink stored (the newest, or one put earlier in the day), a
    // drink deleted or edited.
    void aShownListChangesOnlyTheRowsThatChanged_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("newest added") << 0;
        QTest::newRow("earlier added") << 1;
        QTest::newRow("deleted") << 2;
        QTest::newRow("edited") << 3;
    }
    // A change to a long list, as a drain of many parked drinks makes several times a second while the
    // popover is open, builds the rows of the drinks that changed and lays out only the rows that come into
    // or leave the view: the rows that stay are kept as they are. The list still reads newest first, in its
    // children's order and in Tab's, and shows from its first row.
    void aShownListChangesOnlyTheRowsThatChanged() {
        QFETCH(int, change);
        constexpr int count = 300;
        QList<HydrationLog> logs;
        for (int i = 0; i < count; ++i)
            logs.append(glassAt(2 * i + 2));
        TodayTimelineView view;
        view.setOnTap([](const HydrationLog&) {});
        view.resize(288, 200);
        view.setContent(logs, UnitSystem::ml, std::nullopt);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        WholeRowList* list = view.list();
        list->scrollToRow(5);
        QApplication::processEvents();
        const QList<TodayTimelineRow*> before = view.rows();
        GeometryWatch watch(before);
        // The pointer comes to rest on the first row shown.
        TodayTimelineRow* pointed = before.at(list->firstShownRow());
        QTest::mouseMove(&view, QPoint(1, 1));
        QTest::mouseMove(pointed, pointed->rect().center());
        QTRY_VERIFY(pointed->isHovering());

        QList<TodayTimelineRow*> kept = before;
        switch (change) {
        case 0:
            logs.prepend(glassAt(1));
            break;
        case 1:
            logs.insert(count / 2, glassAt(count + 1));
            break;
        case 2:
            logs.removeAt(count / 2);
            kept.removeAt(count / 2);
            break;
        case 3:
            logs[1].amountMl = logs[1].adjustedMl = 500;
            kept.removeAt(1);
            break;
        }
        view.setContent(logs, UnitSystem::ml, std::nullopt);
        QApplication::processEvents();

        const QList<TodayTimelineRow*> rows = view.rows();
        QCOMPARE(rows.size(), logs.size());
        for (int i = 0; i < logs.size(); ++i)
            QCOMPARE(rows.at(i)->log(), logs.at(i));
        for (TodayTimelineRow* row : kept)
            QVERIFY2(rows.contains(row), "a row that did not change was built again");
        list = view.list();
        QVERIFY2(watch.changed() <= 12, qPrintable(QStringLiteral("%1 rows laid out again").arg(watch.changed())));
        QCOMPARE(list->firstShownRow(), 0);
        QVERIFY(list->rect().contains(rows.first()->geometry()));
        QVERIFY(shownRows(list) >= 3);
        // The row that moved away from under the pointer is no longer lit.
        QVERIFY(!pointed->isHovering());

        // Newest first for assistive tools and for Tab too.
        const QObjectList children = list->children();
        QWidget* tabbed = rows.first();
        for (int i = 0; i + 1 < rows.size(); ++i) {
            QVERIFY(children.indexOf(rows.at(i)) < children.indexOf(rows.at(i + 1)));
            do
                tabbed = tabbed->nextInFocusChain();
            while (!(tabbed->focusPolicy() & Qt::TabFocus));
            QCOMPARE(tabbed, rows.at(i + 1));
        }
    }

    void undoCardFloatsOverTheListsEnd_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("pinned");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<int>("height");
        QTest::newRow("two pinned") << QStringLiteral("en") << 2 << false << 496;
        QTest::newRow("two pinned, banner") << QStringLiteral("en") << 2 << true << 496;
        QTest::newRow("seven pinned") << QStringLiteral("en") << 7 << false << 672;
        QTest::newRow("German, banner") << QStringLiteral("de") << 2 << true << 496;
        QTest::newRow("Japanese, banner") << QStringLiteral("ja") << 2 << true << 496;
    }
    // The undo card lies over the end of today's list instead of taking a row's room: the hero, the tiles,
    // the custom amount button and the list keep their size, and the card stays inside the popover. It takes
    // one row's place at most; the rows left show whole above it, none peeking out around it, and the list
    // scrolls on until its last row is above the card.
    void undoCardFloatsOverTheListsEnd() {
        QFETCH(QString, language);
        QFETCH(int, pinned);
        QFETCH(bool, banner);
        QFETCH(int, height);
        LocalizedBundle::shared().setLanguageOverride(language);
        for (int i = 0; i < pinned; ++i)
            f->addPreset(QStringLiteral("Drink %1").arg(i), 200 + 10 * i, true);
        if (banner)
            f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        logEarlierToday(3, QStringLiteral("Green tea"));
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        WholeRowList* list = root.timeline()->list();
        const int listHeight = list->height();
        const int rowsBefore = shownRows(list);
        QVERIFY(rowsBefore >= 3);

        for (int logged = 1; logged <= 3; ++logged) {
            const std::optional<QUuid> before = model().lastAddedLogId();
            click(f->find(QStringLiteral("popover.preset.0")));
            QTRY_COMPARE(model().todayLogs().size(), 3 + logged);
            // The list shows a drink as the store saves it, the undo card once its add has finished; an undo
            // in between would undo the drink before, and the card would stay for this one.
            QTRY_VERIFY(model().lastAddedLogId() && model().lastAddedLogId() != before);
        }
        QTRY_VERIFY(root.undoToast()->isVisible());
        QCOMPARE(root.height(), height + (banner ? int(model().permissionBannerHeight()) : 0));
        QApplication::processEvents();

        const auto keepsItsHeight = [&](QWidget* widget) {
            QVERIFY(widget);
            QVERIFY2(widget->height() == widget->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 is %2 high, not %3")
                                    .arg(widget->objectName())
                                    .arg(widget->height())
                                    .arg(widget->sizeHint().height())));
        };
        keepsItsHeight(root.hero());
        keepsItsHeight(root.progressBar());
        QCOMPARE(root.quickAddRow()->chips().size(), pinned);
        for (QWidget* chip : root.quickAddRow()->chips())
            keepsItsHeight(chip);
        keepsItsHeight(root.customAmountButton());
        keepsItsHeight(root.undoToast());
        list = root.timeline()->list();
        QCOMPARE(list->height(), listHeight);

        const QRect card(root.undoToast()->mapTo(&root, QPoint(0, 0)), root.undoToast()->size());
        QVERIFY(card.bottom() < root.height());
        const int listBottom = list->mapTo(&root, QPoint(0, list->height())).y();
        QVERIFY(card.top() < listBottom);
        QVERIFY(list->coveredEnd() > 0);
        const auto wholeAboveTheCard = [&] {
            int shown = 0;
            for (QWidget* row : list->findChildren<TodayTimelineRow*>()) {
                const QRect area(row->mapTo(&root, QPoint(0, 0)), row->size());
                if (!list->rect().intersects(row->geometry()))
                    continue;
                if (area.bottom() >= card.top()) {
                    QTest::qFail("a row reaches under the undo card", __FILE__, __LINE__);
                    return 0;
                }
                ++shown;
            }
            return shown;
        };
        const int rowsWithCard = shownRows(list);
        QCOMPARE(wholeAboveTheCard(), rowsWithCard);
        QVERIFY2(
            rowsWithCard >= rowsBefore - 1,
            qPrintable(QStringLiteral("the card hides %1 of %2 rows").arg(rowsBefore - rowsWithCard).arg(rowsBefore)));
        list->scrollToRow(list->lastFirstRow());
        QWidget* last = root.timeline()->rows().last();
        QVERIFY(last->mapTo(&root, QPoint(0, last->height())).y() <= card.top());
        QCOMPARE(wholeAboveTheCard(), rowsWithCard);
        // Gone with its card, the cover goes too.
        click(root.undoToast()->undoButton());
        QTRY_VERIFY(!root.undoToast()->isVisible());
        QCOMPARE(root.timeline()->list()->coveredEnd(), 0);
    }

    // Whatever icon a drink can carry from the start, or get from the drink picker, draws: an emoji as
    // text, a symbol name from the icon set.
    void offeredDrinkIconsDraw() {
        Testing::await(f->drinkPresets.seedDefaultsIfNeeded());
        const QList<DrinkPreset> seeded =
            DrinkPresetRepository::fetchPresets(f->store.viewContext(), PresetFilter::all);
        QCOMPARE(seeded.size(), 4);
        QStringList icons;
        for (const DrinkPicker::Option& option : DrinkPicker::options(seeded, std::nullopt))
            icons.append(option.icon);
        for (const QString& icon : icons) {
            if (IconView::isSymbolName(icon))
                QVERIFY2(Icons::exists(icon), qPrintable(QStringLiteral("no symbol \"%1\"").arg(icon)));
            QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            IconView::paint(painter, icon, 16, QRectF(image.rect()), Qt::black);
            painter.end();
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(QStringLiteral("\"%1\" draws nothing").arg(icon)));
        }
    }

    // A preset named like a kind ("Kaffee", 200 ml) is told from the kind: the custom amount card's drink
    // menu lists water, then the presets and then the kinds, each group under a heading of its own.
    void drinkMenuGroupsPresetsAndKinds() {
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("de"));
        f->addPreset(QStringLiteral("Kaffee"), 200, false, 1.0, DrinkKind::coffee, QStringLiteral("\u2615"));
        f->addPreset(QStringLiteral("Glass"), 250, false, 1.0, DrinkKind::water, QStringLiteral("\U0001F95B"));
        PopoverRootView& root = f->makeRoot();
        model().setShowingCustomAmount(true);
        QVERIFY(root.customAmountSheet());
        auto* field = root.customAmountSheet()->findChild<NerloDropdown*>(QStringLiteral("drink_picker"));
        QVERIFY(field);
        field->openMenu();
        QMenu* menu = field->menu();
        QVERIFY(menu);
        QStringList shown;
        for (QAction* action : menu->actions())
            shown.append(action->isSeparator() ? QStringLiteral("— ") + action->text() : action->text());
        const QStringList expected{QStringLiteral("\U0001F4A7  Wasser"), QStringLiteral("— Deine Getränke"),
                                   QStringLiteral("\u2615  Kaffee"), QStringLiteral("\U0001F95B  Glas"),
                                   QStringLiteral("— Getränkearten")};
        QCOMPARE(shown.mid(0, expected.size()), expected);
        QCOMPARE(shown.count(QStringLiteral("\u2615  Kaffee")), 2);
        QVERIFY(shown.lastIndexOf(QStringLiteral("\u2615  Kaffee")) > shown.indexOf(QStringLiteral("— Getränkearten")));
        // The headings stay on screen: a group's first line is never mistaken for the heading's.
        for (QAction* action : menu->actions())
            if (action->isSeparator())
                QVERIFY(menu->actionGeometry(action).height() > 2);
        menu->close();
    }

    // A light emoji (the default glass of milk) on a quick-add tile's light tint keeps a visible edge: enough
    // of its pixels stand clearly apart from the tile's fill to make out its shape, not a few specks.
    void aLightEmojiStaysVisibleOnItsTile() {
        f->addPreset(QStringLiteral("Glass"), 250, true, 1.0, DrinkKind::water, QStringLiteral("\U0001F95B"));
        f->makeRoot();
        QWidget* chip = f->find(QStringLiteral("popover.preset.0"));
        QVERIFY(chip);
        const QImage image = chip->grab().toImage();
        // The tile's fill above the emoji, and the emoji's band above the amount.
        const QColor fill = image.pixelColor(chip->width() / 2, 5);
        int apart = 0;
        for (int y = 8; y < 38; ++y)
            for (int x = 0; x < chip->width(); ++x)
                if (std::abs(image.pixelColor(x, y).lightness() - fill.lightness()) >= 30)
                    ++apart;
        QVERIFY2(apart >= 40,
                 qPrintable(QStringLiteral("%1 pixels of the emoji stand apart from the tile").arg(apart)));
    }

    void undoWithinTheWindowRemovesTheDrink_data() {
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("button") << false;
        QTest::newRow("Ctrl+Z") << true;
    }
    void undoWithinTheWindowRemovesTheDrink() {
        QFETCH(bool, shortcut);
        f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.preset.0")));
        QTRY_VERIFY(root.undoToast()->isVisible());
        QTRY_COMPARE(model().todayLogs().size(), 1);
        f->clock.advanceSeconds(29);
        if (shortcut)
            QTest::keyClick(root.window(), Qt::Key_Z, Qt::ControlModifier);
        else
            click(f->find(QStringLiteral("popover.undo.button")));
        QTRY_VERIFY(model().todayLogs().isEmpty());
        QVERIFY(f->storedLogs().isEmpty());
        QTRY_VERIFY(!root.undoToast()->isVisible());
    }

    // While the popover is closed the undo card's bar asks for no frames; the undo window runs on all the
    // same. Opened again, the bar shows the time really left; a window that ended while the popover was
    // closed leaves no card behind.
    void countdownRestsWhileClosed() {
        Testing::AnimationClock frames;
        f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverRootView& root = f->makeRoot();
        click(f->find(QStringLiteral("popover.preset.0")));
        QTRY_VERIFY(root.undoToast()->isVisible());
        const QDateTime end = model().lastAddedLogTimestamp()->addSecs(30);
        UndoCountdownBar* bar = root.undoToast()->countdownBar();
        QVERIFY(bar->isRunning());

        root.hide();
        const double held = bar->fraction();
        int ticks = 0;
        for (int frame = 0; frame < 60; ++frame) {
            frames.advance(16ms);
            if (bar->fraction() != held)
                ++ticks;
        }
        QCOMPARE(ticks, 0);
        QVERIFY(!bar->isRunning());
        QCOMPARE(f->undoDeadline()->deadline(), std::optional(end));

        f->clock.advanceSeconds(20);
        root.show();
        QVERIFY(root.undoToast()->isVisible());
        QVERIFY(bar->isRunning());
        QCOMPARE(f->undoDeadline()->deadline(), std::optional(end));
        QVERIFY(qAbs(bar->fraction() - 1.0 / 3.0) < 0.01);

        root.hide();
        QVERIFY(f->undoDeadline()->fire());
        QVERIFY(!model().lastAddedLogTimestamp());
        root.show();
        QVERIFY(!root.undoToast()->isVisible());
        QVERIFY(!bar->isRunning());
        // The drink stays; only its undo is over.
        QTRY_COMPARE(model().todayLogs().size(), 1);
    }

    // A drink logged before the popover was first made (the hot key): the page made later offers its undo
    // for the time left, and none once that is over, without a card flashing up and away.
    void aDrinkLoggedBeforeThePageWasMadeKeepsItsUndoTime_data() {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("card");
        QTest::newRow("inside the undo time") << 10 << true;
        QTest::newRow("just at its end") << 30 << false;
        QTest::newRow("long after") << 600 << false;
    }
    void aDrinkLoggedBeforeThePageWasMadeKeepsItsUndoTime() {
        QFETCH(int, secondsLater);
        QFETCH(bool, card);
        const DrinkPreset glass = f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverViewModel& viewModel = f->makeModel();
        viewModel.log(glass, LogSource::quickAdd, glass.volumeMl);
        QTRY_VERIFY(viewModel.lastAddedLogTimestamp());
        const QDateTime end = viewModel.lastAddedLogTimestamp()->addSecs(30);
        f->clock.advanceSeconds(secondsLater);

        PopoverRootView& root = f->makeRoot();
        QCOMPARE(root.undoToast()->isVisible(), card);
        QCOMPARE(viewModel.lastAddedLogTimestamp().has_value(), card);
        if (card)
            QCOMPARE(f->undoDeadline()->deadline(), std::optional(end));
        QTRY_COMPARE(viewModel.todayLogs().size(), 1);
    }

    // The undo card names what undo would remove: once the drink it offers is edited, the edited amount.
    void undoCardFollowsAnEditOfItsDrink() {
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        QLineEdit* field = root.customAmountSheet()->amountField()->stepper()->field();
        QTest::keyClicks(field, QStringLiteral("300"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(root.undoToast()->isVisible());
        QTRY_COMPARE(root.timeline()->rows().size(), 1);
        QCOMPARE(root.undoToast()->message(), QStringLiteral("Added 300 ml"));

        click(root.timeline()->rows().first());
        QLineEdit* amount = root.editor()->amountField()->stepper()->field();
        QTest::keyClicks(amount, QStringLiteral("450"));
        QTest::keyClick(amount, Qt::Key_Return);
        QTRY_COMPARE(root.undoToast()->message(), QStringLiteral("Added 450 ml"));
        QVERIFY(root.undoToast()->isVisible());
        QCOMPARE(model().lastAddedAmountMl(), std::optional(450.0));

        // Undo removes the drink as it now is.
        click(f->find(QStringLiteral("popover.undo.button")));
        QTRY_VERIFY(f->storedLogs().isEmpty());
        QTRY_VERIFY(!root.undoToast()->isVisible());
    }

    void customAmountLogsOnceForTwoReturns() {
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        CustomAmountSheet* sheet = root.customAmountSheet();
        QVERIFY(sheet);
        QTRY_COMPARE(root.blurRadius(), 8.0);
        QVERIFY(!root.page()->isEnabled());
        QTest::keyClick(sheet->amountField()->stepper()->field(), Qt::Key_Return);
        QTest::keyClick(sheet->amountField()->stepper()->field(), Qt::Key_Return);
        QVERIFY(!sheet->addButton()->isEnabled());
        QTRY_VERIFY(!root.customAmountSheet());
        QCOMPARE(f->storedLogs().size(), 1);
        QCOMPARE(f->storedLogs().first().source, LogSource::customAmount);
        QCOMPARE(f->storedLogs().first().amountMl, 250.0);
        QTRY_COMPARE(root.blurRadius(), 0.0);
        QTRY_COMPARE(model().customAmountRecents(), QList<double>{250});
    }

    // Digits typed into the amount and submitted as a person does, with Return in the field or a click on
    // the button (which takes no focus), in English and as a German writes them: the typed amount is what is
    // stored. One outside the range is corrected, shown with why, and stored by the next submit.
    void typedAmountIsWhatIsStored_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("storedMl");
        QTest::addColumn<bool>("corrected");
        QTest::newRow("Return") << true << "en"
                                << "500" << 500.0 << false;
        QTest::newRow("click") << false << "en"
                               << "500" << 500.0 << false;
        QTest::newRow("German thousands, Return") << true << "de"
                                                  << "1.000" << 1000.0 << false;
        QTest::newRow("German thousands, click") << false << "de"
                                                 << "1.000" << 1000.0 << false;
        QTest::newRow("above the range, Return") << true << "en"
                                                 << "3000" << 2000.0 << true;
        QTest::newRow("German above the range, click") << false << "de"
                                                       << "2.500" << 2000.0 << true;
        QTest::newRow("not a number, click") << false << "de"
                                             << "1,000.5" << 250.0 << true;
    }
    void typedAmountIsWhatIsStored() {
        QFETCH(bool, byKeyboard);
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(double, storedMl);
        QFETCH(bool, corrected);
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        CustomAmountSheet* sheet = root.customAmountSheet();
        sheet->setLocale(QLocale(language));
        QLineEdit* field = sheet->amountField()->stepper()->field();
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, typed);
        const auto submit = [&] {
            if (byKeyboard)
                QTest::keyClick(field, Qt::Key_Return);
            else
                click(sheet->addButton());
        };
        submit();
        if (corrected) {
            auto* note = sheet->findChild<QLabel*>(QStringLiteral("popover.customamount.field.note"));
            QVERIFY(note && note->isVisible());
            QCOMPARE(field->text(), localizedFigure(0, storedMl, QLocale(language)));
            QCoreApplication::processEvents();
            // The card grew to hold the note and its buttons, whole.
            for (QWidget* inside : QList<QWidget*>{note, sheet->addButton()})
                QVERIFY(sheet->rect().contains(QRect(inside->mapTo(sheet, QPoint(0, 0)), inside->size())));
            QVERIFY(root.customAmountSheet());
            QVERIFY(f->storedLogs().isEmpty());
            QVERIFY(field->hasFocus());
            submit();
        }
        QTRY_VERIFY(!root.customAmountSheet());
        QCOMPARE(f->storedLogs().size(), 1);
        QCOMPARE(f->storedLogs().first().amountMl, storedMl);
    }

    // A recent amount picked while digits are typed replaces them; a drink picked while they are typed keeps
    // them, counted as set by hand.
    void typedAmountAndTheCardsOtherControls() {
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 400, f->clock.now()));
        PopoverFixture::settle();
        const DrinkPreset mug = f->addPreset(QStringLiteral("Mug"), 330, false);
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        CustomAmountSheet* sheet = root.customAmountSheet();
        QLineEdit* field = sheet->amountField()->stepper()->field();
        QTest::keyClicks(field, QStringLiteral("600"));
        QCOMPARE(sheet->recentChips().size(), 1);
        click(sheet->recentChips().first());
        QCOMPARE(field->text(), QStringLiteral("400"));
        QCOMPARE(sheet->state().amountMl(), 400.0);

        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("600"));
        const auto& options = sheet->drinkPicker()->currentOptions();
        const auto mugOption = std::find_if(options.begin(), options.end(), [&](const DrinkPicker::Option& o) {
            return o.value == std::optional(DrinkChoice::preset(mug.id));
        });
        QVERIFY(mugOption != options.end());
        sheet->drinkPicker()->choose(int(mugOption - options.begin()));
        QCOMPARE(field->text(), QStringLiteral("600"));
        QCOMPARE(sheet->state().amountMl(), 600.0);
    }

    // The same in the entry editor; the card goes while its field holds the focus, and a draft still being
    // typed when it goes (Escape) must not reach the card as it is destroyed.
    void typedAmountInTheEditor_data() {
        QTest::addColumn<int>("finish"); // 0 Return, 1 click on Save, 2 Escape
        QTest::addColumn<double>("storedMl");
        QTest::newRow("Return") << 0 << 450.0;
        QTest::newRow("click") << 1 << 450.0;
        QTest::newRow("Escape") << 2 << 300.0;
    }
    void typedAmountInTheEditor() {
        QFETCH(int, finish);
        QFETCH(double, storedMl);
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, f->clock.now()));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        activate();
        click(root.timeline()->rows().first());
        QPointer<LogEntryEditorSheet> editor = root.editor();
        QLineEdit* field = editor->amountField()->stepper()->field();
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("450"));
        if (finish == 0)
            QTest::keyClick(field, Qt::Key_Return);
        else if (finish == 1)
            click(editor->saveButton());
        else
            QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!root.editor());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
        PopoverFixture::settle();
        QTRY_COMPARE(f->storedLogs().first().amountMl, storedMl);
        QCOMPARE(f->storedLogs().size(), 1);
    }

    // A card opens with its amount focused and the whole figure selected, as Tab into the field leaves it: the
    // first key typed replaces the figure rather than joining it ("500" is not "500300"). The editor's face
    // coming back from a delete not confirmed is opened again the same way.
    void aCardOpensWithItsAmountReadyToBeTypedOver_data() {
        QTest::addColumn<OpenCard>("card");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("storedMl");
        QTest::newRow("custom amount") << OpenCard::customAmount << "en"
                                       << "500" << 500.0;
        QTest::newRow("custom amount, German") << OpenCard::customAmount << "de"
                                               << "1.500" << 1500.0;
        QTest::newRow("entry editor") << OpenCard::editor << "en"
                                      << "500" << 500.0;
        QTest::newRow("entry editor, German") << OpenCard::editor << "de"
                                              << "1.500" << 1500.0;
        QTest::newRow("entry editor after a delete not confirmed") << OpenCard::deleteConfirmation << "en"
                                                                   << "500" << 500.0;
    }
    void aCardOpensWithItsAmountReadyToBeTypedOver() {
        QFETCH(OpenCard, card);
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(double, storedMl);
        LocalizationController::shared().setLanguage(language);
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, f->clock.now()));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        activate();
        QLineEdit* field = openAmountCard(root, card);
        if (card == OpenCard::deleteConfirmation) {
            click(root.editor()->deleteButton());
            click(root.editor()->confirmation()->cancelButton());
            field = root.editor()->amountField()->stepper()->field();
        }
        QVERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), field->text());
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        QTest::keyClick(field, Qt::Key_Return);
        if (card == OpenCard::customAmount) {
            QTRY_COMPARE(f->storedLogs().size(), 2);
            // The model learns of the drink after the store has it.
            QTRY_COMPARE(model().lastAddedAmountMl(), std::optional(storedMl));
        } else {
            QTRY_COMPARE(f->storedLogs().first().amountMl, storedMl);
            QCOMPARE(f->storedLogs().size(), 1);
        }
    }

    // Each card as a window of its own, destroyed over an amount typed beyond the range: the focus the
    // closing takes from the field commits nothing, into a card whose members are gone by then.
    void aCardDestroyedOverACorrectionCommitsNothing_data() {
        QTest::addColumn<bool>("editor");
        QTest::newRow("custom amount") << false;
        QTest::newRow("entry editor") << true;
    }
    void aCardDestroyedOverACorrectionCommitsNothing() {
        QFETCH(bool, editor);
        std::unique_ptr<QWidget> card;
        VolumeStepper* amount = nullptr;
        if (editor) {
            auto* sheet = new LogEntryEditorSheet(LogEntryEditorSheet::Mode::add(QStringLiteral("2025-03-08")), {},
                                                  UnitSystem::ml, 4, f->clock, f->timers);
            amount = sheet->amountField();
            card.reset(sheet);
        } else {
            auto* sheet = new CustomAmountSheet({}, {}, UnitSystem::ml);
            amount = sheet->amountField();
            card.reset(sheet);
        }
        card->show();
        card->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        QLineEdit* field = amount->stepper()->field();
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("5000"));
        QVERIFY(field->hasFocus());
        QSignalSpy edits(amount, &VolumeStepper::amountMlEdited);
        card.reset();
        QVERIFY(edits.isEmpty());
    }

    // The entry editor as a window of its own, destroyed over a time still being typed: the focus the closing
    // takes from the time field commits nothing into the card, whose members are gone by then.
    void anEditorDestroyedOverATypedTimeCommitsNothing() {
        auto card = std::make_unique<LogEntryEditorSheet>(LogEntryEditorSheet::Mode::add(QStringLiteral("2025-03-08")),
                                                          QList<DrinkPreset>{}, UnitSystem::ml, 4, f->clock, f->timers);
        card->show();
        card->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        TimePickerControl* time = card->timeField();
        auto* field = time->findChild<QTimeEdit*>();
        QVERIFY(field);
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(field->hasFocus());
        QSignalSpy edits(time, &TimePickerControl::dateTimeEdited);
        field->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(field, QStringLiteral("09"));
        QCOMPARE(field->text(), QStringLiteral("09:00"));
        // Reported when the typing ends, not before.
        QVERIFY(edits.isEmpty());
        card.reset();
        QVERIFY(edits.isEmpty());
    }

    void customAmountClosesWithoutLogging_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("click outside") << false;
    }
    void customAmountClosesWithoutLogging() {
        QFETCH(bool, escape);
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        CustomAmountSheet* sheet = root.customAmountSheet();
        QVERIFY(sheet);
        if (escape)
            QTest::keyClick(sheet->amountField()->stepper()->field(), Qt::Key_Escape);
        else
            QTest::mouseClick(sheet->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(!root.customAmountSheet());
        QVERIFY(!model().isShowingCustomAmount());
        QCoreApplication::processEvents();
        QVERIFY(f->storedLogs().isEmpty());
    }

    void customAmountUsesTheChosenDrink() {
        const DrinkPreset milk = f->addPreset(QStringLiteral("Milk"), 330, false, 1.2, DrinkKind::milk);
        PopoverRootView& root = f->makeRoot();
        click(f->find(QStringLiteral("popover.customamount.button")));
        CustomAmountSheet* sheet = root.customAmountSheet();
        const auto& options = sheet->drinkPicker()->currentOptions();
        const auto milkOption = std::find_if(options.begin(), options.end(), [&](const DrinkPicker::Option& o) {
            return o.value == std::optional(DrinkChoice::preset(milk.id));
        });
        QVERIFY(milkOption != options.end());
        sheet->drinkPicker()->choose(int(milkOption - options.begin()));
        QCOMPARE(sheet->state().amountMl(), 330.0);
        QCOMPARE(sheet->hintText(), QStringLiteral("25–2,000 ml \u00B7 counts as 396 ml"));
        click(sheet->addButton());
        QTRY_COMPARE(f->storedLogs().size(), 1);
        QCOMPARE(f->storedLogs().first().adjustedMl, 396.0);
        QCOMPARE(f->storedLogs().first().presetSnapshotName, QStringLiteral("Milk"));
    }

    // A number typed past the range is corrected to its end, and the field, the note under it and the range
    // beside them write that end one way, the language's: a German types "2.500" and reads "2.000" in all three.
    void customAmountWritesACorrectionAsItsRange_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("range");
        QTest::newRow("de, grouped") << "de"
                                     << "2.500"
                                     << "2.000"
                                     << "25–2.000 ml";
        QTest::newRow("de, plain") << "de"
                                   << "5000"
                                   << "2.000"
                                   << "25–2.000 ml";
        QTest::newRow("en") << "en"
                            << "2,500"
                            << "2,000"
                            << "25–2,000 ml";
        QTest::newRow("fr") << "fr"
                            << "3000" << QStringLiteral("2\u202F000") << QStringLiteral("25 à 2\u202F000 ml");
        QTest::newRow("ja") << "ja"
                            << "3000"
                            << "2,000"
                            << "25〜2,000 ml";
    }
    void customAmountWritesACorrectionAsItsRange() {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, range);
        LocalizationController::shared().setLanguage(language);
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        CustomAmountSheet* sheet = root.customAmountSheet();
        QVERIFY(sheet);
        QLineEdit* field = sheet->amountField()->stepper()->field();
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(sheet->state().amountMl(), 2000.0);
        QCOMPARE(field->text(), shown);
        auto* note = sheet->findChild<StepperNote*>();
        QVERIFY(note && note->isVisible());
        QVERIFY2(note->text().contains(shown + QStringLiteral(" ml")), qPrintable(note->text()));
        QCOMPARE(sheet->hintText(), range);
    }

    // Four recent amounts, the longest there are among them: each chip's label keeps its padding inside the
    // chip's outline, and every chip lies whole inside the card's padding, taking another row where the card
    // has no room for it beside the others.
    void recentChipsKeepTheirPadding_data() { addLanguageRows(); }
    void recentChipsKeepTheirPadding() {
        QFETCH(QString, language);
        LocalizationController::shared().setLanguage(language);
        CustomAmountSheet sheet({2000, 1250, 500, 330}, {}, UnitSystem::ml);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const Testing::DrawnWindow drawn = Testing::drawWindow(&sheet);
        const QRect inside = sheet.rect().adjusted(24, 24, -24, -24);
        QCOMPARE(sheet.recentChips().size(), 4);
        for (PlainButton* chip : sheet.recentChips()) {
            const QRect outline(chip->mapTo(&sheet, QPoint()), chip->size());
            QVERIFY2(inside.contains(outline), qPrintable(chip->text() + QStringLiteral(" lies outside the card")));
            const auto label = std::find_if(drawn.texts.cbegin(), drawn.texts.cend(),
                                            [&](const Testing::DrawnText& text) { return text.widget == chip; });
            QVERIFY2(label != drawn.texts.cend(), qPrintable(chip->text() + QStringLiteral(" is not drawn")));
            QCOMPARE(label->text, chip->text());
            QVERIFY2(label->box.left() >= outline.left() + 12 - 0.5 &&
                         label->box.right() <= outline.right() + 1 - 12 + 0.5,
                     qPrintable(QStringLiteral("\"%1\" runs from %2 to %3 in a chip from %4 to %5")
                                    .arg(label->text)
                                    .arg(label->box.left())
                                    .arg(label->box.right())
                                    .arg(outline.left())
                                    .arg(outline.right() + 1)));
        }
    }

    // Behind a card the whole page is blurred and dimmed: the divider over today's list melts into the
    // page around it instead of staying a sharp line.
    void cardVeilsThePageDividerIncluded() {
        PopoverRootView& root = f->makeRoot();
        QWidget* divider = f->find(QStringLiteral("popover.divider"));
        // Beside the card, which leaves 20 px of the page free at either side.
        const QPoint line = divider->mapTo(&root, QPoint(6, 0));
        const QPoint above = line - QPoint(0, 6);
        model().setShowingCustomAmount(true);
        QTRY_VERIFY(root.customAmountSheet());
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // Once the card has come and the blur has grown.
        QTRY_COMPARE(root.blurRadius(), 8.0);
        QTRY_COMPARE(Testing::transitionsIn(root), 0);
        QApplication::processEvents();
        // What the window shows, as painted into its backing store (a widget's grab paints it afresh).
        const QImage shot = root.screen()->grabWindow(root.winId()).toImage();
        const QColor onLine = shot.pixelColor(line);
        const QColor nearLine = shot.pixelColor(above);
        for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue})
            QVERIFY2(qAbs((onLine.*channel)() - (nearLine.*channel)()) <= 4,
                     qPrintable(
                         QStringLiteral("the divider stays sharp: %1 beside %2").arg(onLine.name(), nearLine.name())));
        QVERIFY(nearLine.lightness() < PopoverStyle::color(PopoverStyle::Color::background).lightness() - 10);
    }

    // Behind a card the page is blurred once the blur has settled, not again for each frame of what moves
    // under it (the undo card's countdown); the still picture follows what the page shows (a drink stored
    // while the card is open), the theme and the popover's size.
    void blurredPageIsAStillPicture_data() {
        QTest::addColumn<UnderTheCard>("change");
        QTest::newRow("a drink stored") << UnderTheCard::drinkStored;
        QTest::newRow("the theme") << UnderTheCard::themeChanged;
        QTest::newRow("the popover grew") << UnderTheCard::popoverGrew;
    }
    void blurredPageIsAStillPicture() {
        QFETCH(UnderTheCard, change);
        Testing::AnimationClock frames;
        // The card's caret would tell two pictures apart by the time between them.
        QApplication::setCursorFlashTime(0);
        f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverRootView& root = f->makeRoot();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // A drink, so the undo card's countdown runs under the card.
        click(f->find(QStringLiteral("popover.preset.0")));
        QTRY_VERIFY(root.undoToast()->isVisible());
        QTRY_COMPARE(root.timeline()->rows().size(), 1);
        model().setShowingCustomAmount(true);
        frames.finish();
        root.repaint();
        QVERIFY(root.blur()->isStill());
        QVERIFY(root.undoToast()->countdownBar()->isRunning());
        const int settled = root.blur()->blurPasses();
        const QImage before = root.grab().toImage();

        // A second of frames of the countdown under the card.
        const auto countdown = [&] {
            for (int frame = 0; frame < 60; ++frame) {
                frames.advance(16ms);
                QCoreApplication::processEvents();
            }
            root.repaint();
        };
        countdown();
        QCOMPARE(root.blur()->blurPasses(), settled);

        switch (change) {
        case UnderTheCard::drinkStored:
            Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::quickAdd, 500, f->clock.now()));
            PopoverFixture::settle();
            QTRY_COMPARE(root.timeline()->rows().size(), 2);
            break;
        case UnderTheCard::themeChanged:
            Theme::shared().setPreference(QStringLiteral("dark"));
            break;
        case UnderTheCard::popoverGrew:
            for (int i = 0; i < 3; ++i)
                f->addPreset(QStringLiteral("Drink %1").arg(i), 300, true);
            QTRY_COMPARE(root.height(), 584);
            break;
        }
        frames.finish();
        root.repaint();
        const QImage after = root.grab().toImage();
        const int changed = root.blur()->blurPasses();
        QVERIFY(changed > settled);
        QVERIFY(after != before);
        QVERIFY(root.blur()->isStill());
        countdown();
        QCOMPARE(root.blur()->blurPasses(), changed);
        Theme::shared().setPreference(QStringLiteral("light"));
    }

    // The first custom amount of a session: as its card goes, the blur fades out of the page while the
    // first undo card comes in, drawn through an effect of its own. Every frame of that paints cleanly.
    void firstCustomAmountPaintsCleanly() {
        Testing::AnimationClock frames;
        Testing::LogCapture capture;
        PopoverRootView& root = f->makeRoot();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        frames.finish();
        QLineEdit* field = root.customAmountSheet()->amountField()->stepper()->field();
        QTest::keyClicks(field, QStringLiteral("420"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(!root.customAmountSheet());
        QVERIFY(root.undoToast()->isVisible());
        for (int frame = 0; frame < 30; ++frame) {
            frames.advance(16ms);
            root.repaint();
        }
        QCOMPARE(root.blurRadius(), 0.0);
        QCOMPARE(capture.matching(QStringLiteral("QPainter")), QStringList());
        QCOMPARE(capture.matching(QStringLiteral("QWidgetEffectSource")), QStringList());
    }

    // The entry editor keeps the bin, Cancel and Save on one line in every language, each label whole (the
    // buttons give up some of their padding where the card is short of room), and the delete confirmation's
    // title leaves no scrap of itself alone on a line.
    void editorKeepsItsActionsOnOneLine_data() { addLanguageRows(); }
    void editorKeepsItsActionsOnOneLine() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        Testing::await(
            f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, f->clock.now().addSecs(-600)));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        click(root.timeline()->rows().first());
        LogEntryEditorSheet* editor = root.editor();
        QVERIFY(editor);
        QApplication::processEvents();
        const QList<QWidget*> buttons{editor->findChild<QWidget*>(QStringLiteral("log_editor.delete")),
                                      editor->findChild<QWidget*>(QStringLiteral("log_editor.cancel")),
                                      editor->findChild<QWidget*>(QStringLiteral("log_editor.save"))};
        QList<QRect> areas;
        for (QWidget* button : buttons) {
            QVERIFY(button);
            const QRect area(button->mapTo(editor, QPoint(0, 0)), button->size());
            QVERIFY(editor->rect().contains(area));
            for (const QRect& other : std::as_const(areas))
                QVERIFY(!other.intersects(area));
            QVERIFY2(area.center().y() == areas.value(0, area).center().y(),
                     qPrintable(button->objectName() + QStringLiteral(" is on a line of its own")));
            areas.append(area);
        }
        const QStringList cutInEditor = cutTexts(&root, editor);
        QVERIFY2(cutInEditor.isEmpty(), qPrintable(cutInEditor.join(QStringLiteral(", "))));

        click(editor->deleteButton());
        QApplication::processEvents();
        QLabel* title = nullptr;
        for (QLabel* label : editor->confirmation()->findChildren<QLabel*>())
            if (label->text() == localizedString(QStringLiteral("timeline.entry.delete_title")))
                title = label;
        QVERIFY(title);
        QTextLayout layout(title->text(), title->font());
        layout.beginLayout();
        QString lastLine;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(title->contentsRect().width());
            lastLine = title->text().mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        QVERIFY2(lastLine.size() >= 4, qPrintable(QStringLiteral("\"%1\" stands alone").arg(lastLine)));
    }

    // The popover's first texts whole in every language: the first day's verdict, on as many lines as it
    // needs, and today's rows with the pencil under the pointer, a translated name and a drink's long name.
    void popoverTextsAreWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("firstDay");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"}) {
            QTest::addRow("%s, first day", language) << QString::fromLatin1(language) << true;
            QTest::addRow("%s, today's rows", language) << QString::fromLatin1(language) << false;
        }
    }
    void popoverTextsAreWhole() {
        QFETCH(QString, language);
        QFETCH(bool, firstDay);
        LocalizedBundle::shared().setLanguageOverride(language);
        if (!firstDay) {
            const DrinkPreset chamomile = f->addPreset(QStringLiteral("Infusión de manzanilla"), 250, false);
            Testing::await(
                f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 330, f->clock.now().addSecs(-1200)));
            Testing::await(f->hydrationLogs.addLog(chamomile, LogSource::quickAdd, 250, f->clock.now().addSecs(-600)));
            PopoverFixture::settle();
        }
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto* hero = f->find<HeroProgressDisplay>(QStringLiteral("popover.hero"));
        QCOMPARE(hero->statusText() == localizedString(QStringLiteral("stats.streak.day_one_hint")), firstDay);
        QStringList cut = cutTexts(&root, hero);
        for (TodayTimelineRow* row : root.timeline()->rows()) {
            QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), row->mapToGlobal(QPointF(4, 4)));
            QApplication::sendEvent(row, &enter);
            QVERIFY(row->isHovering());
            cut += cutTexts(&root, row);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(row, &leave);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // Whatever the verdict takes, the page still ends inside the popover.
        QWidget* end = firstDay ? f->find(QStringLiteral("popover.timeline.empty")) : root.timeline()->list();
        QVERIFY(end->mapTo(&root, QPoint(0, end->height())).y() <= root.height());
    }

    // The layout cuts no text in any state of the today page, in any language: every text gets the height it
    // needs at its width, and all of it lies inside the popover, or in its column where that scrolls. The
    // default drinks are pinned, as on a first start. On a small screen the popover stays inside the room below
    // its tray icon, before and after the undo card, which is always whole and covers nothing but rows of a
    // list that keeps one in sight.
    void layoutCutsNoText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("room");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"}) {
            for (const char* state : {"new day", "banner", "undo card", "caffeine", "long names", "full list"})
                QTest::addRow("%s, %s", language, state)
                    << QString::fromLatin1(language) << QString::fromLatin1(state) << 0;
            // 1024x600 under a 24 px panel, and 1920x1080 at scale 2.
            for (const int room : {576, 516})
                QTest::addRow("%s, six pinned, banner, undo card, %d px", language, room)
                    << QString::fromLatin1(language) << QStringLiteral("small screen") << room;
        }
    }
    void layoutCutsNoText() {
        QFETCH(QString, language);
        QFETCH(QString, state);
        QFETCH(int, room);
        LocalizedBundle::shared().setLanguageOverride(language);
        const bool smallScreen = state == QLatin1String("small screen");
        const bool undoCard = state == QLatin1String("undo card") || state == QLatin1String("full list") || smallScreen;
        for (const char* name : {"Glass", "Mug", "Bottle S"})
            f->addPreset(QLatin1String(name), 250, true);
        if (smallScreen) {
            for (const char* name : {"Tea", "Juice", "Soup"})
                f->addPreset(QLatin1String(name), 200, true);
        }
        if (state == QLatin1String("banner") || smallScreen)
            f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        if (state == QLatin1String("caffeine")) {
            const DrinkPreset coffee = f->addPreset(QStringLiteral("Coffee"), 200, false, 1.0, DrinkKind::coffee);
            Testing::await(f->hydrationLogs.addLog(coffee, LogSource::quickAdd, 200, f->clock.now().addSecs(-600)));
            PopoverFixture::settle();
        }
        if (state == QLatin1String("long names"))
            logEarlierToday(6, QStringLiteral("Sparkling mineral water with a slice of lemon and mint"));
        if (state == QLatin1String("full list"))
            logEarlierToday(12, QStringLiteral("Green tea"));
        if (smallScreen) {
            logEarlierToday(4, QStringLiteral("Green tea"));
            (f->model ? *f->model : f->makeModel()).setHeightLimit(room);
        }
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        if (state == QLatin1String("caffeine"))
            QVERIFY(root.timeline()->caffeineChip());
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const auto fits = [&] {
            QApplication::processEvents();
            if (room > 0)
                QVERIFY2(root.height() <= room, qPrintable(QStringLiteral("%1 px high").arg(root.height())));
            // A text that changed (the verdict after an undo) gets its lines over the layout's next passes.
            QTRY_VERIFY2(textsCutByLayout(&root).isEmpty(),
                         qPrintable(textsCutByLayout(&root).join(QStringLiteral("; "))));
        };
        fits();
        if (!undoCard)
            return;
        click(f->find(QStringLiteral("popover.preset.0")));
        QTRY_VERIFY(root.undoToast()->isVisible());
        fits();
        // The card whole, its countdown and lower border included, clear of the popover's lower edge.
        UndoToast* card = root.undoToast();
        const QRect shown = shownPart(card, &root);
        QCOMPARE(shown.size(), card->size());
        QVERIFY(card->height() >= card->sizeHint().height());
        QVERIFY2(shown.bottom() < root.height() - 1,
                 qPrintable(QStringLiteral("the card ends at %1 of %2").arg(shown.bottom()).arg(root.height())));
        QCOMPARE(shownPart(card->countdownBar(), &root).size(), card->countdownBar()->size());
        // The list keeps a row in sight, and the card lies over nothing else.
        if (WholeRowList* list = root.timeline()->list())
            QVERIFY(shownRows(list) >= 1);
        QVERIFY2(underTheUndoCard(root).isEmpty(), qPrintable(underTheUndoCard(root).join(QStringLiteral(", "))));
        click(card->undoButton());
        QTRY_VERIFY(!root.undoToast()->isVisible());
        fits();
    }

    // Where the room below the tray icon is too small for the column even with the list down to a row and the
    // gaps at their least (three rows of tiles and the banner on a 1920x1080 screen at scale 2, or at 1024x600
    // under a 32 px panel), the column scrolls as one under the top bar, which stays: each of its controls and
    // texts comes into view whole by the wheel and by Tab, and the undo card lies over none of them, in sight
    // itself, with a row of today's list still in sight at the column's end. Wherever the column comes to rest,
    // opened, a notch of the wheel at a time, after a drink, its edge cuts no line of text and no control, the
    // day's figures show with their bar or not at all, and one scroll indicator shows, not the column's and the
    // list's side by side. At the column's end, with the undo card and without, the list shows as many of its
    // rows as the view has room for.
    void aColumnTooTallForItsRoomScrolls_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("pinned");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("banner");
        for (const char* language : {"en", "de", "ja", "es"}) {
            QTest::addRow("%s, eight pinned, 516 px", language)
                << QString::fromLatin1(language) << 8 << 516 << true << true;
            QTest::addRow("%s, eight pinned, 568 px", language)
                << QString::fromLatin1(language) << 8 << 568 << true << true;
            // Without the banner the column fits until the undo card takes its place under it.
            QTest::addRow("%s, eight pinned, 568 px, no banner", language)
                << QString::fromLatin1(language) << 8 << 568 << false << false;
        }
        for (const char* language : {"de", "ja", "es"})
            QTest::addRow("%s, seven pinned, 516 px", language)
                << QString::fromLatin1(language) << 7 << 516 << true << true;
        // Just too little room where the banner's title takes two lines; enough where it takes one.
        for (const char* language : {"ja", "es"})
            QTest::addRow("%s, six pinned, 508 px", language)
                << QString::fromLatin1(language) << 6 << 508 << true << true;
        QTest::newRow("en, six pinned, 508 px") << QStringLiteral("en") << 6 << 508 << false << true;
    }
    void aColumnTooTallForItsRoomScrolls() {
        QFETCH(QString, language);
        QFETCH(int, pinned);
        QFETCH(int, room);
        QFETCH(bool, scrolls);
        QFETCH(bool, banner);
        LocalizedBundle::shared().setLanguageOverride(language);
        for (int i = 0; i < pinned - 1; ++i)
            f->addPreset(QStringLiteral("Drink %1").arg(i), 200 + 10 * i, true);
        if (banner)
            f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        logEarlierToday(13, f->addPreset(QStringLiteral("Green tea"), 330, true));
        (f->model ? *f->model : f->makeModel()).setHeightLimit(room);
        PopoverRootView& root = f->makeRoot();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QApplication::processEvents();
        QVERIFY2(root.height() <= room, qPrintable(QStringLiteral("%1 px high").arg(root.height())));
        QVERIFY2(unreachableParts(root).isEmpty(), qPrintable(unreachableParts(root).join(QStringLiteral("; "))));
        auto* scroll = root.findChild<PageScrollArea*>(QStringLiteral("popover.today.scroll"));
        QVERIFY(scroll);
        QScrollBar* position = scroll->verticalScrollBar();

        const auto verifyAtRest = [&](const QString& where) {
            QApplication::processEvents();
            const QStringList cut = Testing::partlyInView(&root, Testing::drawWindow(&root), scroll, where);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
            WholeRowList* list = root.timeline()->list();
            const bool columnIndicates = scroll->overlayBar()->isVisible();
            const bool listIndicates = list && list->showsIndicator() && !shownPart(list, &root).isEmpty();
            QVERIFY2(!(columnIndicates && listIndicates),
                     qPrintable(where + QStringLiteral(": the list's indicator beside the column's")));
            const bool figuresShown = !shownPart(root.hero(), &root).isEmpty();
            const bool barShown = !shownPart(root.progressBar(), &root).isEmpty();
            QVERIFY2(figuresShown == barShown,
                     qPrintable(where + (barShown ? QStringLiteral(": the bar without the day's figures")
                                                  : QStringLiteral(": the day's figures without their bar"))));
        };
        const auto verifyAtTheEnd = [&](const QString& where) {
            verifyAtRest(where);
            const QString room = roomForAnotherRow(root, scroll);
            QVERIFY2(room.isEmpty(), qPrintable(where + QStringLiteral(": ") + room));
        };
        verifyAtRest(QStringLiteral("opened"));
        if (QTest::currentTestFailed())
            return;
        // At the column's left edge, beside the list, which would take the wheel for its own rows.
        const QPoint besideTheList = scroll->mapTo(&root, QPoint(4, scroll->height() / 2));
        for (int notch = 1; notch <= 12 && position->value() < position->maximum(); ++notch) {
            Testing::turnWheel(&root, besideTheList, -1);
            verifyAtRest(QStringLiteral("after %1 notches down").arg(notch));
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(position->value(), position->maximum());
        verifyAtTheEnd(QStringLiteral("at the end"));
        if (QTest::currentTestFailed())
            return;

        // The wheel over the hero goes all the way down the column, the top bar staying, and back up.
        Testing::turnWheel(&root, QPoint(160, root.height() / 2), 20);
        QCOMPARE(position->value(), 0);
        QCOMPARE(position->maximum() > 0, scrolls);
        Testing::turnWheel(&root, root.hero()->mapTo(&root, root.hero()->rect().center()), -20);
        QCOMPARE(position->value(), position->maximum());
        QCOMPARE(shownPart(root.topBar(), &root).size(), root.topBar()->size());
        QWidget* listEnd = root.timeline()->list();
        QVERIFY(listEnd->mapTo(&root, QPoint(0, listEnd->height())).y() <= root.height());
        Testing::turnWheel(&root, QPoint(160, root.height() / 2), 20);
        QCOMPARE(position->value(), 0);

        // Tab through every control: each one it reaches lies whole in sight.
        activate();
        QWidget* first = f->find(QStringLiteral("popover.topbar.statistics_button"));
        first->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), first);
        QStringList hidden;
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (!focused || focused == first)
                break;
            if (shownPart(focused, &root).size() != focused->size())
                hidden.append(Testing::describeWidget(focused) + QLatin1Char(' ') + focused->accessibleName());
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));

        click(f->find(QStringLiteral("popover.preset.0")));
        QTRY_VERIFY(root.undoToast()->isVisible());
        QApplication::processEvents();
        QVERIFY2(root.height() <= room, qPrintable(QStringLiteral("%1 px high").arg(root.height())));
        UndoToast* card = root.undoToast();
        QCOMPARE(shownPart(card, &root).size(), card->size());
        QVERIFY(card->mapTo(&root, QPoint(0, card->height())).y() < root.height());
        QVERIFY2(underTheUndoCard(root).isEmpty(), qPrintable(underTheUndoCard(root).join(QStringLiteral(", "))));
        QVERIFY2(unreachableParts(root).isEmpty(), qPrintable(unreachableParts(root).join(QStringLiteral("; "))));
        position->setValue(0);
        verifyAtRest(QStringLiteral("after a drink, at the top"));
        position->setValue(position->maximum());
        verifyAtTheEnd(QStringLiteral("after a drink, at the end"));
        if (QTest::currentTestFailed())
            return;
        int rowsInSight = 0;
        for (TodayTimelineRow* row : root.timeline()->rows())
            rowsInSight += shownPart(row, &root).size() == row->size() ? 1 : 0;
        QVERIFY(rowsInSight >= 1);
        QVERIFY2(underTheUndoCard(root).isEmpty(), qPrintable(underTheUndoCard(root).join(QStringLiteral(", "))));

        // Opened again, the popover shows the column's top, however far it was scrolled.
        root.hide();
        root.show();
        QCOMPARE(position->value(), 0);
    }

    // A new day keeps its full spacing in every language, and every text its lines: the empty list's title
    // and caption each take the one line the column's width holds. A verdict too long for one line even at
    // the whole width takes a second one, and the popover grows by what that line needs beyond the design's
    // room, and no more: the gaps keep their size.
    void aNewDayFitsItsTextsOnTheirLines_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("verdictLines");
        for (const char* language : {"en", "ja"})
            QTest::newRow(language) << QString::fromLatin1(language) << 1;
        for (const char* language : {"de", "fr", "es", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language) << 2;
    }
    void aNewDayFitsItsTextsOnTheirLines() {
        QFETCH(QString, language);
        QFETCH(int, verdictLines);
        LocalizedBundle::shared().setLanguageOverride(language);
        for (const char* name : {"Glass", "Mug", "Bottle S"})
            f->addPreset(QLatin1String(name), 250, true);
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QApplication::processEvents();
        QCOMPARE(root.hero()->statusLineCount(), verdictLines);
        const auto top = [&](const QWidget* widget) { return widget->mapTo(&root, QPoint()).y(); };
        const auto bottom = [&](const QWidget* widget) { return top(widget) + widget->height(); };
        QWidget* divider = f->find(QStringLiteral("popover.divider"));
        const QList<int> gaps{top(root.topBar()),
                              top(root.hero()) - bottom(root.topBar()),
                              top(root.progressBar()) - bottom(root.hero()),
                              top(root.quickAddRow()) - bottom(root.progressBar()),
                              top(root.customAmountButton()) - bottom(root.quickAddRow()),
                              top(divider) - bottom(root.customAmountButton()),
                              top(root.timeline()) - bottom(divider)};
        QCOMPARE(gaps, (QList<int>{16, 12, 8, 16, 8, 12, 12}));
        const int lineHeight = int(std::ceil(QFontMetricsF(PopoverStyle::font(PopoverStyle::Font::body)).height()));
        QVERIFY2(root.height() >= 496 && root.height() < 496 + (verdictLines - 1) * lineHeight + 1,
                 qPrintable(QStringLiteral("%1 px high").arg(root.height())));
        // The empty list's title and caption each take the one line the column's width holds, as high as it is
        // drawn (in Japanese, by a fallback face taller than the label's own).
        QWidget* empty = f->find(QStringLiteral("popover.timeline.empty"));
        const QList<QLabel*> labels = empty->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 2);
        for (QLabel* label : labels)
            QCOMPARE(label->height(), Painting::lineHeight(label->font(), label->text()));
        QVERIFY(bottom(empty) <= root.height());
        QVERIFY2(textsCutByLayout(&root).isEmpty(), qPrintable(textsCutByLayout(&root).join(QStringLiteral("; "))));
    }

    // A wording longer than the popover's room grows it by what is missing, and no more; back to the wording
    // that fits, it is its own height again.
    void aWordingTooLongForTheGapsGrowsThePopover() {
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("de"));
        for (const char* name : {"Glass", "Mug", "Bottle S"})
            f->addPreset(QLatin1String(name), 250, true);
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        // The German verdict's second line has made the popover a few pixels taller already.
        const int fitted = root.height();
        QVERIFY(fitted >= 496);
        QLabel* subtitle = nullptr;
        for (QLabel* label : f->find(QStringLiteral("popover.timeline.empty"))->findChildren<QLabel*>())
            if (label->text() == localizedString(QStringLiteral("empty.today.no_logs")))
                subtitle = label;
        QVERIFY(subtitle);
        const QString fitting = subtitle->text();
        subtitle->setText(QStringList(5, fitting).join(u' '));
        QTRY_VERIFY(root.height() > fitted);
        // The popover grows at once; the verdict gets its second line back over the layout's next passes.
        QTRY_VERIFY2(textsCutByLayout(&root).isEmpty(), qPrintable(textsCutByLayout(&root).join(QStringLiteral("; "))));
        QWidget* empty = f->find(QStringLiteral("popover.timeline.empty"));
        // Grown by what the text needs, not by a margin besides.
        QVERIFY(root.height() - empty->mapTo(&root, QPoint(0, empty->height())).y() < 16);
        subtitle->setText(fitting);
        QTRY_COMPARE(root.height(), fitted);
        // The texts get their lines back over the layout's next passes, after the height.
        QTRY_VERIFY2(textsCutByLayout(&root).isEmpty(), qPrintable(textsCutByLayout(&root).join(QStringLiteral("; "))));
    }

    // A text cut short shows whole as its tooltip where it is drawn; one that fits brings up none.
    void cutTextsShowWholeAsTooltips() {
        // Longer than two lines of an entry's row hold.
        const QString lemon = QStringLiteral("Sparkling water with lemon and a slice of fresh lime");
        // Three to a row: each tile a third of the popover wide.
        f->addPreset(lemon, 330, true);
        f->addPreset(QStringLiteral("Tea"), 200, true);
        f->addPreset(QStringLiteral("Mug"), 300, true);
        logEarlierToday(2, lemon);
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        const QList<TodayTimelineRow*> rows = root.timeline()->rows();
        QCOMPARE(Testing::toolTipShownAt(rows.at(1), rows.at(1)->rect().center()), lemon);
        QCOMPARE(Testing::toolTipShownAt(rows.at(0), rows.at(0)->rect().center()), QString());
        QWidget* chip = f->find(QStringLiteral("popover.preset.0"));
        QCOMPARE(Testing::toolTipShownAt(chip, chip->rect().center()), lemon);
    }

    // The banner's title is never cut short: in every language it takes the lines it needs (two, in the
    // popover's width), the popover grows by them, and dismissing the banner gives them back.
    void bannerShowsItsWholeTitle_data() { addLanguageRows(); }
    void bannerShowsItsWholeTitle() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        logEarlierToday(4, QStringLiteral("Green tea"));
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        PermissionNoticeBar* banner = root.permissionBar();
        QVERIFY(banner);
        PlainButton* open = banner->openButton();
        const QString title = open->text();
        QCOMPARE(title, localizedString(QStringLiteral("permission.notification.title")));

        // The title's column: the open button but for its padding, and the bell and the arrow with their gaps.
        const int titleWidth = open->width() - (8 + 16 + 8 + 8 + 14 + 4);
        const QFont font = PopoverStyle::font(PopoverStyle::Font::caption);
        QTextLayout layout(title, font);
        layout.beginLayout();
        qreal wrapped = 0;
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(titleWidth);
            wrapped += line.height();
            ++lines;
        }
        layout.endLayout();
        QVERIFY2(QFontMetrics(font).horizontalAdvance(title) > titleWidth, "the title fits one line anyway");
        QVERIFY2(open->height() - 2 * 4 >= std::ceil(wrapped),
                 qPrintable(QStringLiteral("%1 lines need %2 px, the banner gives %3")
                                .arg(lines)
                                .arg(wrapped)
                                .arg(open->height() - 2 * 4)));
        QCOMPARE(Testing::toolTipShownAt(open, open->rect().center()), QString());

        // The popover grew by the banner as it is, and the page still ends inside it.
        QCOMPARE(root.height(), 496 + 8 + banner->height());
        WholeRowList* list = root.timeline()->list();
        QVERIFY(list->mapTo(&root, QPoint(0, list->height())).y() <= root.height());
        QVERIFY(shownRows(list) >= 3);
        click(f->find(QStringLiteral("popover.permission.banner.dismiss")));
        QCOMPARE(root.height(), 496);
    }

    // The open control's focus ring runs around its label, along the banner's outline and before the cross:
    // through no line of the title (two lines, three in Spanish), and around nothing but the control.
    void bannerFocusRingSurroundsItsControl_data() { addLanguageRows(); }
    void bannerFocusRingSurroundsItsControl() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        PopoverRootView& root = f->makeRoot();
        QApplication::processEvents();
        PermissionNoticeBar* banner = root.permissionBar();
        QVERIFY(banner);
        activate();
        banner->openButton()->setFocus(Qt::TabFocusReason);
        Painting::setKeyboardActedLast(true);
        QVERIFY(Painting::showsFocusRing(banner->openButton()));

        const Testing::DrawnWindow drawn = Testing::drawWindow(&root);
        const qreal scale = drawn.image.devicePixelRatio();
        const QColor accent = Theme::color(ColorToken::Accent);
        const auto ringAt = [&](int x, int y) {
            const QColor colour = drawn.image.pixelColor(int(x * scale), int(y * scale));
            return std::abs(colour.red() - accent.red()) + std::abs(colour.green() - accent.green()) +
                       std::abs(colour.blue() - accent.blue()) <
                   48;
        };
        QList<QRectF> lines;
        for (const Testing::DrawnText& text : drawn.texts)
            if (text.widget == banner->openButton())
                lines.append(text.letters);
        std::sort(lines.begin(), lines.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
        QVERIFY2(lines.size() >= 2, "the title takes one line");
        const QRect strip(banner->mapTo(&root, QPoint()), banner->size());
        const QRect cross(banner->dismissButton()->mapTo(&root, QPoint()), banner->dismissButton()->size());
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) {
                if (!ringAt(x, y))
                    continue;
                for (const QRectF& line : std::as_const(lines))
                    QVERIFY2(!line.contains(QPointF(x + 0.5, y + 0.5)),
                             qPrintable(QStringLiteral("the ring runs through the title at %1, %2").arg(x).arg(y)));
                QVERIFY2(!cross.contains(x, y), "the ring runs around the cross");
            }
        // Above the title's first line and below its last.
        const int middle = int(lines.first().center().x());
        bool above = false;
        for (int y = strip.top(); y < lines.first().top(); ++y)
            above = above || ringAt(middle, y);
        bool below = false;
        for (int y = int(std::ceil(lines.last().bottom())); y <= strip.bottom(); ++y)
            below = below || ringAt(middle, y);
        QVERIFY2(above && below, "the ring does not surround the title");
    }

    void editingAnEveningEntryInTheSmallHours() {
        // 03:30 on 9 March: the logical day of 8 March has not ended yet.
        f = std::make_unique<PopoverWidgetFixture>(inBerlin(2025, 3, 9, 3, 30));
        const QDateTime evening = inBerlin(2025, 3, 8, 22, 0);
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, evening));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        QCOMPARE(root.timeline()->rows().size(), 1);
        click(root.timeline()->rows().first());
        LogEntryEditorSheet* editor = root.editor();
        QVERIFY(editor);
        QCOMPARE(editor->timeField()->editor()->time(), QTime(22, 0));
        editor->timeField()->editor()->setTime(QTime(1, 30));
        QVERIFY(editor->saveButton()->isEnabled());
        click(editor->saveButton());
        QVERIFY(!root.editor());
        QTRY_COMPARE(f->storedLogs().first().timestamp, inBerlin(2025, 3, 9, 1, 30));
        QCOMPARE(f->storedLogs().first().assignedDayKey, QStringLiteral("2025-03-08"));
    }

    void editorRefusesATimeAheadUntilTheClockCatchesUp() {
        f = std::make_unique<PopoverWidgetFixture>(inBerlin(2025, 3, 8, 13, 0));
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, inBerlin(2025, 3, 8, 9, 0)));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        click(root.timeline()->rows().first());
        LogEntryEditorSheet* editor = root.editor();
        editor->timeField()->editor()->setTime(QTime(13, 1));
        QVERIFY(!editor->saveButton()->isEnabled());
        QVERIFY(editor->isShowingFutureError());
        // A minute later (the card's minute timer and the clock move together) the same time is allowed,
        // without touching the card.
        f->timers.advance(std::chrono::minutes(1));
        QVERIFY(!editor->isShowingFutureError());
        QVERIFY(editor->saveButton()->isEnabled());
    }

    void confirmedDeleteSoftDeletes() {
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, f->clock.now()));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        const QUuid id = model().todayLogs().first().id;
        click(root.timeline()->rows().first());
        LogEntryEditorSheet* editor = root.editor();
        QSignalSpy saves(editor, &LogEntryEditorSheet::saved);
        click(editor->deleteButton());
        QVERIFY(editor->confirmation()->confirmButton()->isVisible());
        click(editor->confirmation()->confirmButton());
        QVERIFY(!root.editor());
        QCOMPARE(saves.size(), 0);
        QTRY_VERIFY(model().todayLogs().isEmpty());
        QVERIFY(CDHydrationLog::fetch(f->store.viewContext(), id)->deletedAt);
    }

    void dismissingTheBannerShrinksThePopover() {
        f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        PopoverRootView& root = f->makeRoot();
        QCOMPARE(root.height(), 496 + int(model().permissionBannerHeight()));
        QCOMPARE(int(model().permissionBannerHeight()), 8 + root.permissionBar()->height());
        QVERIFY(root.permissionBar());
        int opened = 0;
        PermissionNoticeBar::setNotificationSettingsLauncher([&] { ++opened; });
        click(f->find(QStringLiteral("popover.permission.banner.openSettings")));
        QCOMPARE(opened, 1);
        click(f->find(QStringLiteral("popover.permission.banner.dismiss")));
        QVERIFY(f->settings.permissionBannerDismissed());
        QCOMPARE(root.height(), 496);
        QVERIFY(!root.permissionBar());
        QCOMPARE(opened, 1);
    }

    // A drink the store refused is no silent log line: the popover says so over whichever page shows, until
    // it is closed, and only once.
    void aStoreFailureShowsOverEitherPageUntilClosed() {
        f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverRootView& root = f->makeRoot();
        InAppToast* notice = root.storeFailureNotice();
        QVERIFY(!notice->isVisible());

        f->store.failOperation(0);
        click(f->find(QStringLiteral("popover.preset.0")));
        f->drain();
        const auto onTop = [&root, notice] {
            const QPoint middle = notice->geometry().center();
            QWidget* hit = root.childAt(middle);
            return hit && (hit == notice || notice->isAncestorOf(hit));
        };
        QVERIFY(notice->isVisible());
        QVERIFY(notice->messageText().contains(QStringLiteral("could not read or save")));
        QCOMPARE(notice->accessibleName(), notice->messageText());
        QVERIFY(onTop());
        QVERIFY(notice->geometry().top() >= root.topBar()->mapTo(&root, QPoint(0, root.topBar()->height())).y());

        click(f->find(QStringLiteral("popover.topbar.statistics_button")));
        QVERIFY(notice->isVisible());
        QVERIFY(onTop());
        click(f->find(QStringLiteral("statistics.back")));

        click(notice->closeButton());
        QVERIFY(!notice->isVisible());
        QVERIFY(!model().showsStoreFailure());
        f->store.failOperation(0);
        click(f->find(QStringLiteral("popover.preset.0")));
        f->drain();
        QVERIFY(!notice->isVisible());
    }

    // The language is switched in the settings window, which takes the focus and so closes the popover;
    // opened again, the popover speaks the new language and the open card holds what it held.
    void languageSwitchKeepsTheOpenCard_data() {
        QTest::addColumn<OpenCard>("card");
        QTest::newRow("custom amount") << OpenCard::customAmount;
        QTest::newRow("entry editor") << OpenCard::editor;
        QTest::newRow("delete confirmation") << OpenCard::deleteConfirmation;
    }
    void languageSwitchKeepsTheOpenCard() {
        QFETCH(OpenCard, card);
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, f->clock.now()));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        activate();
        QLineEdit* field = openAmountCard(root, card);
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("420"));
        if (card == OpenCard::deleteConfirmation)
            click(root.editor()->deleteButton());

        QWidget settingsWindow;
        settingsWindow.show();
        settingsWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&settingsWindow));
        root.hide();
        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        PopoverFixture::settle();
        root.show();
        activate();

        QCOMPARE(f->find<PlainButton>(QStringLiteral("popover.customamount.button"))->text(),
                 QStringLiteral("Eigene Menge"));
        QVERIFY(root.blur()->isBlurred());
        if (card == OpenCard::customAmount) {
            CustomAmountSheet* sheet = root.customAmountSheet();
            QVERIFY(sheet);
            QCOMPARE(sheet->addButton()->text(), QStringLiteral("Hinzufügen"));
            QCOMPARE(sheet->state().amountMl(), 420.0);
            QCOMPARE(sheet->amountField()->stepper()->field()->text(), QStringLiteral("420"));
            QVERIFY(sheet->amountField()->stepper()->field()->hasFocus());
            click(sheet->addButton());
            QTRY_COMPARE(f->storedLogs().size(), 2);
            // The model learns of the drink after the store has it.
            QTRY_COMPARE(model().lastAddedAmountMl(), std::optional(420.0));
            return;
        }
        LogEntryEditorSheet* editor = root.editor();
        QVERIFY(editor);
        QCOMPARE(root.editingLog()->amountMl, 300.0);
        QCOMPARE(editor->state().amountMl(), 420.0);
        if (card == OpenCard::editor) {
            QCOMPARE(editor->saveButton()->text(), QStringLiteral("Speichern"));
            click(editor->saveButton());
            QTRY_COMPARE(f->storedLogs().first().amountMl, 420.0);
        } else {
            QVERIFY(editor->state().confirmingDelete());
            QVERIFY(editor->confirmation()->isVisible());
            click(editor->confirmation()->confirmButton());
            QTRY_VERIFY(model().todayLogs().isEmpty());
        }
        QVERIFY(!root.editor());
    }

    // The cards a language switch built anew were made over the popover's clock and timers, which its owner
    // frees right after it: the popover takes the cards it replaced with it, rather than leave them to a later
    // turn of the event loop.
    void cardsReplacedByALanguageSwitchGoWithThePopover_data() {
        QTest::addColumn<OpenCard>("card");
        QTest::newRow("custom amount") << OpenCard::customAmount;
        QTest::newRow("entry editor") << OpenCard::editor;
        QTest::newRow("delete confirmation") << OpenCard::deleteConfirmation;
    }
    void cardsReplacedByALanguageSwitchGoWithThePopover() {
        QFETCH(OpenCard, card);
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, f->clock.now()));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        activate();
        if (card == OpenCard::customAmount) {
            click(f->find(QStringLiteral("popover.customamount.button")));
        } else {
            click(root.timeline()->rows().first());
            if (card == OpenCard::deleteConfirmation)
                click(root.editor()->deleteButton());
        }
        const auto shown = [&]() -> QWidget* {
            return card == OpenCard::customAmount ? static_cast<QWidget*>(root.customAmountSheet()) : root.editor();
        };
        const QPointer<QWidget> replaced = shown();
        QVERIFY(replaced);

        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        QVERIFY(shown() && shown() != replaced);
        f->root.reset();
        QVERIFY2(!replaced, "a card the language switch replaced outlived the popover");
    }

    // The language changes from elsewhere (another of Nerlo's windows, the settings file) while the popover
    // keeps the focus and a number typed into a card is not yet committed: the field keeps what was typed,
    // and Return stores it, read as it was typed ("1.500" typed as a German is 1500 in English too).
    void languageSwitchKeepsANumberStillBeingTyped_data() {
        QTest::addColumn<OpenCard>("card");
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("switchedTo");
        QTest::addColumn<double>("stored");
        QTest::newRow("custom amount") << OpenCard::customAmount << "en"
                                       << "420"
                                       << "de" << 420.0;
        QTest::newRow("entry editor") << OpenCard::editor << "en"
                                      << "420"
                                      << "de" << 420.0;
        QTest::newRow("custom amount typed as a German") << OpenCard::customAmount << "de"
                                                         << "1.500"
                                                         << "en" << 1500.0;
        QTest::newRow("entry editor typed as a German") << OpenCard::editor << "de"
                                                        << "1.500"
                                                        << "en" << 1500.0;
    }
    void languageSwitchKeepsANumberStillBeingTyped() {
        QFETCH(OpenCard, card);
        QFETCH(QString, typedIn);
        QFETCH(QString, typed);
        QFETCH(QString, switchedTo);
        QFETCH(double, stored);
        LocalizationController::shared().setLanguage(typedIn);
        Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 300, f->clock.now()));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        activate();
        if (card == OpenCard::customAmount)
            click(f->find(QStringLiteral("popover.customamount.button")));
        else
            click(root.timeline()->rows().first());
        const auto field = [&] {
            VolumeStepper* amount =
                card == OpenCard::customAmount ? root.customAmountSheet()->amountField() : root.editor()->amountField();
            return amount->stepper()->field();
        };
        QVERIFY(field()->hasFocus());
        QTest::keyClicks(field(), typed);

        LocalizationController::shared().setLanguage(switchedTo);
        PopoverFixture::settle();

        // The card was made anew, in the other language.
        QCOMPARE(f->find<PlainButton>(QStringLiteral("popover.customamount.button"))->text(),
                 localizedString(QStringLiteral("popover.quickadd.custom")));
        QCOMPARE(field()->text(), typed);
        QVERIFY(field()->hasFocus());
        // Still being typed: the next key goes after it, as it would have before the switch.
        QVERIFY(!field()->hasSelectedText());
        QCOMPARE(field()->cursorPosition(), typed.size());
        QTest::keyClick(field(), Qt::Key_Return);
        if (card == OpenCard::customAmount) {
            QTRY_COMPARE(f->storedLogs().size(), 2);
            QTRY_COMPARE(model().lastAddedAmountMl(), std::optional(stored));
        } else {
            QTRY_COMPARE(f->storedLogs().first().amountMl, stored);
        }
    }

    // The language switched from the settings window, a click on the custom amount card's Add right after: a
    // busy popover may read the press, then do what the switch left for it, and only then read the release.
    // The click still adds what the card holds, for the card the press met is the one the release meets.
    void addClickedRightAfterALanguageSwitch() {
        // As from Nerlo's start, the string tables are in force before the popover is made.
        LocalizationController::shared().setLanguage(QStringLiteral("en"));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        activate();
        click(f->find(QStringLiteral("popover.customamount.button")));
        QLineEdit* field = root.customAmountSheet()->amountField()->stepper()->field();
        QTest::keyClicks(field, QStringLiteral("420"));

        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        NerloButton* add = root.customAmountSheet()->addButton();
        QCOMPARE(add->text(), QStringLiteral("Hinzufügen"));
        QWindow* window = root.window()->windowHandle();
        const QPoint at = add->mapTo(root.window(), add->rect().center());
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        PopoverFixture::settle();
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        f->drain();
        QCOMPARE(f->storedLogs().size(), 1);
        QCOMPARE(model().lastAddedAmountMl(), std::optional(420.0));
    }

    // A language switch while the statistics page shows leaves it showing (it puts itself into words).
    void languageSwitchKeepsTheStatisticsPage() {
        PopoverRootView& root = f->makeRoot();
        click(f->find(QStringLiteral("popover.topbar.statistics_button")));
        QPointer<QWidget> page = root.page();
        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        PopoverFixture::settle();
        QVERIFY(root.showsStatistics());
        QCOMPARE(root.page(), page.data());
        click(f->find(QStringLiteral("statistics.back")));
        QCOMPARE(root.customAmountButton()->text(), QStringLiteral("Eigene Menge"));
    }

    void statisticsPageAndBack() {
        PopoverRootView& root = f->makeRoot();
        click(f->find(QStringLiteral("popover.topbar.statistics_button")));
        QVERIFY(root.showsStatistics());
        click(f->find(QStringLiteral("statistics.back")));
        QVERIFY(!root.showsStatistics());
        QVERIFY(root.hero());
        click(f->find(QStringLiteral("popover.topbar.settings_button")));
        QCOMPARE(f->settingsOpened, 1);
    }

    void clickOnARippleReachesTheChipBelow() {
        f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverRootView& root = f->makeRoot();
        root.ripple()->spawnRipple();
        QCOMPARE(root.ripple()->activeRippleCount(), 1);
        QWidget* chip = f->find(QStringLiteral("popover.preset.0"));
        clickThroughWindow(&root, chip->mapTo(&root, chip->rect().center()));
        QTRY_COMPARE(model().todayLogs().size(), 1);
    }

    void motionEndsAsWithout_data() {
        QTest::addColumn<PopoverChange>("change");
        QTest::newRow("custom amount opens") << PopoverChange::customAmountOpens;
        QTest::newRow("custom amount closes") << PopoverChange::customAmountCloses;
        QTest::newRow("log editor opens") << PopoverChange::editorOpens;
        QTest::newRow("log editor closes") << PopoverChange::editorCloses;
        QTest::newRow("statistics page") << PopoverChange::statisticsOpens;
        QTest::newRow("back to today") << PopoverChange::todayReturns;
        QTest::newRow("undo card comes") << PopoverChange::undoCardComes;
        QTest::newRow("undo card goes") << PopoverChange::undoCardGoes;
    }
    // Each change of the popover moves (a card scales and fades in over a blurring page, a page slides, the
    // undo card rises) and then looks exactly as it does at once under reduced motion.
    void motionEndsAsWithout() {
        QFETCH(PopoverChange, change);
        const auto run = [&](bool reduced, Testing::Look& look) {
            Testing::AnimationClock clock;
            Testing::MotionPreference preference(reduced);
            f = std::make_unique<PopoverWidgetFixture>();
            f->addPreset(QStringLiteral("Glass"), 250, true);
            PopoverRootView& root = f->makeRoot();
            const auto logADrink = [&] {
                click(f->find(QStringLiteral("popover.preset.0")));
                QTRY_VERIFY(root.undoToast()->isVisible());
                QTRY_COMPARE(root.timeline()->rows().size(), 1);
            };
            switch (change) {
            case PopoverChange::customAmountCloses:
                model().setShowingCustomAmount(true);
                break;
            case PopoverChange::undoCardGoes:
                logADrink();
                break;
            case PopoverChange::editorOpens:
            case PopoverChange::editorCloses:
                // A drink to edit, its undo card gone.
                logADrink();
                QVERIFY(f->undoDeadline()->fire());
                if (change == PopoverChange::editorCloses)
                    root.openEditor(model().todayLogs().first());
                break;
            case PopoverChange::todayReturns:
                root.showStatistics(true);
                break;
            default:
                break;
            }
            clock.finish();

            switch (change) {
            case PopoverChange::customAmountOpens:
                click(f->find(QStringLiteral("popover.customamount.button")));
                break;
            case PopoverChange::customAmountCloses:
                model().setShowingCustomAmount(false);
                break;
            case PopoverChange::editorOpens:
                root.openEditor(model().todayLogs().first());
                break;
            case PopoverChange::editorCloses:
                root.closeEditor();
                break;
            case PopoverChange::statisticsOpens:
                root.showStatistics(true);
                break;
            case PopoverChange::todayReturns:
                root.showStatistics(false);
                break;
            case PopoverChange::undoCardComes:
                logADrink();
                break;
            case PopoverChange::undoCardGoes:
                QVERIFY(f->undoDeadline()->fire());
                break;
            }
            // At once under reduced motion; moving half-way with motion. Both take the same time, which the
            // undo card's countdown shows.
            if (reduced)
                QCOMPARE(Testing::transitionsIn(root), 0);
            clock.advance(90ms);
            if (!reduced) {
                QVERIFY(Testing::transitionsIn(root) > 0);
                if (change == PopoverChange::customAmountOpens || change == PopoverChange::editorOpens ||
                    change == PopoverChange::customAmountCloses || change == PopoverChange::editorCloses)
                    QVERIFY(root.blurRadius() > 0 && root.blurRadius() < 8);
            }
            clock.finish();
            QCOMPARE(Testing::transitionsIn(root), 0);
            // Where the today page ends with a new undo card depends on when the timeline's new row was laid
            // out, with motion or without; the card itself must look the same.
            look = Testing::lookOf(change == PopoverChange::undoCardComes ? *static_cast<QWidget*>(root.undoToast())
                                                                          : root);
        };
        Testing::Look moved, still;
        run(false, moved);
        run(true, still);
        NERLO_COMPARE_LOOKS(moved, still);
    }

    void reducedMotionDrawsNoRipple() {
        f->addPreset(QStringLiteral("Glass"), 250, true);
        PopoverRootView& root = f->makeRoot();
        ReduceMotionSetting::shared().setReduceMotion(true);
        click(f->find(QStringLiteral("popover.preset.0")));
        // The ripple would start as the add finishes, which may come after the list shows the drink.
        QTRY_VERIFY(model().lastAddedLogId());
        QCOMPARE(root.ripple()->activeRippleCount(), 0);
        ReduceMotionSetting::shared().setReduceMotion(false);
        click(f->find(QStringLiteral("popover.preset.0")));
        QTRY_COMPARE(root.ripple()->activeRippleCount(), 1);
    }

    void pinToggleMakesOneChangePerPress() {
        const DrinkPreset tea = f->addPreset(QStringLiteral("Tea"), 200, false);
        PinToQuickAddToggle toggle(tea.id, false, f->drinkPresets);
        toggle.show();
        Testing::LogCapture capture;
        QSignalSpy finished(&toggle, &PinToQuickAddToggle::finished);
        // Two presses before the store can answer.
        toggle.click();
        toggle.click();
        QVERIFY(!toggle.isEnabled());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(toggle.isEnabled());
        QCOMPARE(capture.matching(QStringLiteral("Set pinned=")).size(), 1);
        PopoverFixture::settle();
        QVERIFY(DrinkPresetRepository::fetchPresets(f->store.viewContext(), PresetFilter::pinned).size() == 1);
        // The toggle shows what its owner passes back, not what it asked for.
        QVERIFY(!toggle.isPinned());
    }

    void failingPinToggleLogsAndRecovers() {
        const DrinkPreset tea = f->addPreset(QStringLiteral("Tea"), 200, false);
        PinToQuickAddToggle toggle(tea.id, false, f->drinkPresets);
        toggle.show();
        Testing::LogCapture capture;
        QSignalSpy finished(&toggle, &PinToQuickAddToggle::finished);
        f->store.failOperation(0);
        click(&toggle);
        QTRY_COMPARE(finished.size(), 1);
        f->store.failOperation(-1);
        QCOMPARE(capture.matching(QStringLiteral("Pin toggle failed: ")).size(), 1);
        QVERIFY(toggle.isEnabled());
    }
};

NERLO_TEST_GUI_MAIN(PopoverWidgetsTest)
#include "tst_popoverwidgets.moc"
