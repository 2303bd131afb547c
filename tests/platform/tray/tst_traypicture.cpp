#include "GuiTestMain.h"
#include "platform/tray/TrayPicture.h"

#include <QPainter>
#include <QPixmap>
#include <QtTest>

using namespace Nerlo;

namespace {

// An antialiased ring on a transparent ground, so any scaling or misplacement shows in the pixels; `paints`
// counts the sizes painted.
TrayPicture ringPicture(qreal ratio, int* paints = nullptr, const QColor& colour = QColor(44, 123, 214)) {
    return TrayPicture(
        [paints, colour](int side, qreal ratio) {
            if (paints)
                ++*paints;
            QImage image(int(std::ceil(side * ratio)), int(std::ceil(side * ratio)),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            image.setDevicePixelRatio(ratio);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colour, side / 9.0));
            painter.drawEllipse(QRectF(side * 0.1, side * 0.15, side * 0.75, side * 0.7));
            return image;
        },
        ratio);
}

// The icon of every size at once, as a tray was given it before sizes were painted on demand.
QIcon everySide(const TrayPicture& picture) {
    QIcon icon;
    for (const QImage& image : picture.images())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QImage painted(const QIcon& icon, QSize extent, qreal deviceRatio, QIcon::Mode mode) {
    QImage image(extent * deviceRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(deviceRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(), extent), Qt::AlignCenter, mode);
    return image;
}

} // namespace

class TrayPictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paintsEachSideOnceWhenFirstAsked() {
        int paints = 0;
        const TrayPicture picture = ringPicture(1, &paints);
        const TrayPicture copy = picture;
        QCOMPARE(paints, 0);
        const QImage side22 = copy.image(22);
        QCOMPARE(side22.size(), QSize(22, 22));
        QCOMPARE(picture.image(22), side22);
        QCOMPARE(paints, 1);
        QCOMPARE(picture.paintedSides(), QList<int>{22});
        QList<QSize> sizes;
        for (const QImage& image : picture.images())
            sizes.append(image.size());
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}}));
        QCOMPARE(paints, 5);
        QVERIFY(TrayPicture().icon().isNull());
        QVERIFY(!picture.icon().isNull());
    }

    // Whatever a tray asks of the icon, it gets the pixels the icon of every side gives; a whole side at a
    // ratio of 1, as an XEmbed tray asks, is the one side painted.
    void iconAnswersAsAnIconOfEverySide_data() {
        QTest::addColumn<qreal>("pictureRatio");
        QTest::addColumn<QSize>("extent");
        QTest::addColumn<qreal>("deviceRatio");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<int>("paintsAlone");
        for (int extent : {16, 22, 24, 32, 48})
            QTest::addRow("%d", extent) << 1.0 << QSize(extent, extent) << 1.0 << QIcon::Normal << 1;
        // An XEmbed tray's icon window is often taller than wide: its width decides.
        QTest::newRow("22 x 24") << 1.0 << QSize(22, 24) << 1.0 << QIcon::Normal << 1;
        QTest::newRow("24 x 22") << 1.0 << QSize(24, 22) << 1.0 << QIcon::Normal << 1;
        // Larger than every side: the largest side, centred.
        QTest::newRow("64") << 1.0 << QSize(64, 64) << 1.0 << QIcon::Normal << 1;
        for (int extent : {12, 20, 26})
            QTest::addRow("%d between the sides", extent) << 1.0 << QSize(extent, extent) << 1.0 << QIcon::Normal << 5;
        QTest::newRow("23 x 26") << 1.0 << QSize(23, 26) << 1.0 << QIcon::Normal << 5;
        QTest::newRow("22 disabled") << 1.0 << QSize(22, 22) << 1.0 << QIcon::Disabled << 5;
        QTest::newRow("22 on a device at 2") << 1.0 << QSize(22, 22) << 2.0 << QIcon::Normal << 5;
        QTest::newRow("picture at 2, 22") << 2.0 << QSize(22, 22) << 2.0 << QIcon::Normal << 5;
        QTest::newRow("picture at 1.5, 20") << 1.5 << QSize(20, 20) << 1.5 << QIcon::Normal << 5;
    }

    void iconAnswersAsAnIconOfEverySide() {
        QFETCH(qreal, pictureRatio);
        QFETCH(QSize, extent);
        QFETCH(qreal, deviceRatio);
        QFETCH(QIcon::Mode, mode);
        QFETCH(int, paintsAlone);
        const QIcon before = everySide(ringPicture(pictureRatio));

        int paints = 0;
        const QIcon icon = ringPicture(pictureRatio, &paints).icon();
        QCOMPARE(painted(icon, extent, deviceRatio, mode), painted(before, extent, deviceRatio, mode));
        QCOMPARE(paints, paintsAlone);

        const QPixmap pixmap = icon.pixmap(extent, deviceRatio, mode);
        const QPixmap expected = before.pixmap(extent, deviceRatio, mode);
        QCOMPARE(pixmap.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(pixmap.toImage(), expected.toImage());
        QCOMPARE(icon.actualSize(extent, mode), before.actualSize(extent, mode));
        QCOMPARE(icon.availableSizes(), before.availableSizes());
    }

    void takesOverOnlyWhatLooksTheSame() {
        TrayPicture shown = ringPicture(1);
        // Nothing painted yet: any newer picture is taken over, and its look is what is painted later.
        QVERIFY(shown.takeOverIfSame(ringPicture(1, nullptr, Qt::red)));
        QCOMPARE(shown.image(22), ringPicture(1, nullptr, Qt::red).image(22));

        // The same pixels at the sides painted: taken over; the sides still to paint follow the newer one.
        const TrayPicture copy = shown;
        const TrayPicture newer(
            [](int side, qreal ratio) {
                return side == 48 ? ringPicture(ratio, nullptr, Qt::green).image(48)
                                  : ringPicture(ratio, nullptr, Qt::red).image(side);
            },
            1);
        QVERIFY(shown.takeOverIfSame(newer));
        QCOMPARE(copy.image(48), ringPicture(1, nullptr, Qt::green).image(48));
        QCOMPARE(shown.paintedSides(), (QList<int>{22, 48}));

        // Other pixels at a side painted, another ratio, or no picture: not taken over.
        QVERIFY(!shown.takeOverIfSame(ringPicture(1, nullptr, Qt::red)));
        QVERIFY(!shown.takeOverIfSame(ringPicture(1, nullptr, Qt::blue)));
        QVERIFY(!ringPicture(1).takeOverIfSame(ringPicture(2)));
        QVERIFY(!TrayPicture().takeOverIfSame(ringPicture(1)));
        QCOMPARE(copy.image(22), ringPicture(1, nullptr, Qt::red).image(22));
    }
};

NERLO_TEST_GUI_MAIN(TrayPictureTest)
#include "tst_traypicture.moc"
