#include "GuiTestMain.h"
#include "PopoverWidgetFixture.h"
#include "app/shell/popover/CustomAmountSheet.h"
#include "app/shell/popover/UndoToast.h"
#include "app/today/views/HeroProgressDisplay.h"
#include "app/today/views/LogEntryEditorSheet.h"
#include "app/today/views/TodayTimelineView.h"
#include "platform/core/LocalizedBundle.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QSignalSpy>

using namespace Nerlo;
using Testing::PopoverFixture;
using Testing::PopoverWidgetFixture;

namespace {

bool isControl(QWidget* widget) {
    // The steppers' ± buttons take no focus and belong to the interface kit, which names its own parts.
    if (widget->inherits("Nerlo::StepButton"))
        return false;
    return (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(widget);
}

// The controls under `top` that can take part right now: shown, enabled and taking Tab.
QSet<QWidget*> tabbable(QWidget* top) {
    QSet<QWidget*> result;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(top->window()) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            result.insert(widget);
    }
    return result;
}

QString describe(QWidget* widget) {
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

// Every visible control under `top` reports a name to assistive technology.
void verifyNames(QWidget* top) {
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(top->window()) || !isControl(widget) || widget->focusProxy())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible, qPrintable(describe(widget)));
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(QStringLiteral("%1 has no accessible name").arg(describe(widget))));
    }
}

// Presses Tab from the first control until the focus comes back, and checks it passed every control.
void verifyTabReaches(QWidget* top) {
    const QSet<QWidget*> expected = tabbable(top);
    QVERIFY(!expected.isEmpty());
    QWidget* first = *expected.begin();
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QSet<QWidget*> reached{first};
    for (int i = 0; i < 3 * expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        reached.insert(now->focusProxy() ? now->focusProxy() : now);
    }
    for (QWidget* widget : expected)
        QVERIFY2(reached.contains(widget), qPrintable(QStringLiteral("Tab never reached %1").arg(describe(widget))));
    // Behind an open card nothing of the page takes the focus.
    for (QWidget* widget : reached)
        QVERIFY2(top->isAncestorOf(widget), qPrintable(QStringLiteral("Tab left for %1").arg(describe(widget))));
}

} // namespace

class PopoverAccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PopoverWidgetFixture> f;

    // Today's two entries, five minutes apart: a custom amount and the first pinned drink, whose undo card stays.
    void logTwoEntries() {
        Testing::await(f->model->log(std::nullopt, LogSource::customAmount, 300));
        f->clock.advanceMinutes(5);
        Testing::await(f->model->log(f->model->pinnedPresets().first(), LogSource::quickAdd, 200));
        PopoverFixture::settle();
    }

    // A full page: four pinned drinks, two entries, the undo card and the permission notice.
    PopoverRootView& fullPage() {
        for (int i = 0; i < 4; ++i)
            f->addPreset(QStringLiteral("Drink %1").arg(i), 200 + 50 * i, true);
        f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        PopoverRootView& root = f->makeRoot();
        logTwoEntries();
        root.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&root)); }();
        return root;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<PopoverWidgetFixture>(); }
    void cleanup() {
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en"));
        f.reset();
    }

    void everyControlOfThePageIsNamedAndReachedByTab() {
        PopoverRootView& root = fullPage();
        QCOMPARE(root.timeline()->rows().size(), 2);
        QVERIFY(root.undoToast()->isVisible());
        QVERIFY(root.permissionBar());
        verifyNames(&root);
        QAccessibleInterface* hero = QAccessible::queryAccessibleInterface(root.hero());
        QCOMPARE(hero->text(QAccessible::Name), QStringLiteral("Hydration progress"));
        QCOMPARE(hero->text(QAccessible::Value), QStringLiteral("500 of 2,300 ml, 22%"));
        QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(f->find(QStringLiteral("popover.preset.0")));
        QCOMPARE(chip->role(), QAccessible::Button);
        QCOMPARE(chip->text(QAccessible::Value), QStringLiteral("200 ml"));
        verifyTabReaches(root.page());
    }

    void everyControlOfTheCustomCardIsNamedAndReachedByTab() {
        PopoverRootView& root = fullPage();
        f->model->setShowingCustomAmount(true);
        CustomAmountSheet* sheet = root.customAmountSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->recentChips().size(), 1);
        verifyNames(sheet);
        verifyTabReaches(sheet);
    }

    void everyControlOfTheEditorIsNamedAndReachedByTab() {
        PopoverRootView& root = fullPage();
        root.openEditor(f->model->todayLogs().first());
        LogEntryEditorSheet* editor = root.editor();
        QVERIFY(editor);
        verifyNames(editor);
        verifyTabReaches(editor);
        editor->askToDelete();
        verifyNames(editor);
        verifyTabReaches(editor);
    }

    // What changes on the page after it opened: the tiles made again for another drink pinned, the banner
    // coming as notifications are turned off.
    void tabFollowsWhatIsSeen_data() {
        QTest::addColumn<bool>("pinnedLater");
        QTest::addColumn<bool>("bannerLater");
        QTest::newRow("as opened") << false << false;
        QTest::newRow("a drink pinned while open") << true << false;
        QTest::newRow("the banner coming while open") << false << true;
    }
    // Tab goes through the page as it reads, top to bottom: the top bar, the banner, the tiles, the custom
    // amount button, today's rows, the undo card under them, and from there round to the top bar again, each
    // stop a control a person sees; Shift+Tab goes the same way back.
    void tabFollowsWhatIsSeen() {
        QFETCH(bool, pinnedLater);
        QFETCH(bool, bannerLater);
        for (int i = 0; i < 3; ++i)
            f->addPreset(QStringLiteral("Drink %1").arg(i), 200 + 50 * i, true);
        if (!bannerLater)
            f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
        PopoverRootView& root = f->makeRoot();
        logTwoEntries();
        if (pinnedLater)
            f->addPreset(QStringLiteral("Drink 3"), 350, true);
        if (bannerLater) {
            f->notifications.setStatus(QuendrelKit::UNAuthorizationStatus::denied);
            QTRY_VERIFY(root.permissionBar());
        }
        PopoverFixture::settle();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        QVERIFY(root.undoToast()->isVisible());

        QList<QWidget*> expected;
        QStringList names{
            QStringLiteral("popover.topbar.statistics_button"), QStringLiteral("popover.topbar.settings_button"),
            QStringLiteral("popover.topbar.quit_button"), QStringLiteral("popover.permission.banner.openSettings"),
            QStringLiteral("popover.permission.banner.dismiss")};
        for (int tile = 0; tile < f->model->pinnedPresets().size(); ++tile)
            names.append(QStringLiteral("popover.preset.%1").arg(tile));
        names.append(QStringLiteral("popover.customamount.button"));
        for (const QString& name : std::as_const(names))
            expected.append(f->find(name));
        QCOMPARE(root.timeline()->rows().size(), 2);
        for (TodayTimelineRow* row : root.timeline()->rows())
            expected.append(row);
        expected.append(root.undoToast()->undoButton());
        const auto walk = [&](bool forwards) {
            expected.first()->setFocus(Qt::TabFocusReason);
            QList<QWidget*> reached{QApplication::focusWidget()};
            for (int press = 0; press < expected.size(); ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                forwards ? Qt::NoModifier : Qt::ShiftModifier);
                reached.append(QApplication::focusWidget());
            }
            return reached;
        };
        const auto named = [](const QList<QWidget*>& widgets) {
            QStringList names;
            for (QWidget* widget : widgets)
                names.append(widget ? describe(widget) + QLatin1Char(' ') + widget->accessibleName()
                                    : QStringLiteral("(none)"));
            return names.join(QStringLiteral("\n  "));
        };
        QList<QWidget*> round = expected;
        round.append(expected.first());
        const QList<QWidget*> forwards = walk(true);
        QVERIFY2(forwards == round,
                 qPrintable(QStringLiteral("Tab went:\n  %1\nnot:\n  %2").arg(named(forwards), named(round))));
        QList<QWidget*> back{expected.first()};
        for (qsizetype i = expected.size() - 1; i >= 0; --i)
            back.append(expected.at(i));
        const QList<QWidget*> backwards = walk(false);
        QVERIFY2(backwards == back,
                 qPrintable(QStringLiteral("Shift+Tab went:\n  %1\nnot:\n  %2").arg(named(backwards), named(back))));
    }

    void aFocusedRowSaysWhereItStands_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("position");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Entry %1 of %2");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Eintrag %1 von %2");
        QTest::newRow("ja") << QStringLiteral("ja") << QStringLiteral("全%2件中 %1件目の記録");
    }
    // A screen reader reads the row that takes the focus, not the list around it: each row of today's list,
    // reached by Tab, tells where it stands among all of them before what a press on it does.
    void aFocusedRowSaysWhereItStands() {
        QFETCH(QString, language);
        QFETCH(QString, position);
        LocalizedBundle::shared().setLanguageOverride(language);
        constexpr int count = 9;
        for (int i = 0; i < count; ++i)
            Testing::await(f->hydrationLogs.addLog(std::nullopt, LogSource::customAmount, 200 + 10 * i,
                                                   f->clock.now().addSecs(-600 * (i + 1))));
        PopoverFixture::settle();
        PopoverRootView& root = f->makeRoot();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        const QList<TodayTimelineRow*> rows = root.timeline()->rows();
        QCOMPARE(rows.size(), count);
        const QString hint = localizedString(QStringLiteral("timeline.entry.edit_hint"));
        rows.first()->setFocus(Qt::TabFocusReason);
        for (int row = 0; row < count; ++row) {
            QCOMPARE(QApplication::focusWidget(), rows.at(row));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(rows.at(row));
            QCOMPARE(accessible->text(QAccessible::Description),
                     position.arg(row + 1).arg(count) + QStringLiteral(", ") + hint);
            QTest::keyClick(rows.at(row), Qt::Key_Tab);
        }
    }

    void returnAndEscapeAnswerOnTheEditor() {
        PopoverRootView& root = fullPage();
        root.openEditor(f->model->todayLogs().first());
        LogEntryEditorSheet* editor = root.editor();
        QSignalSpy saved(editor, &LogEntryEditorSheet::saved);
        editor->focusFirstControl();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(saved.size(), 1);
        QTRY_VERIFY(!root.editor());

        root.openEditor(f->model->todayLogs().first());
        editor = root.editor();
        editor->askToDelete();
        // Escape leaves the confirmation first, then the card.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!editor->state().confirmingDelete());
        QVERIFY(root.editor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!root.editor());
    }
};

NERLO_TEST_GUI_MAIN(PopoverAccessibilityTest)
#include "tst_popoveraccessibility.moc"
