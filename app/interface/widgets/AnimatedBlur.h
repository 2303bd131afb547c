#pragma once

#include <QObject>
#include <QPointer>

class QGraphicsBlurEffect;
class QWidget;

namespace Nerlo {

class AnimatedValue;

// The blur of a window's content while a card lies over it: it comes and goes over 0.18 s on the ease-out
// curve, at once while the desktop asks for reduced motion. The content carries the blur only while it is
// blurred at all.
class AnimatedBlur final : public QObject {
    Q_OBJECT

public:
    AnimatedBlur(QWidget& content, qreal radius);

    bool isBlurred() const { return m_blurred; }
    void setBlurred(bool blurred);
    // The radius drawn now.
    qreal radius() const;

private:
    void apply(qreal share);

    QWidget& m_content;
    qreal m_radius;
    bool m_blurred = false;
    AnimatedValue* m_share;
    QPointer<QGraphicsBlurEffect> m_effect;
};

} // namespace Nerlo
