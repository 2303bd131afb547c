/*
 * Tests how the widget draws and behaves. It checks the WidgetStyle rules (capsule and bar
 * colours, bar heights, pace marker, weekday labels) and NerloWidgetView's layout per size and
 * state, pixel by pixel or through drawn texts. It also checks that WidgetWindow handles clicks,
 * keys, dragging, where it places itself on screen, its menu and its autostart entry. Window tests
 * get their runner, fake source and settings file from WindowHost.
 */
#include "DrawnText.h"
#include "GuiTestMain.h"
#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/widgets/Theme.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/widget/UrlCatcher.h"
#include "tests/widget/WidgetFixtures.h"
#include "tests/widget/WidgetWindowHost.h"
#include "widget/ui/WidgetSettings.h"
#include "widget/ui/WidgetStyle.h"
#include "widget/ui/WidgetViews.h"
#include "widget/ui/WidgetWindow.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>

using namespace Nerlo;
using namespace Nerlo::Testing;
using Scheme = WidgetStyle::ColorScheme;
using WidgetStyle::Role;
using namespace Qt::StringLiterals;

namespace {

// A ready entry at 12:00 by default, built from the snapshot with no parked drinks.
NerloWidgetEntry readyEntry(const WidgetSnapshot& snapshot, const QDateTime& at = berlin(14, 12)) {
    return {at, NerloWidgetState::ready(WidgetReading(snapshot, {}, at, QTimeZone("Europe/Berlin")))};
}

WidgetSnapshot snapshotWithPins(int pins) {
    WidgetSnapshot snapshot = daySnapshot();
    QList<WidgetPreset> presets;
    for (int i = 0; i < pins; ++i)
        presets.append(pinnedDrink(QStringLiteral("Drink %1").arg(i), 100.0 * (i + 1)));
    snapshot.pinnedPresets = presets;
    return snapshot;
}

// Renders over a transparent image, so pixels that nothing paints stay transparent; the
// pace-marker check relies on this.
QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Nerlo::WidgetStyle::ColorScheme)

class TestWidgetViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void capsuleColourByFill_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("goalHit");
        QTest::addColumn<QColor>("expected");
        const QColor ink = WidgetStyle::color(Role::ink, Scheme::light);
        const auto withAlpha = [ink](qreal alpha) {
            QColor c = ink;
            c.setAlphaF(alpha);
            return c;
        };
        // Alpha goes by fill: below 0.3 it is 0.3, from 0.3 up to 0.8 it is 0.65, and from 0.8 on
        // it is 1. A full capsule, or a hit goal at any fill, takes the success colour instead.
        QTest::newRow("0.29") << 0.29 << false << withAlpha(0.3);
        QTest::newRow("0.3") << 0.3 << false << withAlpha(0.65);
        QTest::newRow("0.79") << 0.79 << false << withAlpha(0.65);
        QTest::newRow("0.8") << 0.8 << false << withAlpha(1.0);
        QTest::newRow("full") << 1.0 << false << WidgetStyle::color(Role::success, Scheme::light);
        QTest::newRow("goal hit") << 0.5 << true << WidgetStyle::color(Role::success, Scheme::light);
    }
    void capsuleColourByFill() {
        QFETCH(double, ratio);
        QFETCH(bool, goalHit);
        QFETCH(QColor, expected);
        QCOMPARE(WidgetStyle::capsuleFillColor(ratio, goalHit, Scheme::light), expected);
    }

    void capsuleIsDrawnInItsColourAndTheMarkerAtThePace() {
        // 1000 of 2000 at 13:30 (pace 0.5): the fill in ink at 0.65 over half the track, the marker in the middle.
        NerloWidgetView view;
        view.resize(widgetSize(WidgetFamily::small));
        view.setEntry(readyEntry(daySnapshot(1000, 2000), berlin(14, 13, 30)));
        const QImage image = render(*view.todayPanel());
        // A row through the capsule, measured from the panel's bottom.
        const int capsuleY = view.todayPanel()->height() - 14 - 8 - 4;
        const QColor background = WidgetStyle::color(Role::background, Scheme::light);
        QColor expected = WidgetStyle::color(Role::ink, Scheme::light);
        const auto blend = [&](double alpha) {
            return QColor::fromRgbF(expected.redF() * alpha + background.redF() * (1 - alpha),
                                    expected.greenF() * alpha + background.greenF() * (1 - alpha),
                                    expected.blueF() * alpha + background.blueF() * (1 - alpha));
        };
        // The track lies under the fill, so the sample mixes the ink over the track colour; compare loosely.
        const QColor fill = image.pixelColor(view.todayPanel()->width() / 4, capsuleY);
        // The ink at 0.65 blended over the background, which is what the fill is expected to look
        // like.
        const QColor strongInk = blend(0.65);
        QVERIFY2(std::abs(fill.red() - strongInk.red()) < 30 && std::abs(fill.blue() - strongInk.blue()) < 30,
                 qPrintable(fill.name()));
        // Three quarters across lies past the half fill, so only the track colour shows there,
        // exactly.
        const QColor track = image.pixelColor(view.todayPanel()->width() * 3 / 4, capsuleY);
        QCOMPARE(track.rgb(), WidgetStyle::color(Role::track, Scheme::light).rgb());
        // The marker stands at the pace (0.5, the middle) and reaches 5 px above the capsule row,
        // where the panel would otherwise be transparent.
        const QColor marker = image.pixelColor(view.todayPanel()->width() / 2, capsuleY - 5);
        QVERIFY2(marker.rgb() != QColor(Qt::transparent).rgb(), "the pace marker reaches above the capsule");

        // The marker is shown only for a pace strictly between 0 and 1.
        QVERIFY(!WidgetStyle::showsPaceMarker(0.0));
        QVERIFY(!WidgetStyle::showsPaceMarker(1.0));
        QVERIFY(!WidgetStyle::showsPaceMarker(std::nullopt));
        QVERIFY(WidgetStyle::showsPaceMarker(0.01));
    }

    // On a dark desktop the dark widget keeps a 1 px edge; the light one needs none.
    void onlyTheDarkWidgetHasAnEdge_data() {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QColor>("edge");
        // For light, the expected edge pixel is the background itself, meaning no edge is drawn.
        QTest::newRow("dark") << Scheme::dark << WidgetStyle::color(Role::edge, Scheme::dark);
        QTest::newRow("light") << Scheme::light << WidgetStyle::color(Role::background, Scheme::light);
    }
    void onlyTheDarkWidgetHasAnEdge() {
        QFETCH(Scheme, scheme);
        QFETCH(QColor, edge);
        NerloWidgetView view;
        view.resize(widgetSize(WidgetFamily::small));
        view.setColorScheme(scheme);
        view.setEntry(readyEntry(daySnapshot(1000, 2000)));
        const QImage image = render(view);
        for (const QPoint& point : {QPoint(0, view.height() / 2), QPoint(view.width() / 2, view.height() - 1)})
            QCOMPARE(image.pixelColor(point).rgb(), edge.rgb());
        // One pixel in, the background already starts, so the edge is exactly 1 px wide.
        QCOMPARE(image.pixelColor(1, view.height() / 2).rgb(), WidgetStyle::color(Role::background, scheme).rgb());
    }

    void sampleWeeksBars() {
        const QList<WidgetDay> week = *makePreviewSnapshot(berlin(14, 12), QTimeZone("Europe/Berlin")).week;
        // Heights of the sample week. Day 3 has no ratio and gets the 2 px minimum.
        const double expected[] = {23.1, 30.8, 38.5, 2, 34.7, 42.4, 20.8};
        for (int i = 0; i < 7; ++i)
            QVERIFY2(std::abs(WidgetStyle::barHeight(week[i]) - expected[i]) < 0.05, qPrintable(QString::number(i)));
        const QColor success = WidgetStyle::color(Role::success, Scheme::dark);
        QCOMPARE(WidgetStyle::barColor(week[2], Scheme::dark), success);
        QCOMPARE(WidgetStyle::barColor(week[5], Scheme::dark), success);
        QCOMPARE(WidgetStyle::barColor(week[3], Scheme::dark), WidgetStyle::color(Role::divider, Scheme::dark));
        // Days 2 and 5 hit the goal, day 3 has no ratio and takes the divider colour, and others
        // take the ink at 0.65.
        QCOMPARE(WidgetStyle::barColor(week[0], Scheme::dark), WidgetStyle::color(Role::ink, Scheme::dark, 0.65));

        // A ratio of 2 stops at 52 px, and 0.01 is raised to 2 px.
        WidgetDay big{berlin(14, 12), 2.0, true, false};
        QCOMPARE(WidgetStyle::barHeight(big), 52.0);
        WidgetDay tiny{berlin(14, 12), 0.01, false, false};
        QCOMPARE(WidgetStyle::barHeight(tiny), 2.0);

        // The panel draws them as tall as the rule says, bottoms aligned.
        NerloWidgetView view;
        view.setFamily(WidgetFamily::medium);
        view.resize(widgetSize(WidgetFamily::medium));
        view.setEntry(NerloWidgetProvider::placeholder(berlin(14, 12)));
        const QList<QRectF> bars = view.weekPanel()->barRects();
        QCOMPARE(bars.size(), 7);
        QCOMPARE(bars[5].height(), WidgetStyle::barHeight(week[5]));
        QCOMPARE(bars[0].bottom(), bars[6].bottom());
    }

    // The widget's week writes each day as the statistics' week chart does in the same language.
    void weekdayLabelsAreTheChartsShortNames_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "es", "fr", "ja", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void weekdayLabelsAreTheChartsShortNames() {
        QFETCH(QString, language);
        // Takes the chart's formatter in the row's language and then restores the default locale.
        // The widget's label must equal the chart's for all seven weekdays.
        FormatterCache::shared().reloadLocale(language);
        const auto chart = FormatterCache::shared().shortWeekdayFormatter();
        FormatterCache::shared().reloadLocale();
        for (int offset = 0; offset < 7; ++offset) {
            const WidgetDay day{berlin(14, 12).addDays(offset), 0.5, false, false};
            const QString label = WidgetStyle::weekdayLabel(day, QLocale(language));
            QVERIFY(!label.isEmpty());
            QCOMPARE(label, chart->format(day.date.toLocalTime().date()));
        }
    }

    // The week's foot as the medium widget draws it, in the plural form of its language.
    void streakTakesTheLanguagesPluralForm_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("de 1") << "de" << 1 << "1 Tag in Folge";
        QTest::newRow("de 2") << "de" << 2 << "2 Tage in Folge";
        QTest::newRow("fr 1") << "fr" << 1 << u"Série de 1 jour"_s;
        QTest::newRow("fr 2") << "fr" << 2 << u"Série de 2 jours"_s;
        QTest::newRow("es 1") << "es" << 1 << u"Racha de 1 día"_s;
        QTest::newRow("es 2") << "es" << 2 << u"Racha de 2 días"_s;
        QTest::newRow("en 1") << "en" << 1 << "1-day streak";
    }
    void streakTakesTheLanguagesPluralForm() {
        QFETCH(QString, language);
        QFETCH(int, days);
        QFETCH(QString, text);
        // The override is cleared before the check, so a failing row does not leave later rows in
        // its language.
        LocalizedBundle::shared().setLanguageOverride(language);
        WidgetSnapshot snapshot = makePreviewSnapshot(berlin(14, 12), QTimeZone("Europe/Berlin"));
        snapshot.streakDays = days;
        NerloWidgetView view;
        view.setFamily(WidgetFamily::medium);
        view.resize(widgetSize(WidgetFamily::medium));
        view.setEntry(readyEntry(snapshot));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStringList shown;
        for (const DrawnText& drawn : drawWindow(&view).texts)
            if (drawn.widget == view.weekPanel())
                shown.append(drawn.text);
        LocalizedBundle::shared().setLanguageOverride(QString());
        // The medium widget writes the streak after a fire emoji and a space.
        const QString streak = QString::fromUcs4(U"\U0001F525 ") + text;
        QVERIFY2(shown.contains(streak), qPrintable(shown.join(QStringLiteral(" | "))));
    }

    // Without a week the today panel takes the view's width less 24. With even a one-day week the
    // week panel shows, and today shrinks below half.
    void mediumWithoutAWeekUsesTheWholeWidth() {
        NerloWidgetView view;
        view.setFamily(WidgetFamily::medium);
        view.resize(widgetSize(WidgetFamily::medium));
        view.setEntry(readyEntry(daySnapshot()));
        QVERIFY(!view.weekPanel()->isVisibleTo(&view));
        QCOMPARE(view.todayPanel()->width(), view.width() - 24);

        WidgetSnapshot withWeek = daySnapshot();
        withWeek.week = QList<WidgetDay>{{berlin(14, 12), 0.5, false, true}};
        view.setEntry(readyEntry(withWeek));
        QVERIFY(view.weekPanel()->isVisibleTo(&view));
        QVERIFY(view.todayPanel()->width() < view.width() / 2);
    }

    void chipsShowTheFirstPins_data() {
        QTest::addColumn<int>("pins");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("chips");
        // Medium shows at most three chips and small one. The first pins are used, in order.
        QTest::newRow("five in medium") << 5 << int(WidgetFamily::medium) << 3;
        QTest::newRow("five in small") << 5 << int(WidgetFamily::small) << 1;
        QTest::newRow("two in medium") << 2 << int(WidgetFamily::medium) << 2;
        QTest::newRow("none") << 0 << int(WidgetFamily::medium) << 0;
    }
    void chipsShowTheFirstPins() {
        QFETCH(int, pins);
        QFETCH(int, family);
        QFETCH(int, chips);
        NerloWidgetView view;
        view.setFamily(WidgetFamily(family));
        view.resize(widgetSize(WidgetFamily(family)));
        const WidgetSnapshot snapshot = snapshotWithPins(pins);
        view.setEntry(readyEntry(snapshot));
        QCOMPARE(view.chips().size(), chips);
        for (int i = 0; i < chips; ++i) {
            QuickAddChip* chip = view.chips()[i];
            // Each chip holds its pin, is named after it, lies inside the view and matches the
            // first chip's width.
            QCOMPARE(chip->preset(), snapshot.pinnedPresets->at(i));
            QCOMPARE(chip->accessibleName(), QStringLiteral("Log Drink %1").arg(i));
            QVERIFY(view.rect().contains(chip->geometry()));
            if (i > 0)
                QCOMPARE(chip->width(), view.chips()[0]->width());
        }
        QVERIFY(view.todayPanel()->accessibleName().startsWith(QStringLiteral("1,000 ml of 2,000 ml, 50 percent")));
    }

    void messageStatesAreAlikeInBothSizes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("waiting") << int(NerloWidgetState::Kind::waitingForApp)
                                 << "Open Nerlo once to show your progress here.";
        QTest::newRow("day ended") << int(NerloWidgetState::Kind::dayEnded)
                                   << "Your day has ended. Open Nerlo to start today.";
    }
    void messageStatesAreAlikeInBothSizes() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        // A message entry carries no reading. Both families are drawn at the small size, and their
        // images must match pixel for pixel.
        const NerloWidgetEntry entry{berlin(14, 12), {NerloWidgetState::Kind(kind), std::nullopt}};
        QImage images[2];
        for (const WidgetFamily family : {WidgetFamily::small, WidgetFamily::medium}) {
            NerloWidgetView view;
            view.setFamily(family);
            view.resize(widgetSize(WidgetFamily::small));
            view.setEntry(entry);
            QVERIFY(view.messageView()->isVisibleTo(&view));
            QVERIFY(!view.todayPanel()->isVisibleTo(&view));
            QVERIFY(view.chips().isEmpty());
            QCOMPARE(view.messageView()->accessibleName(), message);
            // Indexing by family assumes small and medium convert to 0 and 1.
            images[int(family)] = render(view);
        }
        QCOMPARE(images[0], images[1]);
    }

    void aChipTakesItsClickAndThePanelOpensTheApplication() {
        UrlCatcher catcher;
        WindowHost host;
        FakeWidgetSource& source = host.source;
        source.snapshot = snapshotWithPins(2);
        host.runner.reloadNow();
        host.settings.setFamily(WidgetFamily::medium);
        WidgetWindow window(host.runner, host.settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QuickAddChip* chip = window.view()->chips().at(1);
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(source.quickAdds,
                 QStringList{source.snapshot->pinnedPresets->at(1).id.toString(QUuid::WithoutBraces).toUpper()});
        QVERIFY(source.quickAdds.first().contains(QRegularExpression(QStringLiteral("^[0-9A-F-]{36}$"))));
        QVERIFY(catcher.opened.isEmpty());

        QTest::mouseClick(window.view(), Qt::LeftButton, {}, window.view()->todayPanel()->geometry().center());
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("nerlo://open"))});
    }

    // Return on the view opens the app. Tab then moves to the first chip, where Space logs a drink
    // without opening the app again.
    void theKeyboardReachesTheChipsAndTheWidget() {
        UrlCatcher catcher;
        WindowHost host;
        host.source.snapshot = snapshotWithPins(3);
        host.runner.reloadNow();
        host.settings.setFamily(WidgetFamily::medium);
        WidgetWindow window(host.runner, host.settings);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.view()->setFocus();
        QTest::keyClick(window.view(), Qt::Key_Return);
        QCOMPARE(catcher.opened.size(), 1);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.view()->chips().at(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(host.source.quickAdds.size(), 1);
        QCOMPARE(catcher.opened.size(), 1);
    }

    // A press at (20, 20) with a move to (60, 50) shifts the window by (40, 30). The new place is
    // saved to the settings file, and the drag opens no URL.
    void dragMovesTheWidgetAndItsPlaceIsKept() {
        UrlCatcher catcher;
        WindowHost host;
        const QString path = host.settingsPath;
        WidgetWindow window(host.runner, host.settings);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();

        NerloWidgetView* view = window.view();
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 50), view->mapToGlobal(QPointF(60, 50)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, 50));
        QCOMPARE(window.pos(), start + QPoint(40, 30));
        QVERIFY(catcher.opened.isEmpty());
        QCOMPARE(WidgetSettings(path).position(), std::optional<QPoint>(start + QPoint(40, 30)));
    }

    // A frameless window is dragged by what shows of it: a saved place that a monitor taken away leaves
    // half off the screens, or on none, must not keep the widget out of reach.
    void aSavedPlaceStaysWithinReach_data() {
        // A place that leaves only a corner showing is pulled back so the whole window sits in the
        // free area's bottom-right corner. A place on no screen falls back to the first-start
        // place: 24 px in from the right and top edges.
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QPoint>("expected");
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize size = widgetSize(WidgetFamily::small);
        QTest::newRow("on the screen") << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("only a corner shows") << free.bottomRight() - QPoint(20, 20)
                                             << free.bottomRight() + QPoint(1, 1) - QPoint(size.width(), size.height());
        QTest::newRow("on a monitor since unplugged")
            << free.topRight() + QPoint(500, 100) << QPoint(free.right() - size.width() - 24, free.top() + 24);
    }
    void aSavedPlaceStaysWithinReach() {
        QFETCH(QPoint, saved);
        QFETCH(QPoint, expected);
        WindowHost host;
        host.settings.setPosition(saved);
        WidgetWindow window(host.runner, host.settings);
        QCOMPARE(window.pos(), expected);
    }

    // Grown from the menu, the widget stays inside the screen's free area, as a start would place it.
    void growingKeepsTheWidgetOnTheScreen_data() {
        // Medium is item 1 of the menu. From the first place the widget keeps the same 24 px
        // margins. Flush at the right edge, it moves left by the extra width so it stays flush.
        // With room, it does not move.
        QTest::addColumn<std::optional<QPoint>>("saved");
        QTest::addColumn<QPoint>("grown");
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize medium = widgetSize(WidgetFamily::medium);
        const int smallWidth = widgetSize(WidgetFamily::small).width();
        QTest::newRow("at its first place")
            << std::optional<QPoint>() << QPoint(free.right() - medium.width() - 24, free.top() + 24);
        QTest::newRow("dragged to the right edge") << std::optional(QPoint(free.right() + 1 - smallWidth, 200))
                                                   << QPoint(free.right() + 1 - medium.width(), 200);
        QTest::newRow("with room to grow")
            << std::optional(QPoint(free.left() + 10, 200)) << QPoint(free.left() + 10, 200);
    }
    void growingKeepsTheWidgetOnTheScreen() {
        QFETCH(std::optional<QPoint>, saved);
        QFETCH(QPoint, grown);
        WindowHost host;
        if (saved)
            host.settings.setPosition(*saved);
        WidgetWindow window(host.runner, host.settings);
        // Item 1 is "Medium".
        window.contextMenu()->actions()[1]->trigger();
        QCOMPARE(window.size(), widgetSize(WidgetFamily::medium));
        QCOMPARE(window.pos(), grown);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(window.geometry()));
    }

    void menuSetsTheSizeAndRemovesTheWidget() {
        WindowHost host;
        const QString path = host.settingsPath;
        WidgetWindow window(host.runner, host.settings);
        QCOMPARE(window.size(), widgetSize(WidgetFamily::small));

        // Four items: item 1 picks Medium and is saved, and item 3 removes the widget.
        const QList<QAction*> actions = window.contextMenu()->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[1]->text(), QStringLiteral("Medium"));
        actions[1]->trigger();
        QCOMPARE(window.size(), widgetSize(WidgetFamily::medium));
        QCOMPARE(WidgetSettings(path).family(), WidgetFamily::medium);

        // A path with spaces, quotes, $ and % checks the Exec quoting. Quotes and $ take a
        // backslash, the string escaping doubles that backslash, and % is doubled.
        QVERIFY(WidgetAutostart::install(QStringLiteral("/opt/my \"apps\"/$HOME/100%/NerloWidget")));
        QFile entry(WidgetAutostart::path());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        // Named apart from Nerlo's own login entry ("Nerlo"), which the desktop lists beside it.
        QVERIFY2(text.contains(QStringLiteral("\nName=Nerlo Widget\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Exec=\"/opt/my \\\\\"apps\\\\\"/\\\\$HOME/100%%/NerloWidget\"\n")),
                 qPrintable(text));
        entry.close();

        QSignalSpy removed(&window, &WidgetWindow::removed);
        // Removing emits removed once and deletes the autostart entry.
        actions[3]->trigger();
        QCOMPARE(removed.size(), 1);
        QVERIFY(!QFile::exists(WidgetAutostart::path()));
    }

    // The menu is as wide as its texts, in the style and font NerloWidget draws it with, in every language.
    void menuShowsItsTextsWhole_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void menuShowsItsTextsWhole() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        // The theme is installed so the menu is measured in the style and font the app draws it
        // with.
        Theme::shared().install();
        WindowHost host;
        WidgetWindow window(host.runner, host.settings);
        QMenu* menu = window.contextMenu();
        menu->popup(QGuiApplication::primaryScreen()->availableGeometry().center());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QStringList shown;
        QStringList cut;
        for (const DrawnText& text : drawWindow(menu).texts) {
            shown.append(text.text);
            // A text counts as cut if it has an ellipsis, is clipped, or shows narrower than its
            // box.
            if (text.text.contains(QChar(0x2026)) || text.clipped || text.visible.width() < text.box.width())
                cut.append(text.text);
        }
        menu->close();
        LocalizedBundle::shared().setLanguageOverride(QString());
        // Every non-separator action must appear among the drawn texts in full.
        for (QAction* action : menu->actions())
            QVERIFY2(action->isSeparator() || shown.contains(action->text()),
                     qPrintable(QStringLiteral("\"%1\" is not drawn whole: %2")
                                    .arg(action->text(), shown.join(QStringLiteral(", ")))));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }
};

NERLO_TEST_GUI_MAIN(TestWidgetViews)
#include "tst_widgetviews.moc"
