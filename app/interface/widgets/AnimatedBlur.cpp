#include "AnimatedBlur.h"

#include "AnimatedValue.h"
#include "Motion.h"

#include <QGraphicsBlurEffect>
#include <QWidget>

namespace Nerlo {

AnimatedBlur::AnimatedBlur(QWidget& content, qreal radius)
    : QObject(&content), m_content(content), m_radius(radius),
      m_share(new AnimatedValue(0, std::chrono::milliseconds(180), Motion::easeOut(), this)) {
    connect(m_share, &AnimatedValue::valueChanged, this, &AnimatedBlur::apply);
}

void AnimatedBlur::setBlurred(bool blurred) {
    m_blurred = blurred;
    m_share->animateTo(blurred ? 1 : 0);
}

qreal AnimatedBlur::radius() const {
    return m_effect && m_content.graphicsEffect() == m_effect ? m_effect->blurRadius() : 0;
}

void AnimatedBlur::apply(qreal share) {
    if (share <= 0) {
        if (m_effect && m_content.graphicsEffect() == m_effect)
            m_content.setGraphicsEffect(nullptr);
        return;
    }
    if (!m_effect || m_content.graphicsEffect() != m_effect) {
        m_effect = new QGraphicsBlurEffect;
        m_content.setGraphicsEffect(m_effect);
    }
    m_effect->setBlurRadius(m_radius * share);
}

} // namespace Nerlo
