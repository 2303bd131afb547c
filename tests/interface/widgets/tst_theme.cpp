/*
 * Tests the colour tokens, the live switch between light and dark, the application style's scroll
 * bars, the type tokens, and icon drawing with its cache. The colour checks compute a WCAG-style
 * contrast ratio from relative luminance. The portal test drives a fake desktop settings portal
 * process and watches a plain widget repaint with the new token colours. The tests that touch the
 * shared Theme end by setting the preference back to "light". The icon tests compare pixmap cache
 * keys and the cache's byte count, so their results depend on which drawings this process has
 * already made.
 */
#include "FakePortalProcess.h"
#include "GuiTestMain.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/NerloStyle.h"
#include "app/interface/widgets/Theme.h"
#include "platform/core/DesktopSettingsPortal.h"

#include <QFontInfo>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QWidget>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Nerlo;

namespace {

// Relative luminance: each channel in 0..1 is linearised (divided by 12.92 up to 0.03928,
// otherwise the 2.4 power curve), then the channels are weighted 0.2126, 0.7152 and 0.0722. White
// gives 1 and black gives 0.
double luminance(const QColor& colour) {
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The lighter luminance plus 0.05 over the darker one plus 0.05. The result runs from 1 for equal
// colours to 21 for black on white (1.05 / 0.05), and the order of the arguments does not matter.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Paints itself with two tokens and nothing cached.
class Swatch : public QWidget {
public:
    // At 40×20 the left half (x 0..19) shows Background and the right half (x 20..39) shows
    // Accent, which is why the tests sample (5,5) and (30,5).
    Swatch() { resize(40, 20); }

protected:
    // Theme::color without an appearance is read on every paint, so a repaint alone picks up
    // whatever appearance the theme holds at that moment. The portal test relies on this.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::color(ColorToken::Background));
        painter.fillRect(QRect(20, 0, 20, 20), Theme::color(ColorToken::Accent));
    }
};

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every token must be valid and must differ between light and dark, or the failure names the
    // token.
    void everyTokenHasBothAppearances() {
        QSet<QString> names;
        for (const ColorToken token : Theme::allColorTokens) {
            names.insert(Theme::tokenName(token));
            QVERIFY(Theme::color(token, Appearance::light).isValid());
            QVERIFY2(Theme::color(token, Appearance::light) != Theme::color(token, Appearance::dark),
                     qPrintable(Theme::tokenName(token)));
        }
        // The names must be exactly these fifteen, so adding or renaming a token means editing
        // this set. Two tokens sharing a name would shrink the set and fail the comparison.
        QCOMPARE(names, (QSet<QString>{"Background", "Surface", "SurfaceElevated", "SurfaceMuted", "Outline",
                                       "OutlineVariant", "TextPrimary", "TextSecondary", "TextTertiary", "TextInverse",
                                       "Accent", "AccentStrong", "Success", "Warning", "Danger"}));
        // Danger and Warning must stay distinguishable in each appearance.
        for (const Appearance appearance : {Appearance::light, Appearance::dark})
            QVERIFY(Theme::color(ColorToken::Danger, appearance) != Theme::color(ColorToken::Warning, appearance));
    }

    // Builds 16 rows: each of the three text tokens on each of the four surfaces (12 rows), plus
    // four extra pairs for inverse text and accent. Each row is named "X on Y".
    void readableContrast_data() {
        QTest::addColumn<ColorToken>("text");
        QTest::addColumn<ColorToken>("surface");
        QList<std::pair<ColorToken, ColorToken>> pairs;
        for (const ColorToken text : {ColorToken::TextPrimary, ColorToken::TextSecondary, ColorToken::TextTertiary})
            for (const ColorToken surface :
                 {ColorToken::Background, ColorToken::Surface, ColorToken::SurfaceElevated, ColorToken::SurfaceMuted})
                pairs.append({text, surface});
        pairs.append({ColorToken::TextInverse, ColorToken::Accent});
        pairs.append({ColorToken::TextInverse, ColorToken::Danger});
        pairs.append({ColorToken::Accent, ColorToken::Background});
        pairs.append({ColorToken::Accent, ColorToken::Surface});
        for (const auto& [text, surface] : pairs)
            QTest::addRow("%s on %s", qPrintable(Theme::tokenName(text)), qPrintable(Theme::tokenName(surface)))
                << text << surface;
    }

    // Each pair must reach 4.5:1 in both appearances. The failure message gives the ratio and the
    // appearance that missed.
    void readableContrast() {
        QFETCH(ColorToken, text);
        QFETCH(ColorToken, surface);
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const double ratio = contrast(Theme::color(text, appearance), Theme::color(surface, appearance));
            QVERIFY2(
                ratio >= 4.5,
                qPrintable(
                    QStringLiteral("%1:1 in %2").arg(ratio).arg(appearance == Appearance::dark ? "dark" : "light")));
        }
    }

    // The desktop flips to dark through the portal, and the same widget paints dark without being rebuilt.
    void portalFlipRepaintsTheSameWidget() {
        // The fake portal runs as its own process, which Theme talks to as the desktop settings
        // portal.
        Testing::FakePortalProcess portal;
        QVERIFY(portal.start());
        // The offscreen palette is light, so reaching dark at start shows the portal's Read was heard.
        QVERIFY(portal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 1u));
        Theme& theme = Theme::shared();
        // Installing applies the theme to the application, which the palette and style checks
        // further down confirm.
        theme.install();
        // QTRY is needed because the portal's initial read is answered asynchronously.
        QTRY_COMPARE(theme.appearance(), Appearance::dark);

        Swatch swatch;
        swatch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&swatch));
        // The point (5,5) lies in the Background half of the swatch.
        QCOMPARE(swatch.grab().toImage().pixelColor(5, 5), Theme::color(ColorToken::Background, Appearance::dark));

        // The spy is created after the first switch to dark, so it only sees the flips that
        // follow. Each wait returns once the signal arrives or patience runs out.
        QSignalSpy changed(&theme, &Theme::themeChanged);
        QVERIFY(portal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 2u));
        QVERIFY(changed.wait(Testing::patience));
        QCOMPARE(theme.appearance(), Appearance::light);
        // grab() repaints the same widget, so the pixel shows the new appearance without the
        // widget being recreated.
        QCOMPARE(swatch.grab().toImage().pixelColor(5, 5), Theme::color(ColorToken::Background, Appearance::light));

        QVERIFY(portal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 1u));
        QVERIFY(changed.wait(Testing::patience));
        QCOMPARE(theme.appearance(), Appearance::dark);
        QCOMPARE(swatch.grab().toImage().pixelColor(5, 5), Theme::color(ColorToken::Background, Appearance::dark));
        // The point (30,5) lies in the Accent half.
        QCOMPARE(swatch.grab().toImage().pixelColor(30, 5), Theme::color(ColorToken::Accent, Appearance::dark));
        // The application palette's Window colour follows the Background token.
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 Theme::color(ColorToken::Background, Appearance::dark));
        // The installed style is NerloStyle built on Fusion.
        auto* style = qobject_cast<NerloStyle*>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name(), QStringLiteral("fusion"));

        // A forced preference wins over the desktop, and "auto" follows it again.
        theme.setPreference(QStringLiteral("light"));
        // A forced preference takes effect at once, with no event loop turn needed.
        QCOMPARE(theme.appearance(), Appearance::light);
        QVERIFY(portal.set(DesktopSettingsPortal::appearanceNamespace, DesktopSettingsPortal::colorSchemeKey, 1u));
        QCoreApplication::processEvents(); // the change arrived before the portal answered Set
        QCOMPARE(theme.appearance(), Appearance::light);
        theme.setPreference(QStringLiteral("auto"));
        QCOMPARE(theme.appearance(), Appearance::dark);
        // Leaves the shared theme on light for the tests that follow.
        theme.setPreference(QStringLiteral("light"));
    }

    // Every scroll bar of the application: thin, the thumb and not the groove reads as the handle (3:1 at
    // least, in both appearances), and no arrow buttons, so a press at the end pages instead of stepping.
    void scrollBarsAreThinWithAThumbThatStandsOut() {
        // Installs the theme again so this test does not depend on the portal test having run
        // first.
        Theme& theme = Theme::shared();
        theme.install();
        for (const QString& preference : {QStringLiteral("light"), QStringLiteral("dark")}) {
            theme.setPreference(preference);
            QScrollBar bar(Qt::Vertical);
            bar.setRange(0, 300);
            bar.setPageStep(100);
            // The range 0..300 plus a page of 100 is 400 units over 200 pixels. At value 0 the
            // thumb covers roughly y 0..50, so y 25 falls in the thumb and y 150 in the groove.
            bar.resize(bar.sizeHint().width(), 200);
            QVERIFY(bar.width() <= 10);
            const QImage image = bar.grab().toImage();
            const int middle = bar.width() / 2;
            // A page of 100 in 400 gives a thumb of a quarter of the length, at the top.
            const QColor thumb = image.pixelColor(middle, 25);
            const QColor groove = image.pixelColor(middle, 150);
            QVERIFY2(contrast(thumb, groove) >= 3.0,
                     qPrintable(QStringLiteral("%1 on %2 in %3").arg(thumb.name(), groove.name(), preference)));
            // The last pixels of the bar still show the groove, so no arrow button sits at the
            // bottom end.
            QCOMPARE(image.pixelColor(middle, 197), groove);

            bar.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bar));
            // A press in the groove below the thumb pages by pageStep, moving the value from 0 to
            // 100. An arrow button there would step by the single step instead.
            QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(middle, 197));
            QCOMPARE(bar.value(), 100);
        }
        // Restores the shared preference to light.
        theme.setPreference(QStringLiteral("light"));
    }

    // With no portal answering, "auto" follows the platform's dark flag. The unknown preference
    // "sepia" behaves like auto, and "light" or "dark" override the flag.
    void withoutPortalThePaletteDecides_data() {
        QTest::addColumn<bool>("platformIsDark");
        QTest::addColumn<QString>("preference");
        QTest::addColumn<Appearance>("expected");
        QTest::newRow("dark palette") << true << "auto" << Appearance::dark;
        QTest::newRow("light palette") << false << "auto" << Appearance::light;
        QTest::newRow("unknown preference is auto") << true << "sepia" << Appearance::dark;
        QTest::newRow("forced light") << true << "light" << Appearance::light;
        QTest::newRow("forced dark") << false << "dark" << Appearance::dark;
    }

    void withoutPortalThePaletteDecides() {
        QFETCH(bool, platformIsDark);
        QFETCH(QString, preference);
        QFETCH(Appearance, expected);
        // A bus on which nobody answers for the portal.
        Theme theme(std::make_unique<DesktopSettingsPortal>(QDBusConnection(QStringLiteral("nowhere"))),
                    platformIsDark);
        // The theme is built with its own portal client, so this test leaves the shared instance
        // alone.
        theme.setPreference(preference);
        // The appearance is already decided from the flag before the portal read has failed.
        QCOMPARE(theme.appearance(), expected);
        QCoreApplication::processEvents(); // the failed read arrives and changes nothing
        QCOMPARE(theme.appearance(), expected);
    }

    // Each row pairs a type token with its expected pixel size and weight.
    void typeTokensAreExactPixelSizes_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QFont>("font");
        QTest::newRow("hero") << 64 << int(QFont::Bold) << NerloFont::hero.font();
        QTest::newRow("heroCompact") << 48 << int(QFont::Bold) << NerloFont::heroCompact.font();
        QTest::newRow("title") << 28 << int(QFont::DemiBold) << NerloFont::title.font();
        QTest::newRow("sectionTitle") << 20 << int(QFont::DemiBold) << NerloFont::sectionTitle.font();
        QTest::newRow("body") << 15 << int(QFont::Normal) << NerloFont::body.font();
        QTest::newRow("bodyStrong") << 15 << int(QFont::Medium) << NerloFont::bodyStrong.font();
        QTest::newRow("label") << 13 << int(QFont::Medium) << NerloFont::label.font();
        QTest::newRow("caption") << 12 << int(QFont::Normal) << NerloFont::caption.font();
        QTest::newRow("micro") << 11 << int(QFont::Medium) << NerloFont::micro.font();
    }

    void typeTokensAreExactPixelSizes() {
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(QFont, font);
        // QFontInfo reports the font that was actually matched, so the size and the DejaVu Sans
        // family only pass where that font is installed.
        QCOMPARE(QFontInfo(font).pixelSize(), size);
        QCOMPARE(int(font.weight()), weight);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    }

    // A logical size of 20 at ratio 2.0 gives 40×40 device pixels. The centre takes the requested
    // red and the corner stays transparent. An unknown name gives a null pixmap, and a name with
    // path segments does not count as existing.
    void iconsTintAtPaintTime() {
        const QPixmap plus = Icons::pixmap(QStringLiteral("plus"), 20, QColor(Qt::red), 2.0);
        QCOMPARE(plus.size(), QSize(40, 40));
        const QImage image = plus.toImage();
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
        QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
        QVERIFY(Icons::pixmap(QStringLiteral("no.such.symbol"), 20, Qt::red, 1).isNull());
        QVERIFY(!Icons::exists(QStringLiteral("../icons/plus")));
        QCOMPARE(Icons::artwork(QStringLiteral("BrandGlyph"), 20, 1.0).height(), 20);
    }

    // A repaint draws the kept pixmap (the same data, not a fresh rendering); another colour, size or
    // pixel ratio is a drawing of its own, and the kept drawings stay within their bound, the oldest
    // going first.
    void iconsAreDrawnOncePerForm() {
        // Equal cache keys show that the same pixmap data came back, not a fresh rendering.
        const qint64 red = Icons::pixmap(QStringLiteral("plus"), 20, QColor(Qt::red), 2.0).cacheKey();
        QCOMPARE(Icons::pixmap(QStringLiteral("plus"), 20, QColor(Qt::red), 2.0).cacheKey(), red);
        QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(2.0);
        QPainter painter(&canvas);
        // Painting at 20×20 on a ratio 2.0 canvas uses the same cached form, so the key after it
        // is unchanged.
        Icons::paint(painter, QStringLiteral("plus"), QRectF(0, 0, 20, 20), QColor(Qt::red));
        painter.end();
        QCOMPARE(Icons::pixmap(QStringLiteral("plus"), 20, QColor(Qt::red), 2.0).cacheKey(), red);
        // Colour, size and pixel ratio are each part of the cache key. Changing any one of them
        // gives a new drawing.
        QVERIFY(Icons::pixmap(QStringLiteral("plus"), 20, QColor(Qt::blue), 2.0).cacheKey() != red);
        QVERIFY(Icons::pixmap(QStringLiteral("plus"), 21, QColor(Qt::red), 2.0).cacheKey() != red);
        QVERIFY(Icons::pixmap(QStringLiteral("plus"), 20, QColor(Qt::red), 1.0).cacheKey() != red);
        const qint64 brand = Icons::artwork(QStringLiteral("BrandGlyph"), 20, 1.0).cacheKey();
        QCOMPARE(Icons::artwork(QStringLiteral("BrandGlyph"), 20, 1.0).cacheKey(), brand);

        // 256 × 256 pixels of four bytes: the bound holds 8 of these.
        for (int shade = 0; shade < 24; ++shade) {
            // Each drawing is 128 × 2.0 = 256 pixels square, at 4 bytes = 262144 bytes.
            // Twenty-four distinct shades overfill the bound, and the bound is checked after every
            // insertion.
            Icons::pixmap(QStringLiteral("plus"), 128, QColor(shade, 0, 0), 2.0);
            QVERIFY(Icons::cachedBytes() <= Icons::cacheLimitBytes);
        }
        // Eviction removes entries one at a time rather than clearing the whole cache, so more
        // than half of the bound stays in use.
        QVERIFY(Icons::cachedBytes() > Icons::cacheLimitBytes / 2);
        // The 20-pixel red plus was the oldest entry and has been evicted, so asking for it again
        // draws anew.
        QVERIFY(Icons::pixmap(QStringLiteral("plus"), 20, QColor(Qt::red), 2.0).cacheKey() != red);
    }

    // What the cache's bound counts is what a kept drawing holds: its pixels, not the painter that drew them.
    void keptIconsHoldTheirPixelsAlone() {
#if defined(__GLIBC__)
        // uordblks is the number of bytes glibc's heap currently has allocated.
        const auto heapBytes = [] { return qint64(::mallinfo2().uordblks); };
        // The first drawing sets up what every later one shares (the SVG reader, the painter's tables).
        Icons::pixmap(QStringLiteral("plus"), 16, QColor(1, 2, 3), 1.0);
        Icons::artwork(QStringLiteral("BrandGlyph"), 16, 1.0);
        // The baseline is taken after the warm-up above, so the shared setup is not counted.
        const qint64 before = heapBytes();
        const qint64 bytesBefore = Icons::cachedBytes();
        const int forms = 32;
        // Each round adds two new entries: a plus in a distinct colour and artwork at a distinct
        // height (17..48).
        for (int i = 0; i < forms; ++i) {
            Icons::pixmap(QStringLiteral("plus"), 16, QColor(i, 200, 0), 1.0);
            Icons::artwork(QStringLiteral("BrandGlyph"), 17 + i, 1.0);
        }
        const qint64 pixels = Icons::cachedBytes() - bytesBefore;
        const qint64 kept = heapBytes() - before;
        // Room for each entry's key, pixmap and cache node; a painter's engine is several kilobytes.
        QVERIFY2(kept < pixels + 2 * forms * 2048,
                 qPrintable(QStringLiteral("%1 bytes kept for %2 bytes of pixels").arg(kept).arg(pixels)));
#else
        // The heap figure is only read where glibc is the C library.
        QSKIP("counts the C library's heap");
#endif
    }
};

NERLO_TEST_GUI_MAIN(ThemeTest)
#include "tst_theme.moc"
