#pragma once

#include <QAbstractButton>

namespace Nerlo {

// The round "minus" / "plus" button of the steppers. It takes no focus and is not an element of its own
// for assistive technology: the stepper offers increase and decrease instead.
class StepButton : public QAbstractButton {
    Q_OBJECT

public:
    StepButton(const QString& symbolName, QWidget* parent = nullptr);
    void setCompact(bool compact);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QString m_symbol;
    bool m_compact = false;
};

} // namespace Nerlo
