#pragma once

#include <QMessageBox>

namespace Nerlo {

class StoreOpenFailure;

// The one window of a start whose store cannot be opened: that Nerlo cannot start, where the file is and
// what failed, and that the file is left as it is. The path and the reason can be selected with the mouse
// and copied. Closing the window ends that start.
class StoreOpenFailureWindow : public QMessageBox {
    Q_OBJECT

public:
    explicit StoreOpenFailureWindow(const StoreOpenFailure& failure, QWidget* parent = nullptr);
};

} // namespace Nerlo
