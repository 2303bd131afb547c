#include "WidgetTransition.h"

#include "AnimatedValue.h"
#include "Motion.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>
#include <functional>

namespace Nerlo {

namespace {

const QString pictureName = QStringLiteral("transition.picture");
const char* pictureSourceProperty = "transitionSource";

struct Shadow {
    QColor color;
    qreal blurRadius = 0;
    QPointF offset;

    bool isNone() const { return blurRadius <= 0 && offset.isNull(); }
};

Shadow shadowOf(const QWidget& widget) {
    const auto* shadow = qobject_cast<const QGraphicsDropShadowEffect*>(widget.graphicsEffect());
    if (!shadow)
        return {};
    return {shadow->color(), shadow->blurRadius(), shadow->offset()};
}

QGraphicsDropShadowEffect* makeShadow(const Shadow& shadow, QGraphicsDropShadowEffect* effect) {
    effect->setColor(shadow.color);
    effect->setBlurRadius(shadow.blurRadius);
    effect->setOffset(shadow.offset);
    return effect;
}

// Draws its widget part of the way between hidden (progress 0) and in place (1): faded, scaled about its
// centre and moved. It is a drop shadow so that a widget's own shadow stays on while it moves; moving and
// fading go through the shadow's drawing, scaling only without one.
class MotionEffect final : public QGraphicsDropShadowEffect {
public:
    MotionEffect(const WidgetTransition& transition, const Shadow& shadow, QSizeF size)
        : m_transition(transition), m_shadow(shadow),
          m_shift(transition.hiddenShift.x() * size.width(), transition.hiddenShift.y() * size.height()) {
        makeShadow(shadow, this);
        if (shadow.isNone())
            setBlurRadius(0);
    }

    const Shadow& shadow() const { return m_shadow; }
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress) {
        m_progress = progress;
        updateBoundingRect();
        update();
    }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override {
        return QGraphicsDropShadowEffect::boundingRectFor(rect).translated(shift());
    }

    void draw(QPainter* painter) override {
        const qreal opacity = lerp(m_transition.hiddenOpacity);
        const qreal scale = m_shadow.isNone() ? lerp(m_transition.hiddenScale) : 1;
        if (opacity <= 0)
            return;
        if (opacity >= 1 && scale == 1 && shift().isNull()) {
            QGraphicsDropShadowEffect::draw(painter);
            return;
        }
        painter->save();
        painter->setOpacity(painter->opacity() * opacity);
        painter->translate(shift());
        if (!m_shadow.isNone()) {
            // The shadow's drawing places the widget's picture through the painter's translation.
            QGraphicsDropShadowEffect::draw(painter);
        } else {
            QPoint offset;
            const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
            const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
            painter->translate(centre);
            painter->scale(scale, scale);
            painter->translate(-centre);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(offset, picture);
        }
        painter->restore();
    }

private:
    qreal lerp(qreal hidden) const { return hidden + (1 - hidden) * m_progress; }
    QPointF shift() const { return m_shift * (1 - m_progress); }

    WidgetTransition m_transition;
    Shadow m_shadow;
    QPointF m_shift;
    qreal m_progress = 0;
};

MotionEffect* motionOf(const QWidget& widget) {
    return dynamic_cast<MotionEffect*>(widget.graphicsEffect());
}

// A still picture of a widget that has just left, standing where the widget stood.
class TransitionPicture final : public QWidget {
public:
    TransitionPicture(const QPixmap& picture, QWidget* host) : QWidget(host), m_picture(picture) {
        setObjectName(pictureName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

// Runs `effect` on `widget` from `from` to `to`; `done` runs at the end, unless the effect went first.
void run(QWidget& widget, MotionEffect* effect, qreal from, qreal to, const WidgetTransition& transition,
         std::function<void()> done) {
    effect->setProgress(from);
    widget.setGraphicsEffect(effect);
    if (from == to) {
        done();
        return;
    }
    auto* progress = new AnimatedValue(from, transition.duration, transition.curve, &widget);
    QObject::connect(effect, &QObject::destroyed, progress, &QObject::deleteLater);
    QObject::connect(progress, &AnimatedValue::valueChanged, effect, &MotionEffect::setProgress);

    QObject::connect(progress, &AnimatedValue::finished, effect, [progress, done = std::move(done)] {
        progress->deleteLater();
        done();
    });
    progress->animateTo(to);
}

} // namespace

WidgetTransition WidgetTransition::card() {
    return {0, 0.97, QPointF(), std::chrono::milliseconds(180), Motion::easeOut()};
}

WidgetTransition WidgetTransition::fade(std::chrono::milliseconds duration, const QEasingCurve& curve) {
    return {0, 1, QPointF(), duration, curve};
}

WidgetTransition WidgetTransition::moveFade(QPointF shift, std::chrono::milliseconds duration,
                                            const QEasingCurve& curve) {
    return {0, 1, shift, duration, curve};
}

void WidgetTransition::enter(QWidget& widget) const {
    if (Motion::isReduced())
        return;
    MotionEffect* running = motionOf(widget);
    const Shadow shadow = running ? running->shadow() : shadowOf(widget);
    const qreal from = running ? running->progress() : 0;
    auto* effect = new MotionEffect(*this, shadow, widget.size());
    QPointer<QWidget> target(&widget);
    run(widget, effect, from, 1, *this, [target, effect, shadow] {
        if (!target || target->graphicsEffect() != effect)
            return;
        // In place: the widget draws as it does without motion, with its own shadow again.
        target->setGraphicsEffect(shadow.isNone() ? nullptr : makeShadow(shadow, new QGraphicsDropShadowEffect));
    });
}

QWidget* WidgetTransition::leave(QWidget& widget, QWidget* host) const {
    if (!host)
        host = widget.parentWidget();
    if (Motion::isReduced() || !host || !widget.isVisible())
        return nullptr;
    // A widget still coming leaves from where it got to, and as a picture of itself without the motion.
    qreal from = 1;
    Shadow shadow = shadowOf(widget);
    if (MotionEffect* running = motionOf(widget)) {
        from = running->progress();
        shadow = running->shadow();
        widget.setGraphicsEffect(shadow.isNone() ? nullptr : makeShadow(shadow, new QGraphicsDropShadowEffect));
    }
    // One that had not begun to come has nothing to take away.
    if (from <= 0)
        return nullptr;
    // Its shadow is drawn around the picture, not into it.
    QGraphicsEffect* own = widget.graphicsEffect();
    if (own)
        own->setEnabled(false);
    const QPixmap image = widget.grab();
    if (own)
        own->setEnabled(true);
    // A picture taken over an older one of the same widget shows that one already.
    for (QWidget* older : host->findChildren<QWidget*>(pictureName, Qt::FindDirectChildrenOnly)) {
        if (older->property(pictureSourceProperty).value<QObject*>() == &widget)
            older->deleteLater();
    }
    auto* picture = new TransitionPicture(image, host);
    picture->setProperty(pictureSourceProperty, QVariant::fromValue<QObject*>(&widget));
    picture->setGeometry(QRect(host == &widget ? QPoint() : widget.mapTo(host, QPoint()), widget.size()));
    if (widget.parentWidget() == host)
        picture->stackUnder(&widget);
    else
        picture->raise();
    picture->show();
    auto* effect = new MotionEffect(*this, shadow, widget.size());
    run(*picture, effect, from, 0, *this, [picture] {
        picture->hide();
        picture->deleteLater();
    });
    return picture;
}

void WidgetTransition::swap(QStackedWidget& stack, QWidget* page) const {
    QWidget* old = stack.currentWidget();
    if (!page || stack.indexOf(page) < 0)
        return;
    if (old == page || !stack.isVisible()) {
        stack.setCurrentWidget(page);
        return;
    }
    if (old)
        leave(*old, &stack);
    stack.setCurrentWidget(page);
    enter(*page);
}

} // namespace Nerlo
