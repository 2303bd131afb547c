/*
 * Tests StatusItemContentView, which draws a disc, a track ring, a progress arc and an SVG glyph
 * into an image through renderImage at a given side and device pixel ratio. The helpers render at
 * 4× and sample points given in the 24 × 24 symbol space. over() builds the expected colours where
 * translucent layers meet. drawnStepByStep repaints the symbol layer by layer, and renderImage
 * must match it pixel for pixel. initTestCase writes a wide SVG into a temporary directory, which
 * several tests use as the glyph.
 */
#include "GuiTestMain.h"
#include "app/interface/widgets/StatusItemContentView.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace Nerlo;

namespace {

constexpr qreal scale = 4;

// Source-over compositing of top onto an opaque bottom, giving an opaque colour; for example,
// alpha 0.6 yields 0.6·top + 0.4·bottom per channel. The bottom's alpha is ignored.
QColor over(const QColor& top, const QColor& bottom) {
    const qreal a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// The colour at a point of the 24 × 24 symbol space, read from an image drawn at 4×.
QColor sample(const QImage& image, qreal x, qreal y) {
    // Coordinates are truncated, so (12, 12) reads pixel (48, 48).
    return image.pixelColor(int(x * scale), int(y * scale));
}

// A point on the ring's centre line, `degrees` counter-clockwise from 3 o'clock.
QColor sampleRing(const QImage& image, qreal degrees) {
    const qreal radians = degrees * M_PI / 180;
    // 10.25 is the radius of the ring's centre line. y is subtracted because image rows grow
    // downward, so 90 degrees gives (12, 1.75) at the top.
    return sample(image, 12 + 10.25 * std::cos(radians), 12 - 10.25 * std::sin(radians));
}

// A per-channel tolerance, 3 of 255 by default, absorbs antialiasing and rounding.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance &&
           std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

// On failure, both colours are printed as #AARRGGBB.
#define QCOMPARE_COLOR(actual, expected)                                                                               \
    QVERIFY2(                                                                                                          \
        near(actual, expected),                                                                                        \
        qPrintable(                                                                                                    \
            QStringLiteral("%1 instead of %2").arg((actual).name(QColor::HexArgb), (expected).name(QColor::HexArgb))))

QImage render(double ratio, bool drying = false, const QString& glyph = QString()) {
    StatusItemContentView view;
    view.fillRatio = ratio;
    view.dryingActive = drying;
    view.setGlyphPath(glyph);
    // The first test expects a 96 × 96 image, so at scale 4 the side is 24 logical pixels.
    return view.renderImage(StatusItemContentView::side, scale);
}

// The symbol drawn step by step, each glyph read afresh, as every picture was drawn when all five sizes were
// painted at each change: what the tray shows may not move by a pixel.
QImage drawnStepByStep(double fillRatio, bool drying, int logicalSide, qreal devicePixelRatio) {
    // ceil covers fractional sizes, for example 22 at 1.25 is 27.5, which becomes 28 pixels. The
    // max keeps at least one pixel.
    const int pixels = std::max(1, int(std::ceil(logicalSide * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // With the ratio set on the image, the painter works in logical units, so only the scale to
    // symbol space is added.
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto toSymbolSpace = [&] { painter.scale(logicalSide / 24.0, logicalSide / 24.0); };
    // Each layer is wrapped in save and restore, so the symbol-space scale is applied once per
    // layer rather than compounding.
    painter.save();
    toSymbolSpace();
    painter.setPen(Qt::NoPen);
    painter.setBrush(StatusItemContentView::discColor());
    painter.drawEllipse(QRectF(0, 0, 24, 24));
    painter.restore();

    painter.save();
    toSymbolSpace();
    // The pen is 2.5 wide, so the ring spans 9 to 11.5 units from the centre.
    const QRectF circle(12 - 10.25, 12 - 10.25, 20.5, 20.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(StatusItemContentView::trackColor(), 2.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    // Values above 1 are clamped, and infinity becomes 1. std::min(NaN, 1.0) returns NaN, and NaN
    // > 0 is false, so NaN, like zero or a negative value, draws no arc.
    const double r = std::min(fillRatio, 1.0);
    if (r > 0) {
        // The goal colour appears only at fillRatio ≥ 1, so 0.99 stays the progress colour.
        QColor colour = fillRatio >= 1 ? StatusItemContentView::goalColor() : StatusItemContentView::progressColor();
        if (drying)
            colour.setAlphaF(0.6f);
        QPainterPath arc;
        // The arc starts at 90 degrees (12 o'clock). A negative sweep runs clockwise, so 0.5
        // sweeps -180 degrees down the right side to 6 o'clock.
        arc.arcMoveTo(circle, 90);
        arc.arcTo(circle, 90, -360 * r);
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arc);
    }
    painter.restore();

    // The default glyph is always read afresh here, so the views compared against this must keep
    // the default glyph path.
    QSvgRenderer glyph(StatusItemContentView::defaultGlyphPath());
    const QSizeF asset = glyph.viewBoxF().size().isEmpty() ? QSizeF(glyph.defaultSize()) : glyph.viewBoxF().size();
    // The glyph is scaled to a height of 15 with its aspect ratio kept; the max guards a zero
    // height. A 40 × 20 view box gives a width of 30.
    const qreal width = asset.width() / std::max<qreal>(1, asset.height()) * 15;
    painter.save();
    toSymbolSpace();
    painter.setOpacity(drying ? 0.6 : 1.0);
    // x is rounded to a half unit: for width 30, 12 − 15 = −3. The glyph spans y from 4.5 to 19.5.
    glyph.render(&painter, QRectF(std::round((12 - width / 2) * 2) / 2, 4.5, width, 15));
    painter.restore();
    return image;
}

// Expected colours: the track is composited over the disc, since its colour may be translucent.
const QColor disc = StatusItemContentView::discColor();
const QColor track = over(StatusItemContentView::trackColor(), StatusItemContentView::discColor());

} // namespace

class StatusItemContentViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // A solid white glyph twice as wide as high.
        m_wideGlyph = m_dir.filePath(QStringLiteral("wide.svg"));
        QFile file(m_wideGlyph);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 20'>"
                   "<rect width='40' height='20' fill='#FFFFFF'/></svg>");
    }

    void drawsAtTheDevicePixelRatio() {
        const QImage image = render(0.5);
        QCOMPARE(image.size(), QSize(96, 96));
        QCOMPARE(image.devicePixelRatio(), scale);
        // Outside the disc the symbol is transparent.
        QCOMPARE(sample(image, 0.5, 0.5).alpha(), 0);
        // The centre shows the disc when no glyph path is set.
        QCOMPARE_COLOR(sample(image, 12, 12), disc);
    }

    void arcFollowsTheRatio_data() {
        QTest::addColumn<double>("ratio");
        // Angles counter-clockwise from 3 o'clock and the colour each should have.
        QTest::addColumn<QList<qreal>>("angles");
        QTest::addColumn<QList<QColor>>("colours");
        const QColor blue = StatusItemContentView::progressColor();
        const QColor green = StatusItemContentView::goalColor();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("empty") << 0.0 << QList<qreal>{60, 0, -90, 180} << QList<QColor>{track, track, track, track};
        // Negative and NaN ratios leave the whole ring at the track colour.
        QTest::newRow("negative") << -0.2 << QList<qreal>{60, 0, 180} << QList<QColor>{track, track, track};
        QTest::newRow("not a number") << nan << QList<qreal>{60, 0, 180} << QList<QColor>{track, track, track};
        // Clockwise from the top down to the bottom: the right half only.
        QTest::newRow("half") << 0.5 << QList<qreal>{60, 0, -60, 180, 120, -120}
                              << QList<QColor>{blue, blue, blue, track, track, track};
        // A quarter sweeps from 90 down to 0 degrees, so 45 is covered and -45 is not.
        QTest::newRow("quarter") << 0.25 << QList<qreal>{45, -45} << QList<QColor>{blue, track};
        QTest::newRow("goal") << 1.0 << QList<qreal>{60, 0, -90, 180} << QList<QColor>{green, green, green, green};
        QTest::newRow("past the goal") << 1.4 << QList<qreal>{0, 180} << QList<QColor>{green, green};
        // 0.99 covers almost the full circle, including both 0 and 180 degrees, yet stays blue.
        QTest::newRow("just below the goal") << 0.99 << QList<qreal>{0, 180} << QList<QColor>{blue, blue};
    }

    void arcFollowsTheRatio() {
        QFETCH(double, ratio);
        QFETCH(QList<qreal>, angles);
        QFETCH(QList<QColor>, colours);
        const QImage image = render(ratio);
        for (int i = 0; i < angles.size(); ++i) {
            // The angle is logged so that a failure points at the sample that missed.
            qInfo() << "at" << angles[i] << "degrees";
            QCOMPARE_COLOR(sampleRing(image, angles[i]), colours[i]);
        }
    }

    void outOfRangeRatiosDrawLikeTheirLimits_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("limit");
        QTest::newRow("1.4 as 1") << 1.4 << 1.0;
        QTest::newRow("-0.2 as 0") << -0.2 << 0.0;
        QTest::newRow("NaN as 0") << std::numeric_limits<double>::quiet_NaN() << 0.0;
        QTest::newRow("infinity as 1") << std::numeric_limits<double>::infinity() << 1.0;
    }

    void outOfRangeRatiosDrawLikeTheirLimits() {
        QFETCH(double, ratio);
        QFETCH(double, limit);
        // Whole images are compared, with the wide glyph included, so every pixel must agree with
        // the limit.
        QCOMPARE(render(ratio, false, m_wideGlyph), render(limit, false, m_wideGlyph));
    }

    void dryingDimsTheArcAndTheGlyphOnly() {
        const QImage plain = render(0.3, false, m_wideGlyph);
        const QImage drying = render(0.3, true, m_wideGlyph);
        QColor dimmed = StatusItemContentView::progressColor();
        dimmed.setAlphaF(0.6f);
        // 0.3 sweeps 108 degrees clockwise from 90 to -18, so 75 lies on the arc and 120 does not.
        // The dimmed arc is blended over the track that lies beneath it.
        QCOMPARE_COLOR(sampleRing(drying, 75), over(dimmed, track));
        QCOMPARE_COLOR(sampleRing(plain, 75), StatusItemContentView::progressColor());
        // The track and the disc stay.
        QCOMPARE_COLOR(sampleRing(drying, 120), track);
        // y = 4.2 lies between the ring, which spans 0.5 to 3 at the top, and the glyph's top at
        // 4.5, so only the disc shows there.
        QCOMPARE_COLOR(sample(drying, 12, 2.0 + 2.2), disc);
        QColor white(Qt::white);
        white.setAlphaF(0.6f);
        // The dimmed white glyph is blended over the disc; without drying, it is solid white.
        QCOMPARE_COLOR(sample(drying, 12, 12), over(white, disc));
        QCOMPARE_COLOR(sample(plain, 12, 12), QColor(Qt::white));
    }

    void wideGlyphKeepsItsAspectRatio() {
        const QImage image = render(0, false, m_wideGlyph);
        // 30 × 15, centred: x from −3 to 27, y from 4.5 to 19.5; it covers the ring at 3 and 9 o'clock.
        QCOMPARE_COLOR(sample(image, 0.1, 12), QColor(Qt::white));
        QCOMPARE_COLOR(sample(image, 23.9, 12), QColor(Qt::white));
        QCOMPARE_COLOR(sample(image, 12, 4.6), QColor(Qt::white));
        QCOMPARE_COLOR(sample(image, 12, 19.4), QColor(Qt::white));
        // These points lie just above 4.5 and just below 19.5, outside the glyph.
        QCOMPARE_COLOR(sample(image, 12, 4.2), disc);
        QCOMPARE_COLOR(sample(image, 12, 19.8), disc);
        // 90 degrees samples (12, 1.75), above the glyph, where the track shows.
        QCOMPARE_COLOR(sampleRing(image, 90), track);
    }

    void missingGlyphLeavesDiscAndRing() {
        // An absent file still leaves the disc and the progress arc drawn.
        const QImage image = render(0.5, false, m_dir.filePath(QStringLiteral("absent.svg")));
        QCOMPARE_COLOR(sample(image, 12, 12), disc);
        QCOMPARE_COLOR(sampleRing(image, 0), StatusItemContentView::progressColor());
        QCOMPARE_COLOR(sampleRing(image, 180), track);
    }

    void shippedGlyphIsDrawn() {
        StatusItemContentView view;
        QVERIFY(QFile::exists(view.glyphPath()));
        const QImage image = view.renderImage(StatusItemContentView::side, scale);
        // The shipped glyph must change the centre by more than 20 per channel from the disc.
        QVERIFY(!near(sample(image, 12, 12), disc, 20));
        QCOMPARE_COLOR(sample(image, 12, 2.0), track);
    }

    void everyPictureIsTheOneDrawnBefore_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("drying");
        // Out-of-range and NaN ratios are included, each with and without drying.
        for (const double ratio : {0.0, 0.3, 0.5, 0.99, 1.0, 1.4, -0.2, std::numeric_limits<double>::quiet_NaN()})
            for (const bool drying : {false, true})
                QTest::addRow("%g%s", ratio, drying ? " drying" : "") << ratio << drying;
    }

    void everyPictureIsTheOneDrawnBefore() {
        QFETCH(double, ratio);
        QFETCH(bool, drying);
        StatusItemContentView view;
        view.fillRatio = ratio;
        view.dryingActive = drying;
        // Twice each: the second draws with the glyph kept from the first.
        for (const qreal devicePixelRatio : {1.0, 2.0, 1.0, 1.25})
            for (const int side : {16, 22, 24, 32, 48}) {
                qInfo() << side << "at" << devicePixelRatio;
                // QImage comparison is exact, pixel by pixel.
                QCOMPARE(view.renderImage(side, devicePixelRatio),
                         drawnStepByStep(ratio, drying, side, devicePixelRatio));
            }
    }

    // The rule that spares a tray a new picture: looks it calls the same are the same at every size.
    void drawsSameAsOnlyForTheSamePicture_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("drying");
        QTest::addColumn<double>("otherRatio");
        QTest::addColumn<bool>("otherDrying");
        QTest::addColumn<bool>("same");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("equal") << 0.5 << false << 0.5 << false << true;
        // Ratios drawn alike count as the same: anything at or past 1, infinity, and any
        // non-positive or NaN value against 0. Two NaNs also count as the same, though NaN != NaN.
        QTest::newRow("past the goal") << 1.0 << true << 1.4 << true << true;
        QTest::newRow("infinity") << 1.0 << false << std::numeric_limits<double>::infinity() << false << true;
        QTest::newRow("negative") << 0.0 << false << -0.2 << false << true;
        QTest::newRow("not a number") << nan << false << 0.0 << false << true;
        QTest::newRow("two NaNs") << nan << true << nan << true << true;
        QTest::newRow("more progress") << 0.5 << false << 0.6 << false << false;
        QTest::newRow("just below the goal") << 0.99 << false << 1.0 << false << false;
        QTest::newRow("drying") << 0.5 << false << 0.5 << true << false;
        // Drying differs even on an empty ring, because the glyph is dimmed.
        QTest::newRow("drying on an empty ring") << 0.0 << false << 0.0 << true << false;
    }

    void drawsSameAsOnlyForTheSamePicture() {
        QFETCH(double, ratio);
        QFETCH(bool, drying);
        QFETCH(double, otherRatio);
        QFETCH(bool, otherDrying);
        QFETCH(bool, same);
        StatusItemContentView view;
        view.fillRatio = ratio;
        view.dryingActive = drying;
        StatusItemContentView other;
        other.fillRatio = otherRatio;
        other.dryingActive = otherDrying;
        QCOMPARE(view.drawsSameAs(other), same);
        // Checked both ways, so the relation must be symmetric.
        QCOMPARE(other.drawsSameAs(view), same);
        if (same)
            for (const int side : {16, 48})
                QCOMPARE(view.renderImage(side, 2), other.renderImage(side, 2));
        other.setGlyphPath(m_wideGlyph);
        // A different glyph path alone makes the views differ.
        QVERIFY(!view.drawsSameAs(other));
    }

    void smallerTraySizesAreDrawnNotScaled() {
        StatusItemContentView view;
        view.fillRatio = 0.5;
        const QImage small = view.renderImage(16, 2);
        QCOMPARE(small.size(), QSize(32, 32));
        // The ring at 3 o'clock, on the 16-pixel symbol.
        QCOMPARE_COLOR(small.pixelColor(int((8 + 10.25 * 16 / 24) * 2), 16), StatusItemContentView::progressColor());
    }

private:
    // The temporary directory lives as long as the test object, so the wide glyph stays on disk
    // for every test.
    QTemporaryDir m_dir;
    QString m_wideGlyph;
};

NERLO_TEST_GUI_MAIN(StatusItemContentViewTest)
#include "tst_statusitemcontentview.moc"
