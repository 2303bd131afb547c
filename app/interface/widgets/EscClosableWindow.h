#pragma once

#include <QWidget>

namespace Nerlo {

// A top-level window whose unhandled Escape closes it the way its close button does, so closeEvent can
// refuse. (QDialog would reject without asking.)
class EscClosableWindow : public QWidget {
    Q_OBJECT

public:
    explicit EscClosableWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace Nerlo
