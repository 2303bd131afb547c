/*
 * Draws a 16 px indeterminate spinner: a looping animation from 0 to 360 repaints the widget,
 * which draws a rotated three-quarter arc; the loop runs only between show and hide.
 */
#include "SettingsSpinner.h"

#include "app/interface/widgets/Theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace Nerlo {

SettingsSpinner::SettingsSpinner(QWidget* parent) : QWidget(parent), m_turn(new QVariantAnimation(this)) {
    setFixedSize(16, 16);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    // A loop count of -1 repeats the turn until the animation is stopped.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void SettingsSpinner::showEvent(QShowEvent*) {
    m_turn->start();
}

void SettingsSpinner::hideEvent(QHideEvent*) {
    m_turn->stop();
}

void SettingsSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::color(ColorToken::TextSecondary), 2, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise; negating makes the arc
    // turn clockwise, e.g. 90° gives -1440.
    const int start = -int(m_turn->currentValue().toReal() * 16);
    // The 2 px inset keeps the 2 px pen inside the 16 px square, and 270° leaves a 90° gap.
    painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), start, 270 * 16);
}

} // namespace Nerlo

#include "moc_SettingsSpinner.cpp"
