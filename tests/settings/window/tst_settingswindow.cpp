#include "AccessibleWalk.h"
#include "GuiTestMain.h"
#include "MotionTesting.h"
#include "SettingsFixture.h"
#include "WheelTesting.h"
#include "app/interface/widgets/EscClosableWindow.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/Theme.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/settings/window/SettingsCoordinator.h"
#include "app/settings/window/SettingsRootView.h"
#include "app/settings/window/SettingsSidebar.h"
#include "app/settings/window/SettingsWindow.h"
#include "app/settings/window/SidebarRow.h"
#include "kit/core/ActivationPolicyCoordinator.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/UpdateChecker.h"
#include "platform/core/LocalizedBundle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

using namespace Nerlo;
using namespace std::chrono_literals;

namespace {

// A page that says which tab it is and how many pages were made before it.
struct PageLog {
    QList<SettingsTab> made;
    SettingsPageMaker maker() {
        return [this](SettingsTab tab, SettingsCoordinator&) {
            made.append(tab);
            auto* page = new QLabel(localizedString(SettingsTabs::titleKey(tab)));
            page->setObjectName(QStringLiteral("page.") + SettingsTabs::rawValue(tab));
            return page;
        };
    }
};

// The links of a build that names a tip page.
const QuendrelKit::LegalLinks tipLinks({{}, {}, QUrl(QStringLiteral("https://tips.example/maker"))});

// The application's own language controller, over the test's isolated user defaults.
struct Language {
    LocalizationController& controller = LocalizationController::shared();
};

// A shown settings window whose every page is one number field, from 0 to `maximum`, holding `value`; and
// the last value that field reported edited.
struct OneNumberWindow {
    Testing::SettingsFixture f;
    Language language;
    SettingsCoordinator coordinator{f.dependencies()};
    std::optional<double> edited;
    SettingsRootView root;

    OneNumberWindow(double maximum, double value)
        : root(coordinator, language.controller, [this, maximum, value](SettingsTab, SettingsCoordinator&) {
              auto* page = new QWidget;
              auto* stepper = new NumericStepper(page);
              stepper->setObjectName(QStringLiteral("page.number"));
              stepper->setRange(0, maximum);
              stepper->setValue(value);
              QObject::connect(stepper, &NumericStepper::valueEdited, [this](double edit) { edited = edit; });
              return page;
          }) {
        root.resize(900, 600);
        root.show();
        root.activateWindow();
    }

    // Types `text` over the field's whole text, as a person does after clicking into it; nothing commits it.
    void type(const QString& text) {
        QVERIFY(QTest::qWaitForWindowActive(&root));
        auto* stepper = root.page()->findChild<NumericStepper*>(QStringLiteral("page.number"));
        stepper->field()->setFocus(Qt::TabFocusReason);
        stepper->field()->selectAll();
        QTest::keyClicks(stepper->field(), text);
    }
};

// A row for each page, and the page of the row running.
void addTabRows() {
    QTest::addColumn<int>("tab");
    for (SettingsTab tab : SettingsTabs::all)
        QTest::newRow(qPrintable(SettingsTabs::rawValue(tab))) << int(tab);
}
SettingsTab fetchedTab() {
    QFETCH(int, tab);
    return SettingsTab(tab);
}

} // namespace

Q_DECLARE_METATYPE(QuendrelKit::LegalLinks::Bases)

class TestSettingsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { LocalizationController::shared().setLanguage(QStringLiteral("en")); }

    void tabsReadOnlyTheirExactRawValues_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("tab"); // -1: none
        QTest::newRow("general") << "general" << int(SettingsTab::general);
        QTest::newRow("myDrinks") << "myDrinks" << int(SettingsTab::myDrinks);
        QTest::newRow("about") << "about" << int(SettingsTab::about);
        QTest::newRow("other case") << "MyDrinks" << -1;
        QTest::newRow("title key form") << "my_drinks" << -1;
        QTest::newRow("padded") << " about" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void tabsReadOnlyTheirExactRawValues() {
        QFETCH(QString, raw);
        QFETCH(int, tab);
        const std::optional<SettingsTab> read = SettingsTabs::fromRaw(raw);
        QCOMPARE(read.has_value(), tab >= 0);
        if (read) {
            QCOMPARE(int(*read), tab);
            QCOMPARE(SettingsTabs::rawValue(*read), raw);
        }
    }

    void windowIsMadePerOpeningAndHoldsThePolicyOncePerShow() {
        Testing::SettingsFixture f;
        Language language;
        QuendrelKit::ActivationPolicyCoordinator policy;
        SettingsCoordinator coordinator(f.dependencies());
        PageLog pages;
        SettingsWindow controller(coordinator, &language.controller, &policy, pages.maker());

        // A close before any show gives nothing back.
        QVERIFY(controller.window() == nullptr);
        QCOMPARE(policy.refCount(), 0);

        controller.show(std::nullopt);
        QPointer<EscClosableWindow> window = controller.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(coordinator.selectedTab(), SettingsTab::general);
        QCOMPARE(pages.made, QList<SettingsTab>{SettingsTab::general});
        QCOMPARE(window->windowTitle(), localizedString(QStringLiteral("settings.window.title")));
        QCOMPARE(window->minimumSize(), QSize(720, 480));
        // 900 x 600, or what of it the screen holds with the window's frame (the test's screen is 800 wide).
        const QSize frame = window->frameGeometry().size() - window->size();
        QCOMPARE(window->size(), QSize(900, 600).boundedTo(window->screen()->availableGeometry().size() - frame));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));

        // A second show while open: the same window, the policy still held once, the tab switched at once.
        controller.show(SettingsTab::about);
        QCOMPARE(controller.window(), window.data());
        QCOMPARE(policy.refCount(), 1);
        QCOMPARE(coordinator.selectedTab(), SettingsTab::about);
        QCOMPARE(controller.rootView()->page()->objectName(), QStringLiteral("page.about"));
        window->resize(1000, 700);

        // Esc closes it, gives the policy back once and lets the window go with its pages.
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(policy.refCount(), 0);
        QVERIFY(!controller.holdsDockPolicy());
        QVERIFY(controller.window() == nullptr);
        QVERIFY(controller.rootView() == nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());

        // The next show without a tab makes a window on About again, in the frame the user left.
        controller.show(std::nullopt);
        QVERIFY(controller.window());
        QVERIFY(controller.window()->isVisible());
        QCOMPARE(controller.window()->size(), QSize(1000, 700));
        QCOMPARE(controller.window()->windowTitle(), localizedString(QStringLiteral("settings.window.title")));
        QCOMPARE(policy.refCount(), 1);
        QCOMPARE(coordinator.selectedTab(), SettingsTab::about);
        QCOMPARE(pages.made.last(), SettingsTab::about);
        QCOMPARE(controller.rootView()->page()->objectName(), QStringLiteral("page.about"));
        controller.window()->close();
        QCOMPARE(policy.refCount(), 0);
    }

    void languageSwitchRetitlesTheOpenWindowAndRebuildsTheContent() {
        Testing::SettingsFixture f;
        Language language;
        QuendrelKit::ActivationPolicyCoordinator policy;
        SettingsCoordinator coordinator(f.dependencies());
        PageLog pages;
        SettingsWindow controller(coordinator, &language.controller, &policy, pages.maker());

        // Before the first show there is nothing to retitle.
        language.controller.setLanguage(QStringLiteral("de"));
        QVERIFY(controller.window() == nullptr);

        controller.show(SettingsTab::reminders);
        QCOMPARE(controller.window()->windowTitle(), QStringLiteral("Einstellungen"));

        QPointer<QWidget> oldPage = controller.rootView()->page();
        QPointer<SettingsSidebar> oldSidebar = controller.rootView()->sidebar();
        language.controller.setLanguage(QStringLiteral("ja"));
        QCOMPARE(controller.window()->windowTitle(), QStringLiteral("設定"));
        // The page was made anew, translated, on the same tab.
        QVERIFY(oldPage.isNull());
        QVERIFY(oldSidebar.isNull());
        QCOMPARE(pages.made.last(), SettingsTab::reminders);
        QCOMPARE(qobject_cast<QLabel*>(controller.rootView()->page())->text(), QStringLiteral("リマインダー"));
        QCOMPARE(controller.rootView()->sidebar()->row(SettingsTab::reminders)->text(), QStringLiteral("リマインダー"));
        QCOMPARE(controller.rootView()->sidebar()->accessibleName(), QStringLiteral("設定"));
        QVERIFY(controller.rootView()->sidebar()->row(SettingsTab::reminders)->isSelected());

        // Switched while closed: the next window comes in the new language.
        controller.window()->close();
        language.controller.setLanguage(QStringLiteral("de"));
        QVERIFY(controller.window() == nullptr);
        controller.show(std::nullopt);
        QCOMPARE(controller.window()->windowTitle(), QStringLiteral("Einstellungen"));
        controller.window()->close();
    }

    // What a person typed outlives the window: a number not yet committed counts when the window closes,
    // and a window closed over an open sheet stays, hidden, with the sheet and its draft, until it closes
    // without one.
    void closingKeepsWhatWasTyped() {
        Testing::SettingsFixture f;
        Language language;
        QuendrelKit::ActivationPolicyCoordinator policy;
        SettingsCoordinator coordinator(f.dependencies());
        std::optional<double> edited;
        SettingsWindow controller(
            coordinator, &language.controller, &policy, [&edited](SettingsTab, SettingsCoordinator&) {
                auto* page = new QWidget;
                auto* stepper = new NumericStepper(page);
                stepper->setObjectName(QStringLiteral("page.number"));
                stepper->setRange(0, 100);
                stepper->setValue(70);
                QObject::connect(stepper, &NumericStepper::valueEdited, [&edited](double value) { edited = value; });
                return page;
            });
        controller.show(std::nullopt);
        controller.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(controller.window()));
        auto* stepper = controller.rootView()->page()->findChild<NumericStepper*>(QStringLiteral("page.number"));
        stepper->field()->setFocus(Qt::TabFocusReason);
        stepper->field()->selectAll();
        QTest::keyClicks(stepper->field(), QStringLiteral("75"));
        controller.window()->close();
        QCOMPARE(edited, std::optional<double>(75));
        QVERIFY(controller.window() == nullptr);

        controller.show(std::nullopt);
        QPointer<EscClosableWindow> window = controller.window();
        auto* name = new QLineEdit;
        auto* sheet = new ModalBackdrop(window, name);
        sheet->present();
        QTest::keyClicks(name, QStringLiteral("Tea"));
        window->close();
        QCOMPARE(policy.refCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(controller.window(), window.data());
        QVERIFY(!window->isVisible());

        controller.show(std::nullopt);
        QCOMPARE(controller.window(), window.data());
        QCOMPARE(name->text(), QStringLiteral("Tea"));
        QCOMPARE(policy.refCount(), 1);
        sheet->hide();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QCOMPARE(policy.refCount(), 0);
    }

    void rowClickRebuildsThePageExceptOnTheSelectedRow() {
        Testing::SettingsFixture f;
        Language language;
        SettingsCoordinator coordinator(f.dependencies());
        PageLog pages;
        SettingsRootView root(coordinator, language.controller, pages.maker());
        root.resize(900, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QCOMPARE(root.sidebar()->width(), SettingsRootView::sidebarWidth);

        QPointer<QWidget> general = root.page();
        QTest::mouseClick(root.sidebar()->row(SettingsTab::general), Qt::LeftButton);
        QCOMPARE(root.page(), general.data());
        QCOMPARE(pages.made.size(), 1);

        QTest::mouseClick(root.sidebar()->row(SettingsTab::permissions), Qt::LeftButton);
        QVERIFY(general.isNull());
        QCOMPARE(coordinator.selectedTab(), SettingsTab::permissions);
        QCOMPARE(root.page()->objectName(), QStringLiteral("page.permissions"));
        QVERIFY(root.sidebar()->row(SettingsTab::permissions)->isSelected());
        QVERIFY(!root.sidebar()->row(SettingsTab::general)->isSelected());

        // Back to a tab shown before: a fresh page again.
        QPointer<QWidget> permissions = root.page();
        QTest::mouseClick(root.sidebar()->row(SettingsTab::general), Qt::LeftButton);
        QVERIFY(permissions.isNull());
        QCOMPARE(pages.made,
                 (QList<SettingsTab>{SettingsTab::general, SettingsTab::permissions, SettingsTab::general}));

        // No selection shows General and highlights no row.
        coordinator.setSelectedTab(std::nullopt);
        QCOMPARE(root.page()->objectName(), QStringLiteral("page.general"));
        for (SettingsTab tab : SettingsTabs::all)
            QVERIFY(!root.sidebar()->row(tab)->isSelected());

        // Narrowed to the minimum the sidebar keeps its width.
        root.resize(720, 480);
        QTRY_COMPARE(root.page()->width(), 720 - SettingsRootView::sidebarWidth - 1);
        QCOMPARE(root.sidebar()->width(), SettingsRootView::sidebarWidth);
    }

    // A number typed on a page and not yet committed when another tab is picked (the sidebar takes no
    // focus on click) counts, as leaving the field would have made it.
    void aNumberTypedOnAPageCountsWhenTheTabChanges() {
        OneNumberWindow window(100, 70);
        window.type(QStringLiteral("75"));
        QTest::mouseClick(window.root.sidebar()->row(SettingsTab::permissions), Qt::LeftButton);
        QCOMPARE(window.coordinator.selectedTab(), SettingsTab::permissions);
        QCOMPARE(window.edited, std::optional<double>(75));
    }

    // A language switch from elsewhere rebuilds the page, and a number typed there and not yet committed
    // counts as it was typed: "2.500" typed as a German is 2500, not the 2.5 English reads in it.
    void aNumberTypedOnAPageCountsInItsLanguageWhenTheLanguageChanges() {
        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        OneNumberWindow window(5000, 2000);
        window.type(QStringLiteral("2.500"));
        window.language.controller.setLanguage(QStringLiteral("en"));
        QCOMPARE(window.edited, std::optional<double>(2500));
    }

    // The highlight moves from the old row to the new one, and then the sidebar looks exactly as it does at
    // once under reduced motion.
    void sidebarHighlightEndsAsWithoutMotion() {
        const auto run = [&](bool reduced, Testing::Look& look) {
            Testing::AnimationClock clock;
            Testing::MotionPreference preference(reduced);
            Testing::SettingsFixture f;
            Language language;
            SettingsCoordinator coordinator(f.dependencies());
            PageLog pages;
            SettingsRootView root(coordinator, language.controller, pages.maker());
            root.resize(900, 600);
            root.show();
            QVERIFY(QTest::qWaitForWindowExposed(&root));
            clock.finish();
            SidebarRow* general = root.sidebar()->row(SettingsTab::general);
            SidebarRow* permissions = root.sidebar()->row(SettingsTab::permissions);
            QCOMPARE(general->highlight(), 1.0);

            QTest::mouseClick(permissions, Qt::LeftButton);
            clock.advance(70ms);
            if (reduced) {
                QCOMPARE(general->highlight(), 0.0);
                QCOMPARE(permissions->highlight(), 1.0);
            } else {
                QVERIFY(general->highlight() > 0 && general->highlight() < 1);
                QVERIFY(permissions->highlight() > 0 && permissions->highlight() < 1);
            }
            clock.finish();
            QCOMPARE(general->highlight(), 0.0);
            QCOMPARE(permissions->highlight(), 1.0);
            look = Testing::lookOf(*root.sidebar());
        };
        Testing::Look moved, still;
        run(false, moved);
        run(true, still);
        NERLO_COMPARE_LOOKS(moved, still);
    }

    void sidebarRowsAreIdentifiedAndWalkedFromTheKeyboard() {
        Testing::SettingsFixture f;
        Language language;
        SettingsCoordinator coordinator(f.dependencies());
        PageLog pages;
        SettingsRootView root(coordinator, language.controller, pages.maker(), tipLinks, f.workspace);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        for (SettingsTab tab : SettingsTabs::all) {
            SidebarRow* row =
                root.findChild<SidebarRow*>(QStringLiteral("settings.sidebar.") + SettingsTabs::rawValue(tab));
            QVERIFY2(row, qPrintable(SettingsTabs::rawValue(tab)));
            QCOMPARE(row->focusPolicy(), Qt::NoFocus);
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(row);
            QCOMPARE(element->role(), QAccessible::RadioButton);
            QCOMPARE(element->text(QAccessible::Name), localizedString(SettingsTabs::titleKey(tab)));
            QCOMPARE(element->state().checked, tab == SettingsTab::general);
        }
        QVERIFY(root.findChild<SidebarRow*>(QStringLiteral("settings.sidebar.myDrinks")));

        // The list takes focus as one: Down and Up move the selection.
        root.sidebar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(root.sidebar(), Qt::Key_Down);
        QTest::keyClick(root.sidebar(), Qt::Key_Down);
        QCOMPARE(coordinator.selectedTab(), SettingsTab::myDrinks);
        QTest::keyClick(root.sidebar(), Qt::Key_Up);
        QCOMPARE(coordinator.selectedTab(), SettingsTab::profile);

        // The tip row opens the tip page.
        SidebarTipRow* tip = root.findChild<SidebarTipRow*>(QStringLiteral("settings.sidebar.tip"));
        QVERIFY(tip);
        QTest::mouseClick(tip, Qt::LeftButton);
        QCOMPARE(f.workspace.opened, QList<QUrl>{tipLinks.tipJar()});
        QCOMPARE(coordinator.selectedTab(), SettingsTab::profile);
    }

    // A build that names no tip page has no tip row, whatever other links it names.
    void theTipRowNeedsATipPage_data() {
        QTest::addColumn<QuendrelKit::LegalLinks::Bases>("bases");
        QTest::newRow("no links") << QuendrelKit::LegalLinks::Bases{};
        QTest::newRow("every link but the tip page")
            << QuendrelKit::LegalLinks::Bases{QUrl("https://maker.example"), "help@maker.example", {}};
        QTest::newRow("the tip page") << QuendrelKit::LegalLinks::Bases{{}, {}, tipLinks.tipJar()};
    }
    void theTipRowNeedsATipPage() {
        QFETCH(QuendrelKit::LegalLinks::Bases, bases);
        Testing::SettingsFixture f;
        Language language;
        SettingsCoordinator coordinator(f.dependencies());
        PageLog pages;
        const QuendrelKit::LegalLinks links(bases);
        SettingsRootView root(coordinator, language.controller, pages.maker(), links, f.workspace);
        root.resize(900, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const bool hasTipPage = !bases.tipPage.isEmpty();
        QCOMPARE(bool(root.findChild<SidebarTipRow*>()), hasTipPage);
        QCOMPARE(bool(root.sidebar()->tipRow()), hasTipPage);
    }

    // The page shown is the one row that looks chosen: the tip row is a button, not a second selection. The
    // list's focus ring shows once the keyboard brought the focus there, not when the window opens with it,
    // and leaves when the pointer picks a page.
    void oneRowLooksChosenAndTheRingFollowsTheKeyboard() {
        Testing::MotionPreference preference(true);
        // Opened by the pointer.
        Painting::setKeyboardActedLast(false);
        Testing::SettingsFixture f;
        Language language;
        SettingsCoordinator coordinator(f.dependencies());
        PageLog pages;
        SettingsRootView root(coordinator, language.controller, pages.maker(), tipLinks, f.workspace);
        root.resize(900, 600);
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        SettingsSidebar* sidebar = root.sidebar();
        QVERIFY(sidebar->hasFocus());

        const auto near = [](const QColor& a, const QColor& b) {
            return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                             std::abs(a.blue() - b.blue())}) <= 6;
        };
        const QColor accent = Theme::color(ColorToken::Accent);
        const QColor chosenFill = Painting::mix(Theme::color(ColorToken::Background), accent, 0.14);
        // Each row's fill at its trailing end, clear of its text, and its leading mark.
        const auto looksChosen = [&](const QImage& image, QWidget* row) {
            const QRect area = row->geometry();
            return near(image.pixelColor(area.right() - 6, area.center().y()), chosenFill) &&
                   near(image.pixelColor(area.left() + 1, area.center().y()), accent);
        };
        const auto chosenRows = [&] {
            const QImage image = sidebar->grab().toImage();
            QStringList chosen;
            for (SettingsTab tab : SettingsTabs::all)
                if (looksChosen(image, sidebar->row(tab)))
                    chosen.append(SettingsTabs::rawValue(tab));
            if (looksChosen(image, sidebar->tipRow()))
                chosen.append(QStringLiteral("tip"));
            return chosen;
        };
        const auto ringShown = [&](SettingsTab tab) {
            const QRect area = sidebar->row(tab)->geometry();
            return near(sidebar->grab().toImage().pixelColor(area.center().x(), area.top() - 1), accent);
        };

        QCOMPARE(chosenRows(), QStringList{QStringLiteral("general")});
        QVERIFY2(!ringShown(SettingsTab::general), "the window opened with the list's focus ring");
        // Tab away and back.
        QTest::keyClick(sidebar, Qt::Key_Tab);
        QVERIFY(!sidebar->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(sidebar->hasFocus());
        QVERIFY(ringShown(SettingsTab::general));

        QTest::mouseClick(sidebar->row(SettingsTab::reminders), Qt::LeftButton);
        QCOMPARE(chosenRows(), QStringList{QStringLiteral("reminders")});
        QVERIFY(sidebar->hasFocus());
        QVERIFY(!ringShown(SettingsTab::reminders));
        QTest::keyClick(sidebar, Qt::Key_Down);
        QCOMPARE(chosenRows(), QStringList{QStringLiteral("permissions")});
        QVERIFY(ringShown(SettingsTab::permissions));
    }

    // Every page as the build makes it: each control a person acts on has a role and a name, and Tab
    // reaches each control that takes focus.
    void everyPageIsNamedAndWalkedWithTab_data() { addTabRows(); }
    void everyPageIsNamedAndWalkedWithTab() {
        const SettingsTab tab = fetchedTab();
        Testing::SettingsFixture f;
        SettingsCoordinator coordinator(f.dependencies());
        coordinator.setSelectedTab(tab);
        SettingsRootView root(coordinator, LocalizationController::shared());
        root.resize(900, 600);
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        Testing::deliverQueued();

        for (QAccessibleInterface* element : Testing::accessibleElements(&root)) {
            if (!Testing::isInteractive(element) || element->state().invisible)
                continue;
            const QObject* object = element->object();
            QVERIFY2(!element->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("%1 \"%2\" (role %3) has no name")
                                    .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName())
                                    .arg(int(element->role()))));
        }

        QList<QWidget*> focusable;
        for (QWidget* widget : root.findChildren<QWidget*>()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&root) && widget->isEnabled() &&
                !widget->focusProxy())
                focusable.append(widget);
        }
        QVERIFY(!focusable.isEmpty());
        QSet<QWidget*> reached;
        root.sidebar()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 2 * focusable.size() + 2; ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Tab enters a group of exclusive buttons once, at its chosen one, and the arrows move within it,
        // as in a group of radio buttons: reaching one member reaches the group.
        const auto groupOf = [](QWidget* widget) -> QWidget* {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            return button && button->autoExclusive() ? button->parentWidget() : nullptr;
        };
        QSet<QWidget*> reachedGroups;
        for (QWidget* widget : std::as_const(reached))
            if (QWidget* group = widget ? groupOf(widget) : nullptr)
                reachedGroups.insert(group);
        for (QWidget* widget : focusable)
            QVERIFY2(
                reached.contains(widget) || (groupOf(widget) && reachedGroups.contains(groupOf(widget))),
                qPrintable(QStringLiteral("Tab never reaches %1 \"%2\"")
                               .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())));
    }

    // Every page scrolled with the wheel over each of its controls while the focus is elsewhere: the page
    // scrolls, and no control changes a setting or the profile.
    void aWheelOverAControlScrollsThePageAndChangesNothing_data() { addTabRows(); }
    void aWheelOverAControlScrollsThePageAndChangesNothing() {
        const SettingsTab tab = fetchedTab();
        // About as a build with an update feed shows it (the stub answers for the feed), with its check button.
        qputenv(QuendrelKit::UpdateChecker::stubVariable, "current");
        const auto noFeed = qScopeGuard([] { qunsetenv(QuendrelKit::UpdateChecker::stubVariable); });
        Testing::SettingsFixture f;
        SettingsCoordinator coordinator(f.dependencies());
        coordinator.setSelectedTab(tab);
        SettingsRootView root(coordinator, LocalizationController::shared());
        root.resize(900, 400);
        root.show();
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        Testing::deliverQueued();
        QApplication::processEvents();
        auto* scaffold = root.page()->findChild<SettingsSectionScaffold*>();
        if (!scaffold)
            scaffold = qobject_cast<SettingsSectionScaffold*>(root.page());
        QVERIFY(scaffold);
        QScrollBar* bar = scaffold->verticalScrollBar();
        QSignalSpy settingsChanges(&f.settings, &SettingsStore::objectWillChange);
        QSignalSpy saves(&f.store, &PersistenceController::didSave);

        int tried = 0;
        for (QWidget* control : scaffold->widget()->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&root) || !control->isEnabled())
                continue;
            root.sidebar()->setFocus(Qt::TabFocusReason);
            scaffold->ensureWidgetVisible(control, 0, 0);
            const QPoint at = control->mapTo(&root, control->rect().center());
            QWidget* under = root.childAt(at);
            if (!under || !(under == control || control->isAncestorOf(under)))
                continue; // under the page's edge or its bar
            const int before = bar->value();
            const int notch = before < bar->maximum() ? -1 : 1;
            Testing::turnWheel(&root, at, notch);
            ++tried;
            const QString what =
                QStringLiteral("%1 \"%2\"")
                    .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName());
            QVERIFY2(bar->maximum() == 0 || bar->value() != before,
                     qPrintable(what + QStringLiteral(" kept the wheel")));
            QVERIFY2(QApplication::focusWidget() == root.sidebar(),
                     qPrintable(what + QStringLiteral(" took the focus")));
            Testing::deliverQueued();
            QVERIFY2(settingsChanges.isEmpty() && saves.isEmpty(),
                     qPrintable(what + QStringLiteral(" changed a setting")));
        }
        QVERIFY(tried > 0);
    }

    // Every page's content is as wide as every other's, in each language, whether the page scrolls or not:
    // the cards keep their place when the user changes page. A page that fits shows no scroll bar.
    void everyPageHasTheSameContentWidth_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void everyPageHasTheSameContentWidth() {
        QFETCH(QString, language);
        LocalizationController::shared().setLanguage(language);
        Testing::SettingsFixture f;
        SettingsCoordinator coordinator(f.dependencies());
        SettingsRootView root(coordinator, LocalizationController::shared());
        root.resize(900, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QMap<int, QString> widths;
        int scrolling = 0;
        for (SettingsTab tab : SettingsTabs::all) {
            coordinator.setSelectedTab(tab);
            Testing::deliverQueued();
            QApplication::processEvents();
            auto* scaffold = root.page()->findChild<SettingsSectionScaffold*>();
            if (!scaffold)
                scaffold = qobject_cast<SettingsSectionScaffold*>(root.page());
            QVERIFY2(scaffold, qPrintable(SettingsTabs::rawValue(tab)));
            widths[scaffold->widget()->width()] += SettingsTabs::rawValue(tab) + QLatin1Char(' ');
            const bool overflows = scaffold->widget()->height() > scaffold->viewport()->height();
            scrolling += overflows ? 1 : 0;
            bool barShown = false;
            for (const QScrollBar* bar : scaffold->findChildren<QScrollBar*>())
                barShown = barShown || (bar->orientation() == Qt::Vertical && bar->isVisible());
            QVERIFY2(barShown == overflows, qPrintable(SettingsTabs::rawValue(tab)));
        }
        // Some pages scroll and some do not, or the widths would agree anyway.
        QVERIFY(scrolling > 0 && scrolling < int(SettingsTabs::all.size()));
        QVERIFY2(widths.size() == 1, qPrintable(QStringLiteral("content widths by page: ") + [&] {
                     QStringList parts;
                     for (auto it = widths.cbegin(); it != widths.cend(); ++it)
                         parts.append(QString::number(it.key()) + QStringLiteral(": ") + it.value());
                     return parts.join(QStringLiteral("; "));
                 }()));
    }
};

NERLO_TEST_GUI_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
