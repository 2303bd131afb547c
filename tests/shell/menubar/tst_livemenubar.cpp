#include "FakeDeadline.h"
#include "FakePortalProcess.h"
#include "FakeTime.h"
#include "GuiTestMain.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/settings/pages/general/LocalizationController.h"
#include "app/shell/menubar/HotkeyActions.h"
#include "app/shell/menubar/LiveMenuBar.h"
#include "app/shell/menubar/PopoverWindowHost.h"
#include "app/shell/popover/CustomAmountSheet.h"
#include "app/shell/popover/PopoverFontWarmUp.h"
#include "app/shell/popover/PopoverWindow.h"
#include "app/shell/statusitem/GlobalHotkey.h"
#include "platform/core/DesktopSettingsPortal.h"
#include "tests/shell/statusitem/FakeStatusItem.h"
#include "tests/today/model/PopoverFixture.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using namespace Nerlo;
using Nerlo::Testing::FakeStatusItem;

namespace {

class FakeMenuBar final : public MenuBarControlling {
public:
    bool shown = false;
    int opens = 0;
    std::shared_ptr<const QuendrelKit::RevealAnchor> statusButtonAnchor() const override { return nullptr; }
    bool isPopoverShown() const override { return shown; }
    void showPopoverPinned() override { showPopover(); }
    void showPopover() override {
        shown = true;
        ++opens;
    }
    void unpinPopover() override {}
    void performClose() override { shown = false; }
};

class FakeReview final : public ReviewPromptScheduling {
public:
    int* willShows;
    QList<double>* schedules;
    FakeReview(int* shows, QList<double>* delays) : willShows(shows), schedules(delays) {}
    void popoverWillShow() override { ++*willShows; }
    void schedule(double delay) override { schedules->append(delay); }
};

} // namespace

// The menu bar of the running program over the real popover window (offscreen), a stand-in tray item and
// the popover model over an in-memory store; the desktop's colour scheme from a portal on a private bus.
class LiveMenuBarTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Testing::PopoverFixture> m_fixture;
    Testing::FakeMonotonicClock m_monotonic;
    std::unique_ptr<Testing::FakeTimerFactory> m_timers;
    std::unique_ptr<HydrationViewModel> m_hydration;
    std::unique_ptr<DryingAnimator> m_drying;
    FakeStatusItem* m_item = nullptr;
    int m_windowsMade = 0;
    QList<PopoverAppearance> m_appearances;

    std::unique_ptr<LiveMenuBar> makeMenuBar(DesktopSettingsPortal* portal = nullptr) {
        PopoverViewModel& model = m_fixture->model ? *m_fixture->model : m_fixture->makeModel();
        auto item = std::make_unique<FakeStatusItem>();
        m_item = item.get();
        m_windowsMade = 0;
        const auto makeWindow = [this, &model] {
            ++m_windowsMade;
            return std::make_unique<PopoverWindow>(
                model, PopoverRootView::Environment{m_fixture->clock, *m_timers,
                                                    [] { return std::make_unique<Testing::FakeDeadline>(); }});
        };
        m_appearances.clear();
        LiveMenuBar::Parts parts{std::move(item), makeWindow, portal,
                                 [this](PopoverAppearance appearance) { m_appearances.append(appearance); }};
        return std::make_unique<LiveMenuBar>(*m_hydration, model, m_fixture->settings, *m_drying, std::move(parts),
                                             *m_timers);
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<Testing::PopoverFixture>();
        m_timers = std::make_unique<Testing::FakeTimerFactory>(m_monotonic, &m_fixture->clock);
        m_hydration = std::make_unique<HydrationViewModel>();
        m_drying = std::make_unique<DryingAnimator>(*m_hydration, m_fixture->clock, *m_timers);
    }

    void cleanup() {
        m_drying.reset();
        m_hydration.reset();
        m_fixture.reset();
    }

    void placesThePopoverAgainstItsAnchor_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("below an icon at the top right, inside the screen")
            << QRect(1256, 0, 24, 24) << QRect(960, 24, 320, 400);
        QTest::newRow("centred below an icon in the middle") << QRect(628, 0, 24, 24) << QRect(480, 24, 320, 400);
        QTest::newRow("above an icon in the lower half") << QRect(100, 776, 24, 24) << QRect(0, 376, 320, 400);
        QTest::newRow("below a click position") << QRect(700, 300, 1, 1) << QRect(540, 301, 320, 400);
        QTest::newRow("taller than the room below: moved up into the screen")
            << QRect(700, 380, 24, 24) << QRect(552, 400, 320, 400);
    }

    void placesThePopoverAgainstItsAnchor() {
        QFETCH(QRect, anchor);
        QFETCH(QRect, frame);
        QCOMPARE(popoverFrame(anchor, QSize(320, 400), QRect(0, 0, 1280, 800)), frame);
    }

    // The popover is never taller than the room beside its icon on the icon's screen, and at that height it
    // is placed wholly inside the free area without covering the icon.
    void limitsThePopoverToTheRoomBesideItsIcon_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<int>("limit");
        QTest::newRow("1024x600 under a panel that reserves its room")
            << QRect(1000, 0, 24, 24) << QRect(0, 24, 1024, 576) << 576;
        QTest::newRow("1024x600 under a panel that reserves none")
            << QRect(1000, 0, 24, 24) << QRect(0, 0, 1024, 600) << 576;
        QTest::newRow("1920x1080 at scale 2") << QRect(936, 0, 24, 24) << QRect(0, 24, 960, 516) << 516;
        QTest::newRow("above an icon on a lower panel") << QRect(1256, 776, 24, 24) << QRect(0, 0, 1280, 776) << 776;
        QTest::newRow("above a click in the lower half") << QRect(700, 500, 1, 1) << QRect(0, 0, 1280, 800) << 500;
        QTest::newRow("below a click in the upper half") << QRect(700, 300, 1, 1) << QRect(0, 0, 1280, 800) << 499;
    }
    void limitsThePopoverToTheRoomBesideItsIcon() {
        QFETCH(QRect, anchor);
        QFETCH(QRect, available);
        QFETCH(int, limit);
        QCOMPARE(popoverHeightLimit(anchor, available), limit);
        const QRect frame = popoverFrame(anchor, QSize(320, limit), available);
        QVERIFY(available.contains(frame));
        QVERIFY(!frame.intersects(anchor));
    }

    // The window is made by the first opening, not before: the tray icon needs none of it.
    void clickOpensSmallGrowsToTheModelAndFollowsIt() {
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        int willShows = 0;
        QList<double> schedules;
        menuBar->setReviewPrompt(std::make_unique<FakeReview>(&willShows, &schedules));
        QVERIFY(!menuBar->window());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        m_item->place = QRect(available.right() - 23, available.top(), 24, 24);
        m_item->click(m_item->place.center());
        QVERIFY(menuBar->isPopoverShown());
        QVERIFY(menuBar->window());
        PopoverWindow& window = *menuBar->window();
        QCOMPARE(window.height(), 120);
        QCOMPARE(window.width(), 320);
        QCOMPARE(window.y(), available.top() + 24);
        QVERIFY(m_drying->paused());
        QTRY_COMPARE(window.height(), 496);

        // Four pinned drinks need a second row of tiles, as far as the screen has room below the icon; the
        // window stays inside it.
        for (int i = 0; i < 4; ++i)
            m_fixture->addPreset(QStringLiteral("Drink %1").arg(i), 100 + i, true);
        const int room = available.bottom() + 1 - (available.top() + 24);
        QTRY_COMPARE(window.height(), std::min(496 + 88, room));
        QVERIFY(available.contains(window.geometry()));

        m_item->click(m_item->place.center());
        QVERIFY(!window.isVisible());
        QVERIFY(!menuBar->isPopoverShown());
        QVERIFY(!m_drying->paused());
        QCOMPARE(willShows, 1);
        QCOMPARE(schedules, QList<double>{0.6});

        // Opened again: the same window, made once.
        menuBar->showPopover();
        QVERIFY(window.isVisible());
        QCOMPARE(menuBar->window(), &window);
        QCOMPARE(m_windowsMade, 1);
    }

    // The window system may confirm a size late: the full height of the last opening, reported after this
    // opening asked for the small one. The popover still grows to the model's height, fixed at it.
    void growsThoughTheWindowReportsALateSize_data() {
        QTest::addColumn<int>("durationMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("animated") << 150;
    }
    void growsThoughTheWindowReportsALateSize() {
        QFETCH(int, durationMs);
        PopoverViewModel& model = m_fixture->makeModel();
        PopoverWindowHost host(
            [this, &model] {
                return std::make_unique<PopoverWindow>(
                    model, PopoverRootView::Environment{m_fixture->clock, *m_timers,
                                                        [] { return std::make_unique<Testing::FakeDeadline>(); }});
            },
            model, {});
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect anchor(available.right() - 23, available.top(), 24, 24);
        const int full = int(model.preferredHeight());
        QCOMPARE(full, 496);
        host.showAt(anchor, QSize(320, 120));
        host.animateContentHeight(full, std::chrono::milliseconds(0), QEasingCurve());
        PopoverWindow& window = *host.window();
        QTRY_COMPARE(window.height(), full);
        host.performClose();

        host.showAt(anchor, QSize(320, 120));
        QTRY_COMPARE(window.height(), 120);
        window.windowHandle()->setGeometry(popoverFrame(anchor, QSize(320, full), available));
        QTRY_COMPARE(window.height(), full);
        host.animateContentHeight(full, std::chrono::milliseconds(durationMs), QEasingCurve(QEasingCurve::OutCubic));
        QTRY_COMPARE(window.maximumSize(), QSize(320, full));
        QCOMPARE(window.minimumSize(), QSize(320, full));
    }

    // Hidden, the popover gives its back buffer up a moment after it closed; shown again, it draws in full.
    void aHiddenPopoverGivesItsBufferUp() {
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        menuBar->showPopover();
        PopoverWindow& window = *menuBar->window();
        QTRY_COMPARE(window.height(), 496);
        QTRY_COMPARE(window.backingStore()->size(), window.size());

        menuBar->performClose();
        QVERIFY(!window.isVisible());
        m_timers->advance(PopoverWindow::bufferKeptAfterHiding / 2);
        // Opened again meanwhile: kept.
        menuBar->showPopover();
        m_timers->advance(PopoverWindow::bufferKeptAfterHiding);
        QVERIFY(window.backingStore()->size().width() > 1);
        // The buffer follows the window's growth at its next paint.
        QTRY_COMPARE(window.height(), 496);
        QTRY_COMPARE(window.backingStore()->size(), window.size());

        menuBar->performClose();
        m_timers->advance(PopoverWindow::bufferKeptAfterHiding);
        QVERIFY(window.backingStore()->size().width() <= 1);

        menuBar->showPopover();
        QTRY_COMPARE(window.height(), 496);
        QTRY_COMPARE(window.backingStore()->size(), window.size());
    }

    // While idle after start the popover's fonts are readied, once, a token a turn, and no window is made for
    // it; an opening before or during it leaves the rest to the opening.
    void readiesThePopoversFontsOnceWhileIdle_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<bool>("readied");
        QTest::newRow("none") << QString() << true;
        QTest::newRow("before the delay") << QStringLiteral("delay") << false;
        QTest::newRow("before it was asked") << QStringLiteral("asked") << false;
    }

    void readiesThePopoversFontsOnceWhileIdle() {
        QFETCH(QString, opening);
        QFETCH(bool, readied);
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        PopoverFontWarmUp& warmUp = menuBar->fontWarmUp();
        QSignalSpy finished(&warmUp, &PopoverFontWarmUp::finished);
        const std::vector<Testing::FakeTimer*> before = m_timers->activeTimers();
        if (opening == QLatin1String("asked"))
            menuBar->showPopover();
        menuBar->prepareWhileIdle();
        m_timers->advance(LiveMenuBar::warmUpDelay / 2);
        QVERIFY(!warmUp.isFinished());
        if (opening == QLatin1String("delay"))
            menuBar->showPopover();
        m_timers->advance(LiveMenuBar::warmUpDelay);
        QCOMPARE(warmUp.isFinished(), readied);
        QCOMPARE(finished.count(), readied ? 1 : 0);
        QCOMPARE(m_windowsMade, opening.isEmpty() ? 0 : 1);
        if (!readied)
            return;
        QVERIFY(!menuBar->window());
        // Nothing of it wakes Nerlo afterwards, and a second ask does nothing.
        QCOMPARE(m_timers->activeTimers(), before);
        menuBar->prepareWhileIdle();
        QCOMPARE(m_timers->activeTimers(), before);
    }

    // Escape closes what is on top: an open card first, then the popover. The focus goes back to the
    // control the card was opened from, so the keys reach the page again.
    void escapeClosesTheCardThenThePopover() {
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        menuBar->showPopover();
        PopoverWindow& window = *menuBar->window();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* button = window.findChild<QAbstractButton*>(QStringLiteral("popover.customamount.button"));
        QVERIFY(button);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(window.rootView()->customAmountSheet());
        QVERIFY(window.rootView()->customAmountSheet()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!window.rootView()->customAmountSheet());
        QVERIFY(menuBar->isPopoverShown());
        QCOMPARE(QApplication::focusWidget(), button);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(!menuBar->isPopoverShown());
        // A click on the icon right after is a click of its own.
        m_item->click();
        QVERIFY(menuBar->isPopoverShown());
    }

    void withoutATrayTheAnchorIsTheScreensTopRight() {
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        m_item->button = false;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(menuBar->hasStatusButton());
        QCOMPARE(menuBar->statusButtonAnchor()->anchorFrame(), QRect(available.topRight(), QSize(1, 1)));
        menuBar->showPopover();
        QVERIFY(menuBar->window()->isVisible());
        QCOMPARE(menuBar->window()->geometry().topRight(), QPoint(available.right(), available.top() + 1));

        // A tray docks the icon while the popover is open: asked again, the popover moves below the icon.
        m_item->button = true;
        m_item->place = QRect(available.left() + 100, available.top(), 24, 24);
        menuBar->showPopover();
        QCOMPARE(menuBar->window()->geometry().topLeft(), QPoint(available.left(), available.top() + 24));
    }

    // A popover opened before any tray hangs from the screen's corner; the tray that comes later gets it.
    void aTrayThatAppearsTakesTheOpenPopover_data() {
        QTest::addColumn<bool>("placeKnownAtOnce");
        QTest::newRow("an icon whose place is known as it appears") << true;
        QTest::newRow("an icon docked after it appeared") << false;
    }

    void aTrayThatAppearsTakesTheOpenPopover() {
        QFETCH(bool, placeKnownAtOnce);
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        m_item->button = false;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        menuBar->showPopover();
        QCOMPARE(menuBar->window()->geometry().topRight(), QPoint(available.right(), available.top() + 1));

        const QRect icon(available.left() + 100, available.top(), 24, 24);
        const QPoint belowTheIcon(available.left(), available.top() + 24);
        if (placeKnownAtOnce)
            m_item->place = icon;
        m_item->appear(false);
        if (!placeKnownAtOnce) {
            m_timers->advance(LiveMenuBar::trayFollowInterval);
            m_item->place = icon;
            m_timers->advance(LiveMenuBar::trayFollowInterval);
        }
        QVERIFY(menuBar->window()->isVisible());
        QCOMPARE(menuBar->window()->geometry().topLeft(), belowTheIcon);
        QCOMPARE(menuBar->window()->width(), 320);

        // The following ends soon: a later move of the icon waits for the next opening.
        m_timers->advance(LiveMenuBar::trayFollowInterval * LiveMenuBar::trayFollowChecks);
        m_item->place = icon.translated(200, 0);
        m_timers->advance(std::chrono::seconds(10));
        QCOMPARE(menuBar->window()->geometry().topLeft(), belowTheIcon);
    }

    void autoFollowsTheDesktopsColourScheme_data() {
        QTest::addColumn<QString>("preference");
        QTest::addColumn<PopoverAppearance>("afterDesktopTurnsDark");
        QTest::newRow("auto") << QStringLiteral("auto") << PopoverAppearance::dark;
        QTest::newRow("light") << QStringLiteral("light") << PopoverAppearance::light;
    }

    void autoFollowsTheDesktopsColourScheme() {
        QFETCH(QString, preference);
        QFETCH(PopoverAppearance, afterDesktopTurnsDark);
        Testing::FakePortalProcess fake;
        QVERIFY(fake.start());
        QVERIFY(fake.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 2u));
        // The answer to the first read (light) reaches Nerlo only after the change to dark, as it may on a
        // busy bus: the change is the newer news.
        QCOMPARE(fake.control(QStringLiteral("HoldReads"), {true}).type(), QDBusMessage::ReplyMessage);
        m_fixture->settings.setThemePreference(preference);
        DesktopSettingsPortal portal;
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar(&portal);
        QCOMPARE(m_appearances.last(), PopoverAppearance::light);

        QVERIFY(fake.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 1u));
        QTRY_COMPARE(m_appearances.last(), afterDesktopTurnsDark);
        QCOMPARE(fake.control(QStringLiteral("HoldReads"), {false}).type(), QDBusMessage::ReplyMessage);
        // Answers come in the order they were sent: once a later read is answered, so is the first.
        bool answered = false;
        portal.read(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey,
                    [&answered](std::optional<QVariant>) { answered = true; });
        QTRY_VERIFY(answered);
        QCOMPARE(m_appearances.last(), afterDesktopTurnsDark);
        // Back to light with "auto"; nothing but the colour scheme moves it.
        QVERIFY(fake.set(DesktopSettingsPortal::appearanceNamespace, QStringLiteral("contrast"), 1u));
        QVERIFY(fake.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 2u));
        QTRY_COMPARE(m_appearances.last(), PopoverAppearance::light);
        if (preference == QLatin1String("light"))
            QVERIFY(!m_appearances.contains(PopoverAppearance::dark));
    }

    // The general page stores a new language, and so refreshes the status text, before the language is in
    // force: the text beside the icon and in the tooltip is written again once it is.
    void statusTextFollowsALanguageChange() {
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        HydrationLog log;
        log.amountMl = log.adjustedMl = 1500;
        log.timestamp = m_fixture->clock.now();
        m_hydration->applyTodayLogs({log});
        m_fixture->settings.setMenuBarTextMode(MenuBarTextMode::amount);
        QCOMPARE(m_item->toolTips.last(), QStringLiteral("Nerlo\n1.5 L"));

        m_fixture->settings.setAppLanguage(QStringLiteral("de"));
        LocalizationController::shared().setLanguage(QStringLiteral("de"));
        QCOMPARE(m_item->toolTips.last(), QStringLiteral("Nerlo\n1,5 L"));
        QCOMPARE(m_item->texts.last().first, QStringLiteral("1,5 L"));
        m_fixture->settings.setAppLanguage(QStringLiteral("system"));
        LocalizationController::shared().setLanguage(QStringLiteral("system"));
        QCOMPARE(m_item->toolTips.last(), QStringLiteral("Nerlo\n1.5 L"));
    }

    void hotKeysToggleThePopoverAndLogTheFirstPinnedDrink() {
        PopoverViewModel& model = m_fixture->makeModel();
        FakeMenuBar menuBar;
        GlobalHotkey hotkey;
        registerHotkeyActions(hotkey, &menuBar, &model);

        hotkey.dispatch(GlobalHotkey::togglePopover);
        QVERIFY(menuBar.shown);
        hotkey.dispatch(GlobalHotkey::togglePopover);
        QVERIFY(!menuBar.shown);
        QCOMPARE(menuBar.opens, 1);

        // Nothing pinned: nothing logged.
        hotkey.dispatch(GlobalHotkey::logFirstPinned);
        m_fixture->drain();
        QVERIFY(m_fixture->storedLogs().isEmpty());

        const DrinkPreset first = m_fixture->addPreset(QStringLiteral("Glass"), 250, true);
        m_fixture->addPreset(QStringLiteral("Bottle"), 500, true);
        QCOMPARE(model.pinnedPresets().size(), 2);
        hotkey.dispatch(GlobalHotkey::logFirstPinned);
        // Counted once everything the press started has run, so a second row would be there too.
        m_fixture->drain();
        QCOMPARE(m_fixture->storedLogs().size(), 1);
        const HydrationLog log = m_fixture->storedLogs().first();
        QCOMPARE(log.amountMl, 250.0);
        QCOMPARE(log.source, LogSource::quickAdd);
        QCOMPARE(log.presetSnapshotName, first.name);
    }
    // On a Wayland session the desktop's portal reports the presses: each runs its action in the running
    // menu bar, over the real popover window and store.
    void portalPressesToggleThePopoverAndLogTheFirstPinnedDrink() {
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        std::unique_ptr<LiveMenuBar> menuBar = makeMenuBar();
        PopoverViewModel& model = *m_fixture->model;
        const DrinkPreset first = m_fixture->addPreset(QStringLiteral("Glass"), 250, true);
        m_fixture->addPreset(QStringLiteral("Bottle"), 500, true);
        QTRY_COMPARE(model.pinnedPresets().size(), 2);
        // Fake timers: however long a loaded machine keeps the portal, it is never taken for a slow one.
        GlobalHotkey hotkey(GlobalHotkey::Session::wayland, QDBusConnection::sessionBus(), *m_timers);
        QSignalSpy bound(&hotkey, &GlobalHotkey::triggersChanged);
        registerHotkeyActions(hotkey, menuBar.get(), &model);
        QVERIFY(bound.wait(Testing::patience));

        const auto press = [&portal](const HotkeyCombination& combination) {
            portal.control(QStringLiteral("Activate"), {QString(), combination.shortcutId});
            portal.control(QStringLiteral("Deactivate"), {QString(), combination.shortcutId});
        };
        press(GlobalHotkey::toggleCombination());
        QTRY_VERIFY(menuBar->isPopoverShown());
        press(GlobalHotkey::toggleCombination());
        QTRY_VERIFY(!menuBar->isPopoverShown());

        press(GlobalHotkey::logCombination());
        QTRY_COMPARE(m_fixture->storedLogs().size(), 1);
        m_fixture->drain();
        QCOMPARE(m_fixture->storedLogs().size(), 1);
        const HydrationLog log = m_fixture->storedLogs().first();
        QCOMPARE(log.amountMl, 250.0);
        QCOMPARE(log.source, LogSource::quickAdd);
        QCOMPARE(log.presetSnapshotName, first.name);
    }
};

NERLO_TEST_GUI_MAIN(LiveMenuBarTest)
#include "tst_livemenubar.moc"
