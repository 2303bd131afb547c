// The widget's smallest texts, the weekday letters under the week's bars and the streak line at 9 and 10 px, read
// at 4.5:1 as they render. Run in French, the language the faint letters were first seen in.
#include "DrawnText.h"
#include "GuiTestMain.h"
#include "widget/ui/WidgetStyle.h"
#include "widget/ui/WidgetViews.h"

#include <QFontMetricsF>
#include <QTest>

using namespace Nerlo;
using namespace Nerlo::Testing;
using Scheme = WidgetStyle::ColorScheme;

namespace {

// How a reader meets a small text: by its strokes' core. Antialiasing leaves a thin stroke that does not cover
// a whole pixel lighter (on white) or darker (on black) than its colour, and the letters read no better than
// their strongest pixels, so the measure is the highest contrast of any pixel in the text's box against the
// ground it stands on: the colour's own ratio where a stroke covers a pixel, less where none does.
double strongestContrast(const QImage& image, const QRect& box, const QColor& ground) {
    double strongest = 1;
    const QRect inside = box & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), ground));
    return strongest;
}

} // namespace

Q_DECLARE_METATYPE(Nerlo::WidgetStyle::ColorScheme)

class TestWidgetSmallText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Today's letters are bold: a week ending on a Monday and one ending on a Sunday show every weekday in the
    // regular weight.
    void smallTextsReadAsRendered_data() {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<int>("day");
        for (const auto& [name, scheme] : {std::pair{"light", Scheme::light}, std::pair{"dark", Scheme::dark}}) {
            QTest::addRow("%s, to a Monday", name) << scheme << 14;
            QTest::addRow("%s, to a Sunday", name) << scheme << 13;
        }
    }
    void smallTextsReadAsRendered() {
        QFETCH(Scheme, scheme);
        QFETCH(int, day);
        const QTimeZone zone("Europe/Berlin");
        const QDateTime now(QDate(2026, 12, day), QTime(14, 0), zone);
        NerloWidgetView view;
        view.setColorScheme(scheme);
        view.setFamily(WidgetFamily::medium);
        // The sample has a full week and a streak.
        view.setEntry({now, NerloWidgetState::ready(WidgetReading(makePreviewSnapshot(now, zone), {}, now, zone))});
        view.resize(widgetSize(view.family()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), view.size()); // one device pixel to a pixel
        const QColor ground = WidgetStyle::color(WidgetStyle::Role::background, scheme);

        WeekPanel* week = view.weekPanel();
        QVERIFY(week && week->isVisible());
        const QPoint origin = week->mapTo(&view, QPoint(0, 0));
        QStringList faint;
        const auto measure = [&](const QString& what, const QRectF& inWeek) {
            const QRect box = inWeek.translated(origin).toAlignedRect();
            const double ratio = strongestContrast(image, box, ground);
            if (ratio < 4.5)
                faint.append(QStringLiteral("%1 reads %2:1").arg(what).arg(ratio, 0, 'f', 2));
        };
        // Each weekday's letters, under its bar.
        const QList<QRectF> bars = week->barRects();
        QCOMPARE(bars.size(), 7);
        for (qsizetype i = 0; i < bars.size(); ++i)
            measure(QStringLiteral("weekday %1").arg(i + 1),
                    QRectF(bars[i].left() - 2, bars[i].bottom() + 4, bars[i].width() + 4, 11));
        // The streak's words, after the fire, whose colours are not the text's.
        const QString fire = QString::fromUcs4(U"\U0001F525 ");
        const double wordsStart = QFontMetricsF(WidgetStyle::textFont(10)).horizontalAdvance(fire);
        measure(QStringLiteral("the streak"), QRectF(wordsStart, week->height() - 12, week->width() - wordsStart, 12));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
};

NERLO_TEST_GUI_MAIN(TestWidgetSmallText)
#include "tst_widgetsmalltext.moc"
