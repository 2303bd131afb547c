// The smallest tray program Qt makes: the yardstick of Nerlo's start-up. Reports its first event-loop turn
// on stderr and then idles until it is ended.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::blue);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();
    QTimer::singleShot(0, [] {
        std::fputs("Event loop running\n", stderr);
        std::fflush(stderr);
    });
    return QApplication::exec();
}
