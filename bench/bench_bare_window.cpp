// The baseline for the widget's memory: a bare frameless Qt window of the same size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    window.resize(170, 170);
    window.show();
    return app.exec();
}
