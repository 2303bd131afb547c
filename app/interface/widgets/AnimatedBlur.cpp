#include "AnimatedBlur.h"

#include "AnimatedValue.h"
#include "Motion.h"
#include "Theme.h"

#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace Nerlo {

namespace {

// The longest motion of content that may lie under a card: the progress bar's fill.
constexpr std::chrono::milliseconds contentMotion(600);

} // namespace

// The blur itself: drawn afresh each frame while it is live, or from one picture of its own drawing while
// still. The picture is as the live blur draws it, at the device's pixel ratio, so the change from one to the
// other shows nothing; a picture of another pixel ratio (the window went to another screen) is taken again.
class StillableBlurEffect final : public QGraphicsBlurEffect {
public:
    explicit StillableBlurEffect(std::function<void()> onPass) : m_onPass(std::move(onPass)) {}

    bool isStill() const { return m_still; }
    void setStill(bool still) {
        if (still == m_still)
            return;
        m_still = still;
        m_picture = QPixmap();
        update();
    }
    // The next drawing takes the picture again.
    void retake() {
        if (!m_still || m_picture.isNull())
            return;
        m_picture = QPixmap();
        update();
    }

protected:
    void draw(QPainter* painter) override {
        if (!m_still && blurRadius() < 1) {
            // Below one pixel the blur would hand Qt's own painter to the content, and a child drawn through
            // an effect of its own (the undo card coming in) then finds the device taken and draws nothing.
            // A picture of the content is drawn by painters of its own.
            QPoint offset;
            const QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
            painter->drawPixmap(offset, content);
            return;
        }
        if (!m_still) {
            m_onPass();
            QGraphicsBlurEffect::draw(painter);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio)
            takePicture(ratio);
        painter->drawPixmap(m_pictureOrigin, m_picture);
    }

private:
    // Runs inside draw(): the source is only there while Qt draws the effect.
    void takePicture(qreal ratio) {
        m_onPass();
        const QRect area = boundingRect().toAlignedRect();
        QPixmap picture(area.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.translate(-area.topLeft());
        QGraphicsBlurEffect::draw(&painter);
        painter.end();
        m_picture = picture;
        m_pictureOrigin = area.topLeft();
    }

    std::function<void()> m_onPass;
    bool m_still = false;
    QPixmap m_picture;
    QPoint m_pictureOrigin;
};

AnimatedBlur::AnimatedBlur(QWidget& content, qreal radius)
    : QObject(&content), m_content(content), m_radius(radius),
      m_share(new AnimatedValue(0, std::chrono::milliseconds(180), Motion::easeOut(), this)) {
    connect(m_share, &AnimatedValue::valueChanged, this, &AnimatedBlur::apply);
    connect(m_share, &AnimatedValue::finished, this, &AnimatedBlur::settle);
    m_contentMotion.setDuration(int(contentMotion.count()));
    connect(&m_contentMotion, &QAbstractAnimation::finished, this, &AnimatedBlur::retake);
    connect(&Theme::shared(), &Theme::themeChanged, this, &AnimatedBlur::retake);
    m_content.installEventFilter(this);
}

void AnimatedBlur::setBlurred(bool blurred, bool animated) {
    const qreal target = blurred ? 1 : 0;
    m_blurred = blurred;
    if (!animated) {
        m_share->setValue(target);
        settle();
        return;
    }
    // Resting there, or on the way.
    if (m_share->target() == target)
        return;
    if (m_effect)
        m_effect->setStill(false);
    m_share->animateTo(target);
}

qreal AnimatedBlur::radius() const {
    return m_effect && m_content.graphicsEffect() == m_effect ? m_effect->blurRadius() : 0;
}

bool AnimatedBlur::isStill() const {
    return m_effect && m_content.graphicsEffect() == m_effect && m_effect->isStill();
}

void AnimatedBlur::contentChanged() {
    if (!m_blurred)
        return;
    retake();
    m_contentMotion.stop();
    Motion::start(m_contentMotion);
}

void AnimatedBlur::apply(qreal share) {
    if (share <= 0) {
        if (m_effect && m_content.graphicsEffect() == m_effect)
            m_content.setGraphicsEffect(nullptr);
        return;
    }
    if (!m_effect || m_content.graphicsEffect() != m_effect) {
        QPointer<AnimatedBlur> self(this);
        m_effect = new StillableBlurEffect([self] {
            if (self)
                ++self->m_passes;
        });
        m_content.setGraphicsEffect(m_effect);
    }
    m_effect->setBlurRadius(m_radius * share);
}

void AnimatedBlur::settle() {
    if (m_blurred && m_share->value() >= 1 && m_effect)
        m_effect->setStill(true);
}

void AnimatedBlur::retake() {
    if (m_effect)
        m_effect->retake();
}

bool AnimatedBlur::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_content) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::LanguageChange:
        case QEvent::LocaleChange:
            retake();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Nerlo

#include "moc_AnimatedBlur.cpp"
