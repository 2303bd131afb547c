#include "FakeStatusItem.h"
#include "FakeTime.h"
#include "GuiTestMain.h"
#include "TestClock.h"
#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/formatting/Formatting.h"
#include "app/records/store/SettingsStore.h"
#include "app/services/hydration/DryingAnimator.h"
#include "app/services/hydration/HydrationViewModel.h"
#include "app/shell/statusitem/MenuBarController.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/WindowGeometry.h"
#include "platform/tray/TrayPicture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Nerlo;
using Nerlo::Testing::FakeStatusItem;
using namespace std::chrono_literals;

namespace {

class FakePopover final : public MenuBarPopover {
public:
    bool shown = false;
    bool pinned = false;
    QRect anchor;
    QList<double> heights; // the content height at opening, then each animation's target
    QList<PopoverAppearance> appearances;
    std::chrono::milliseconds lastDuration{};
    QEasingCurve lastCurve;

    bool isShown() const override { return shown; }
    void showAt(const QRect& at, QSize size) override {
        Q_EMIT willShow();
        shown = true;
        anchor = at;
        heights = {double(size.height())};
    }
    void reanchor(const QRect& at) override { anchor = at; }
    void performClose() override {
        shown = false;
        Q_EMIT didClose(std::nullopt);
    }
    double contentHeight() const override { return heights.isEmpty() ? 0 : heights.last(); }
    void animateContentHeight(double height, std::chrono::milliseconds duration, const QEasingCurve& curve) override {
        heights.append(height);
        lastDuration = duration;
        lastCurve = curve;
    }
    void setPinned(bool on) override { pinned = on; }
    void setAppearance(PopoverAppearance appearance) override { appearances.append(appearance); }
    // A press after a close that a press made, sent by the desktop and not read until asked.
    bool unreadPress = false;
    void readPendingPresses() override {
        if (std::exchange(unreadPress, false))
            Q_EMIT pressedAfterClose();
    }
    // The focus went elsewhere, with a press there or without one (Escape, the keyboard).
    void loseFocus(std::optional<QPoint> pressedAt) {
        shown = false;
        Q_EMIT didClose(pressedAt);
    }
};

class FakeHeight final : public PopoverHeightSource {
public:
    double height = 300;
    double preferredHeight() const override { return height; }
    void set(double h) {
        height = h;
        Q_EMIT changed();
    }
};

class FakeReview final : public ReviewPromptScheduling {
public:
    int willShows = 0;
    QList<double> schedules;
    void popoverWillShow() override { ++willShows; }
    void schedule(double delay) override { schedules.append(delay); }
};

void useLanguage(const QString& code) {
    const auto defaults = JsonSettings::openUserDefaults();
    defaults->setValue(QStringLiteral("appLanguage"), code);
    defaults->sync();
    FormatterCache::shared().reloadLocale();
}

} // namespace

class MenuBarControllerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<HydrationViewModel> m_hydration;
    Testing::TestClock m_wallClock;
    Testing::FakeMonotonicClock m_monotonic;
    Testing::FakeTimerFactory m_timers{m_monotonic, &m_wallClock};
    std::unique_ptr<DryingAnimator> m_drying;
    FakeStatusItem m_item;
    FakePopover m_popover;
    FakeHeight m_height;
    FakeReview m_review;
    std::unique_ptr<MenuBarController> m_controller;

    void makeController(PopoverAppearance system = PopoverAppearance::light) {
        m_controller = std::make_unique<MenuBarController>(*m_hydration, m_height, *m_settings, *m_drying, m_item,
                                                           m_popover, m_timers.clock(), system);
        m_controller->setReviewPrompt(&m_review);
    }

private Q_SLOTS:
    void init() {
        m_defaults = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        m_defaults->clear();
        m_settings = std::make_unique<SettingsStore>(*m_defaults);
        m_hydration = std::make_unique<HydrationViewModel>();
        m_hydration->setCurrentGoalMl(2000);
        m_drying = std::make_unique<DryingAnimator>(*m_hydration, m_wallClock, m_timers);
        m_item.pictureSets = 0;
        m_item.picture = {};
        m_item.toolTips.clear();
        m_item.texts.clear();
        m_item.place = QRect();
        m_popover.shown = false;
        m_popover.heights.clear();
        m_popover.appearances.clear();
        m_review = {};
    }

    void cleanup() {
        useLanguage(QStringLiteral("en"));
        m_controller.reset();
        m_drying.reset();
    }

    void textBesideTheIconFollowsTheMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("off") << QStringLiteral("off") << QStringLiteral("en") << QString();
        QTest::newRow("amount") << QStringLiteral("amount") << QStringLiteral("en") << QStringLiteral("1.5 L");
        QTest::newRow("amount in German")
            << QStringLiteral("amount") << QStringLiteral("de") << QStringLiteral("1,5 L");
        QTest::newRow("percent") << QStringLiteral("percent") << QStringLiteral("en") << QStringLiteral("62%");
        QTest::newRow("percent in German")
            << QStringLiteral("percent") << QStringLiteral("de") << QStringLiteral("62\u00a0%");
        QTest::newRow("percent in Japanese")
            << QStringLiteral("percent") << QStringLiteral("ja") << QStringLiteral("62%");
        QTest::newRow("unknown reads as off") << QStringLiteral("banner") << QStringLiteral("en") << QString();
    }

    void textBesideTheIconFollowsTheMode() {
        QFETCH(QString, mode);
        QFETCH(QString, language);
        QFETCH(QString, text);
        useLanguage(language);
        m_hydration->setCurrentGoalMl(1500 / 0.62);
        m_hydration->applyTodayLogs({});
        makeController();
        // Off at first: no text, the tooltip names Nerlo alone.
        QCOMPARE(m_item.texts, (QList<std::pair<QString, QString>>{{QString(), QString()}}));
        QCOMPARE(m_item.toolTips, QStringList{QStringLiteral("Nerlo")});
        // 1500 ml today.
        HydrationLog log;
        log.amountMl = 1500;
        log.adjustedMl = 1500;
        log.timestamp = m_wallClock.now();
        m_hydration->applyTodayLogs({log});
        m_defaults->setValue(QStringLiteral("settings.menuBarTextMode"), mode);
        Q_EMIT m_settings->changed();
        QCOMPARE(m_item.texts.last().first, text);
        // The tooltip carries it too, for the trays that show no text beside their icons.
        QCOMPARE(m_item.toolTips.last(), text.isEmpty() ? QStringLiteral("Nerlo") : QStringLiteral("Nerlo\n") + text);
        // A change that leaves the text alone does not set it again.
        const qsizetype sets = m_item.texts.size();
        m_settings->setLaunchAtLogin(true);
        m_hydration->applyTodayLogs({log});
        QCOMPARE(m_item.texts.size(), sets);
        QCOMPARE(m_item.toolTips.size(), sets);
        // Back to off empties it.
        m_settings->setMenuBarTextMode(MenuBarTextMode::off);
        QCOMPARE(m_item.texts.last(), (std::pair<QString, QString>()));
        QCOMPARE(m_item.toolTips.last(), QStringLiteral("Nerlo"));
    }

    // The panel keeps room for the widest text, so no ordinary day's text may be wider.
    void widestTextCoversEveryOrdinaryDay_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void widestTextCoversEveryOrdinaryDay() {
        QFETCH(QString, language);
        useLanguage(language);
        const QFontMetrics metrics(QGuiApplication::font());
        QCOMPARE(MenuBarController::widestStatusText(MenuBarTextMode::off, UnitSystem::ml), QString());
        for (const UnitSystem unit : {UnitSystem::ml, UnitSystem::oz}) {
            const QString widest = MenuBarController::widestStatusText(MenuBarTextMode::amount, unit);
            for (int ml = 0; ml <= 9900; ml += 25)
                QVERIFY2(metrics.horizontalAdvance(formatCompactVolume(ml, unit)) <= metrics.horizontalAdvance(widest),
                         qPrintable(formatCompactVolume(ml, unit) + QStringLiteral(" is wider than ") + widest));
        }
        const QString widest = MenuBarController::widestStatusText(MenuBarTextMode::percent, UnitSystem::ml);
        for (int percent = 0; percent <= 999; ++percent)
            QVERIFY2(metrics.horizontalAdvance(formatPercent(percent / 100.0)) <= metrics.horizontalAdvance(widest),
                     qPrintable(formatPercent(percent / 100.0) + QStringLiteral(" is wider than ") + widest));
    }

    // The picture at a size, as the content view draws it for today's progress and the drying look.
    static QImage drawn(double fillRatio, bool drying, int side) {
        StatusItemContentView view;
        view.fillRatio = fillRatio;
        view.dryingActive = drying;
        return view.renderImage(side, QGuiApplication::primaryScreen()->devicePixelRatio());
    }

    void logToday(double ml) {
        HydrationLog log;
        log.amountMl = log.adjustedMl = ml;
        log.timestamp = m_wallClock.now();
        m_hydration->applyTodayLogs({log});
    }

    // No size is painted until a tray asks for it, and the item is handed a new picture only when what a
    // tray has painted would look different.
    void pictureIsPaintedWhenAskedAndHandedOverWhenItLooksDifferent() {
        makeController();
        QCOMPARE(m_item.pictureSets, 1);
        const TrayPicture first = m_item.picture;
        m_settings->setLaunchAtLogin(true);
        m_hydration->setCurrentGoalMl(1000); // no drink: still an empty ring
        logToday(500);                       // as the day's drinks load at start, before any tray looked
        QCOMPARE(m_item.pictureSets, 1);
        QCOMPARE(first.paintedSides(), QList<int>());
        // A tray asks now: it gets today's progress.
        QCOMPARE(first.image(22), drawn(0.5, false, 22));
        QCOMPARE(first.paintedSides(), QList<int>{22});

        m_hydration->setCurrentGoalMl(1000);
        logToday(1000);
        QCOMPARE(m_item.pictureSets, 2);
        QCOMPARE(m_item.picture.image(22), drawn(1, false, 22));
        // Past the goal the ring stays full and green: the same picture.
        logToday(1400);
        m_hydration->setCurrentGoalMl(1200);
        QCOMPARE(m_item.pictureSets, 2);
        QCOMPARE(m_item.picture.image(48), drawn(1, false, 48));
        // A change too small to show at the sizes painted keeps the picture; the sizes asked for later
        // show the new progress.
        logToday(500);
        QCOMPARE(m_item.pictureSets, 3);
        const TrayPicture shown = m_item.picture;
        (void)shown.image(16);
        logToday(500.0001);
        QCOMPARE(m_item.pictureSets, 3);
        QCOMPARE(shown.image(32), drawn(500.0001 / 1200, false, 32));
    }

    void clickTogglesAndClosingUnpausesAndSchedulesTheReview() {
        makeController();
        m_item.click();
        QVERIFY(m_popover.shown);
        QVERIFY(m_drying->paused());
        QCOMPARE(m_review.willShows, 1);
        m_item.click();
        QVERIFY(!m_popover.shown);
        QVERIFY(!m_drying->paused());
        QCOMPARE(m_review.schedules, QList<double>{0.6});
    }

    // A press on the icon may take the focus away, and so close the popover, before the tray tells of the
    // click, at the release: that click only closed it, however long the button was held, however far the
    // hand drifted, however late a loaded desktop told of it. A press that came after it made the click a
    // click of its own, as does a close without a press. An XEmbed tray tells the icon's place; a
    // StatusNotifierItem host only where the click was.
    void aClickAfterAPressClosedThePopoverIsItsUnlessAnotherPressCame_data() {
        QTest::addColumn<bool>("trayTellsThePlace");
        // What closed the popover: Escape, or a press on the icon, the next icon or another window.
        QTest::addColumn<QString>("close");
        // From the close to the press's release, and from the release to the host's click.
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<int>("lateMs");
        // Another press before the click: none, one read at once, one read only when the controller asks.
        QTest::addColumn<QString>("pressBetween");
        // Where the click was told, from the press.
        QTest::addColumn<QPoint>("drift");
        QTest::addColumn<bool>("opens");
        for (const bool place : {true, false}) {
            const char* tray = place ? "XEmbed" : "StatusNotifierItem";
            const auto row = [&](const char* name, const char* close, int held, int late, const char* between,
                                 QPoint drift, bool opens) {
                QTest::addRow("%s, %s", tray, name) << place << QString::fromLatin1(close) << held << late
                                                    << QString::fromLatin1(between) << drift << opens;
            };
            row("press on the icon", "icon", 60, 20, "none", QPoint(), false);
            row("press on the icon, the hand drifted 8 px", "icon", 120, 20, "none", QPoint(8, 3), false);
            row("press on the icon held 1 s", "icon", 1000, 20, "none", QPoint(), false);
            row("press on the icon held 1 s, drifting", "icon", 1000, 20, "none", QPoint(-5, 5), false);
            row("press on the icon, the click told 1 s late", "icon", 60, 1000, "none", QPoint(), false);
            row("press on the icon, no click but the keyboard's 3 s later", "icon", 60, 3000, "none", QPoint(), true);
            for (const int delay : {100, 200, 300}) {
                QTest::addRow("%s, press on the next icon, Nerlo's click %d ms later", tray, delay)
                    << place << QStringLiteral("next icon") << 50 << delay - 50 << QStringLiteral("read") << QPoint()
                    << true;
            }
            row("press on the next icon, Nerlo's press read after its click", "next icon", 50, 50, "unread", QPoint(),
                true);
            row("press in another window, then on the icon", "elsewhere", 50, 250, "read", QPoint(), true);
            row("Escape, 100 ms", "escape", 0, 100, "none", QPoint(), true);
            row("Escape, 350 ms", "escape", 0, 350, "none", QPoint(), true);
        }
    }

    void aClickAfterAPressClosedThePopoverIsItsUnlessAnotherPressCame() {
        QFETCH(bool, trayTellsThePlace);
        QFETCH(QString, close);
        QFETCH(int, heldMs);
        QFETCH(int, lateMs);
        QFETCH(QString, pressBetween);
        QFETCH(QPoint, drift);
        QFETCH(bool, opens);
        makeController();
        if (trayTellsThePlace)
            m_item.place = QRect(1200, 0, 24, 24);
        const QPoint icon(1212, 12);
        m_item.click(icon);
        QVERIFY(m_popover.shown);
        if (close == QLatin1String("escape")) {
            m_popover.loseFocus(std::nullopt);
        } else {
            const QPoint press = close == QLatin1String("icon")        ? icon
                                 : close == QLatin1String("next icon") ? QPoint(1188, 12)
                                                                       : QPoint(250, 560);
            m_popover.loseFocus(press);
            m_timers.advance(std::chrono::milliseconds(heldMs));
            Q_EMIT m_popover.closingPressReleased();
        }
        if (pressBetween == QLatin1String("read"))
            Q_EMIT m_popover.pressedAfterClose();
        m_popover.unreadPress = pressBetween == QLatin1String("unread");
        m_timers.advance(std::chrono::milliseconds(lateMs));
        m_item.click(icon + drift);
        QCOMPARE(m_popover.shown, opens);
        if (!opens) {
            // The next click, with a press of its own, opens.
            Q_EMIT m_popover.pressedAfterClose();
            m_item.click(icon);
            QVERIFY(m_popover.shown);
        }
    }

    // A double click is two clicks, each of its own press: on the open popover's icon the first closes it and
    // the second opens it again; on the closed icon the first opens it and the second closes it.
    void aDoubleClickIsTwoClicks_data() {
        QTest::addColumn<bool>("trayTellsThePlace");
        QTest::addColumn<bool>("openBefore");
        for (const bool place : {true, false}) {
            const char* tray = place ? "XEmbed" : "StatusNotifierItem";
            QTest::addRow("%s, open popover", tray) << place << true;
            QTest::addRow("%s, closed popover", tray) << place << false;
        }
    }

    void aDoubleClickIsTwoClicks() {
        QFETCH(bool, trayTellsThePlace);
        QFETCH(bool, openBefore);
        makeController();
        if (trayTellsThePlace)
            m_item.place = QRect(1200, 0, 24, 24);
        const QPoint icon(1212, 12);
        if (openBefore) {
            m_item.click(icon);
            QVERIFY(m_popover.shown);
        }
        // A press closes the popover when it is open; after such a close the next press is told of, and the
        // host tells of each click at its release.
        bool following = false;
        const auto click = [&] {
            const bool closes = m_popover.shown;
            if (closes)
                m_popover.loseFocus(icon);
            else if (std::exchange(following, false))
                Q_EMIT m_popover.pressedAfterClose();
            m_timers.advance(80ms);
            if (closes) {
                following = true;
                Q_EMIT m_popover.closingPressReleased();
            }
            m_timers.advance(20ms);
            m_item.click(icon);
        };
        click();
        QCOMPARE(m_popover.shown, !openBefore);
        click();
        QCOMPARE(m_popover.shown, openBefore);
    }

    // A StatusNotifierItem host tells of a click at 1269,14 in the X server's pixels, on a screen of 1280 × 800
    // of them; the press that closed the popover just before was read in Qt's, which a scaled desktop makes
    // fewer. The click whose own press closed the popover only closed it; after a press on the next icon, 24
    // of the server's pixels to the left, and one on Nerlo's, it opens the popover, anchored where the host
    // was clicked.
    void aHostsClickMatchesItsPressAndAnchorsThePopoverAtEveryScale_data() {
        QTest::addColumn<qreal>("scale");
        // Where the pointer was at the press that closed the popover, as Qt reads it.
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("opens");
        // The host's click, in Qt's pixels.
        QTest::addColumn<QPoint>("anchor");
        QTest::newRow("scale 1, press on the icon") << 1.0 << QPoint(1269, 14) << false << QPoint(1269, 14);
        QTest::newRow("scale 1, press on the icon, the hand moved")
            << 1.0 << QPoint(1261, 16) << false << QPoint(1269, 14);
        QTest::newRow("scale 1, press on the next icon") << 1.0 << QPoint(1245, 14) << true << QPoint(1269, 14);
        QTest::newRow("scale 1.5, press on the icon") << 1.5 << QPoint(846, 9) << false << QPoint(846, 9);
        QTest::newRow("scale 1.5, press on the icon, the hand moved 8 px")
            << 1.5 << QPoint(841, 9) << false << QPoint(846, 9);
        QTest::newRow("scale 1.5, press on the next icon") << 1.5 << QPoint(830, 9) << true << QPoint(846, 9);
        QTest::newRow("scale 2, press on the icon") << 2.0 << QPoint(635, 7) << false << QPoint(635, 7);
        QTest::newRow("scale 2, press on the next icon") << 2.0 << QPoint(623, 7) << true << QPoint(635, 7);
    }

    void aHostsClickMatchesItsPressAndAnchorsThePopoverAtEveryScale() {
        QFETCH(qreal, scale);
        QFETCH(QPoint, press);
        QFETCH(bool, opens);
        QFETCH(QPoint, anchor);
        makeController();
        const WindowGeometry::ScaledScreen screen{QRect(QPoint(0, 0), QSize(1280, 800) / scale), scale};
        const auto hostClick = [&] { m_item.click(WindowGeometry::fromDevicePixels(QPoint(1269, 14), {screen})); };
        hostClick();
        QVERIFY(m_popover.shown);
        m_popover.loseFocus(press);
        m_timers.advance(50ms);
        Q_EMIT m_popover.closingPressReleased();
        // The press on Nerlo's icon, after the one on the next icon.
        if (opens)
            Q_EMIT m_popover.pressedAfterClose();
        m_timers.advance(100ms);
        hostClick();
        QCOMPARE(m_popover.shown, opens);
        if (!opens) {
            Q_EMIT m_popover.pressedAfterClose();
            hostClick();
        }
        QVERIFY(m_popover.shown);
        QCOMPARE(m_popover.anchor, QRect(anchor, QSize(1, 1)));
    }

    // Closes that no press on the tray made: a click soon after them is a click of its own.
    void aClickSoonAfterACloseTheMenuBarAskedForOpensAgain_data() {
        QTest::addColumn<bool>("byClick");
        // The tray's icon took the click before the press reached the focus watch: the click itself closes.
        QTest::newRow("the click that closed it") << true;
        // The hot key, or the gear opening the settings window, which is closed at once with Escape.
        QTest::newRow("the hot key or the settings window") << false;
    }

    void aClickSoonAfterACloseTheMenuBarAskedForOpensAgain() {
        QFETCH(bool, byClick);
        makeController();
        m_item.click();
        if (byClick)
            m_item.click();
        else
            m_controller->performClose();
        QVERIFY(!m_popover.shown);
        m_timers.advance(100ms);
        m_item.click();
        QVERIFY2(m_popover.shown, "a click right after the popover closed did nothing");
    }

    void opensSmallAndGrowsToTheModelsHeight() {
        makeController();
        m_height.height = 400;
        m_item.click();
        QCOMPARE(m_popover.heights, (QList<double>{120, 400}));
        QCOMPARE(m_popover.lastDuration, 300ms);
        QCOMPARE(m_popover.lastCurve.valueForProgress(0.5), MenuBarController::resizeCurve().valueForProgress(0.5));
        QVERIFY(m_popover.lastCurve.valueForProgress(0.5) > 0.5); // eases out
        // A pinned fourth drink adds a row of 88.
        m_height.set(488);
        QCOMPARE(m_popover.heights.last(), 488.0);
        // Less than half a point off: left alone.
        m_height.set(488.4);
        QCOMPARE(m_popover.heights.size(), 3);
        // Closed: the height is not followed.
        m_item.click();
        m_height.set(200);
        QCOMPARE(m_popover.heights.size(), 3);
    }

    void anchorsAtTheIconElseTheClickElseTheLastAnchor() {
        makeController();
        m_item.place = QRect(1200, 0, 24, 24);
        m_item.click({1210, 12});
        QCOMPARE(m_popover.anchor, QRect(1200, 0, 24, 24));
        m_item.click();
        m_item.place = QRect();
        m_timers.advance(2s);
        m_item.click({900, 5});
        QCOMPARE(m_popover.anchor, QRect(900, 5, 1, 1));
    }

    void anItemThatMovesForgetsTheFormerOnesPlace() {
        makeController();
        // An XEmbed icon not docked yet, clicked where it stands.
        m_item.place = QRect(0, 0, 24, 24);
        m_item.click({12, 12});
        QCOMPARE(m_popover.anchor, QRect(0, 0, 24, 24));
        // Our own item takes over: it has no place of its own.
        m_item.place = QRect();
        Q_EMIT m_item.buttonAppeared();
        const QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topRight();
        QCOMPARE(m_controller->anchor(), QRect(corner, QSize(1, 1)));
    }

    void pinnedShowStaysUntilUnpinned() {
        makeController();
        m_controller->showPopoverPinned();
        QVERIFY(m_popover.shown);
        QVERIFY(m_popover.pinned);
        m_controller->showPopoverRelativeTo(QRect(10, 10, 5, 5));
        QCOMPARE(m_popover.anchor, QRect(10, 10, 5, 5));
        m_controller->unpinPopover();
        QVERIFY(!m_popover.pinned);
    }

    void themeFollowsTheSystemUnlessForced_data() {
        QTest::addColumn<QString>("preference");
        QTest::addColumn<PopoverAppearance>("afterSystemTurnsDark");
        QTest::newRow("auto") << QStringLiteral("auto") << PopoverAppearance::dark;
        QTest::newRow("stray value follows too") << QStringLiteral("sepia") << PopoverAppearance::dark;
        QTest::newRow("light") << QStringLiteral("light") << PopoverAppearance::light;
    }

    void themeFollowsTheSystemUnlessForced() {
        QFETCH(QString, preference);
        QFETCH(PopoverAppearance, afterSystemTurnsDark);
        m_defaults->setValue(QStringLiteral("settings.themePreference"), preference);
        makeController(PopoverAppearance::light);
        QCOMPARE(m_popover.appearances.last(), PopoverAppearance::light);
        m_controller->systemAppearanceChanged(PopoverAppearance::dark);
        QCOMPARE(m_popover.appearances.last(), afterSystemTurnsDark);
    }

    void themePreferenceChangeAppliesOnce() {
        m_settings->setThemePreference(QStringLiteral("dark"));
        makeController(PopoverAppearance::light);
        QCOMPARE(m_popover.appearances, QList<PopoverAppearance>{PopoverAppearance::dark});
        m_settings->setThemePreference(QStringLiteral("auto"));
        QCOMPARE(m_popover.appearances.last(), PopoverAppearance::light);
        const qsizetype applied = m_popover.appearances.size();
        m_settings->setLaunchAtLogin(true);
        QCOMPARE(m_popover.appearances.size(), applied);
    }
};

NERLO_TEST_GUI_MAIN(MenuBarControllerTest)
#include "tst_menubarcontroller.moc"
