/*
 * Paints a progress capsule whose fill slides toward each new ratio. setFillRatio turns the ratio
 * into a drawn share through HeroProgressTexts::barFillShare and either animates m_shownShare
 * there from its current value or sets it at once. Each animation step writes m_shownShare and
 * repaints. paintEvent draws the track and then the fill from m_shownShare alone. The accessible
 * value reads the raw ratio, not the animated share.
 */
#include "ProgressBar10Seg.h"

#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/PopoverAccessibility.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/today/model/HeroProgressTexts.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace Nerlo {

using PopoverStyle::Color;

ProgressBar10Seg::ProgressBar10Seg(QWidget* parent) : QWidget(parent) {
    installPopoverAccessibility();
    setObjectName(QStringLiteral("popover.progress"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_fillAnimation.setDuration(600);
    m_fillAnimation.setEasingCurve(Motion::easeOut());
    connect(&m_fillAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shownShare = value.toDouble();
        update();
    });
    setAccessibleName(localizedString(QStringLiteral("progress.accessibility.label")));
}

void ProgressBar10Seg::setFillRatio(double fillRatio) {
    // Exact comparison: setting the same ratio again leaves a running slide alone instead of
    // restarting it.
    if (fillRatio == m_fillRatio)
        return;
    m_fillRatio = fillRatio;
    const double share = HeroProgressTexts::barFillShare(fillRatio);
    // Stopping first makes a new ratio during a slide start from wherever the fill is drawn now,
    // e.g. from 0.4 on the way from 0.2 to 0.8.
    m_fillAnimation.stop();
    if (isVisible() && share != m_shownShare) {
        m_fillAnimation.setStartValue(m_shownShare);
        m_fillAnimation.setEndValue(share);
        Motion::start(m_fillAnimation);
    } else {
        // A hidden bar, or one whose share doesn't change, takes the share at once, so it appears
        // already at its level.
        m_shownShare = share;
    }
    update();
}

void ProgressBar10Seg::setCompact(bool compact) {
    m_compact = compact;
    setSizePolicy(compact ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
}

QString ProgressBar10Seg::accessibleValue() const {
    return HeroProgressTexts::barPercentText(m_fillRatio);
}

QSize ProgressBar10Seg::sizeHint() const {
    return m_compact ? QSize(60, 8) : QSize(288, 14);
}

QSize ProgressBar10Seg::minimumSizeHint() const {
    return m_compact ? QSize(60, 8) : QSize(0, 14);
}

void ProgressBar10Seg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The quarter-pixel inset keeps the 0.5-wide outline inside the widget.
    const QRectF track = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    const qreal radius = track.height() / 2;
    painter.setPen(QPen(PopoverStyle::color(Color::outline), 0.5));
    painter.setBrush(PopoverStyle::color(Color::surfaceMuted));
    painter.drawRoundedRect(track, radius, radius);
    // The fill spans the whole widget width times the share, e.g. 288 px at 0.5 gives 144 px; an
    // empty share leaves just the track.
    const qreal filled = width() * m_shownShare;
    if (filled <= 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(PopoverStyle::color(Color::accent));
    // A fill narrower than its height is clipped from a full capsule rather than squashed.
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(0, 0, std::max<qreal>(filled, height()), height()), radius, radius);
    // E.g. a 5 px fill on a 14 px high bar draws a 14 px wide capsule and shows only its first 5
    // px.
    painter.setClipRect(QRectF(0, 0, filled, height()));
    painter.drawPath(capsule);
}

void ProgressBar10Seg::changeEvent(QEvent* event) {
    // The label is read again so it follows the current language.
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(localizedString(QStringLiteral("progress.accessibility.label")));
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_ProgressBar10Seg.cpp"
