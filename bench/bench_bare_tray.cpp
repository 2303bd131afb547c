// The smallest tray program Qt makes: the yardstick of Nerlo's start-up. Reports its first event-loop turn
// on stderr and then idles until it is ended. With --window, a click on its icon makes and shows a plain
// window of the popover's size (and hides or shows it again after), the yardstick of the popover's opening.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::blue);
    QSystemTrayIcon tray{QIcon(pixmap)};
    std::unique_ptr<QWidget> window;
    if (QApplication::arguments().contains(QStringLiteral("--window"))) {
        QObject::connect(&tray, &QSystemTrayIcon::activated, [&window, &tray](QSystemTrayIcon::ActivationReason) {
            if (!window) {
                window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
                window->resize(320, 496);
                const QRect icon = tray.geometry();
                window->move(icon.right() - 320, icon.bottom() + 1);
            }
            window->setVisible(!window->isVisible());
        });
    }
    tray.show();
    QTimer::singleShot(0, [] {
        std::fputs("Event loop running\n", stderr);
        std::fflush(stderr);
    });
    return QApplication::exec();
}
