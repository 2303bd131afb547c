// Another program's item in the tray, for the end-to-end runs: a StatusNotifierItem of one flat orange,
// named "Neighbour", which a panel shows beside Nerlo's. It prints "click <x> <y>" for each click the host
// tells of.
#include "platform/tray/StatusNotifierItem.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    Nerlo::StatusNotifierItem item(QStringLiteral("nerlo-test-neighbour"));
    item.setPicture(Nerlo::TrayPicture(
        [](int side, qreal) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(QColor(0xff, 0x80, 0x00));
            return image;
        },
        1.0));
    item.setToolTip(QStringLiteral("Neighbour"));
    QObject::connect(&item, &Nerlo::StatusItem::activated, [](QPoint at) {
        std::printf("click %d %d\n", at.x(), at.y());
        std::fflush(stdout);
    });
    return QGuiApplication::exec();
}
