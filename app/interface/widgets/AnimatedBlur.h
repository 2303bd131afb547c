#pragma once

#include <QObject>
#include <QPauseAnimation>
#include <QPointer>

class QWidget;

namespace Nerlo {

class AnimatedValue;
class StillableBlurEffect;

// The blur of a window's content while a card lies over it: it comes and goes over 0.18 s on the ease-out
// curve, at once while the desktop asks for reduced motion. The content carries the blur only while it is
// blurred at all.
//
// Blurring is the costly part of drawing such a window (about 2 ms a frame for the popover at scale 1, three
// times that at scale 2), and whatever moves under the card (a countdown, a caret in the card itself) asks
// for frames. So once the blur has settled, the content is blurred once into a still picture, drawn from
// then on in its place; the content's own widgets are not painted again while the picture stands. The
// picture is taken again when the content changes size, palette, language or device pixel ratio, when the
// theme changes, and when the owner says that what the content shows has changed (contentChanged()).
class AnimatedBlur final : public QObject {
    Q_OBJECT

public:
    AnimatedBlur(QWidget& content, qreal radius);

    bool isBlurred() const { return m_blurred; }
    // Blurs or clears over 0.18 s; without `animated` at once (content built again under a card that stays).
    void setBlurred(bool blurred, bool animated = true);
    // The radius drawn now.
    qreal radius() const;
    // The settled blur is drawn from a still picture.
    bool isStill() const;

    // What the content shows has changed (new data under the card): the still picture is taken again now,
    // and once more when the content's own motion (a number rolling, a bar filling, at most 0.6 s) is over.
    void contentChanged();

    // How often the content has been blurred: once a frame while the blur comes or goes, once per still
    // picture while it stands.
    int blurPasses() const { return m_passes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(qreal share);
    void settle();
    void retake();

    QWidget& m_content;
    qreal m_radius;
    bool m_blurred = false;
    int m_passes = 0;
    AnimatedValue* m_share;
    QPointer<StillableBlurEffect> m_effect;
    QPauseAnimation m_contentMotion;
};

} // namespace Nerlo
