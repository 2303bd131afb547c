#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace Nerlo {

// The settings toggle: a 44 × 26 capsule, `Accent` when on and `Outline` when off, whose knob slides over
// in 150 ms (ease-out). A click anywhere on the capsule flips it; with keyboard focus, Space does. It draws
// no label (the row around it shows the title) and is, to assistive technology, a check box named after
// that row. `clicked(bool)` is the user's change; setChecked() from a model is shown, not a change.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit SettingsSwitch(QWidget* parent = nullptr);

    // Where the knob stands, 0 (off) to 1 (on); between them while it slides.
    qreal knobPosition() const { return m_knob; }
    QRectF trackRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void slideTo(qreal target);

    QVariantAnimation* m_animation;
    qreal m_knob = 0;
};

} // namespace Nerlo
