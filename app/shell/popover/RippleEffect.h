#pragma once

#include "app/today/model/UIPulseEvent.h"

#include <QList>
#include <QUuid>
#include <QWidget>

class QVariantAnimation;

namespace Nerlo {

// A ring that grows from 24 to 240 px across and fades out over 0.5 s, from a point anchorY below the top
// and centred across, each time a drink is logged (a rippleStart pulse). Laid over the whole popover and
// transparent to the mouse, so clicks reach the controls below. Draws nothing while the desktop asks for
// reduced motion.
class RippleEffect final : public QWidget {
    Q_OBJECT

public:
    explicit RippleEffect(qreal anchorY, QWidget* parent = nullptr);

    qsizetype activeRippleCount() const { return m_ripples.size(); }

    void spawnRipple();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Ripple {
        QUuid id;
        qreal scale = 0.1;
        qreal opacity = 0.6;
    };

    void pulse(UIPulseEvent event);

    qreal m_anchorY;
    QList<Ripple> m_ripples;
};

} // namespace Nerlo
