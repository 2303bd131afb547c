#include "EscClosableWindow.h"

#include <QKeyEvent>

namespace Nerlo {

EscClosableWindow::EscClosableWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void EscClosableWindow::keyPressEvent(QKeyEvent* event) {
    // Reached only when nothing inside took the key (an open menu, a field, a card's Cancel).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Nerlo

#include "moc_EscClosableWindow.cpp"
