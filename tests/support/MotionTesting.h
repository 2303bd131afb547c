#pragma once

#include "app/interface/widgets/ReduceMotionSetting.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <typeinfo>

// For the tests of Nerlo's motion: time for the animations moved by hand, the desktop's reduced-motion
// answer, and what a window looks like once everything has come to rest. Link NerloInterface.
namespace Nerlo::Testing {

// The time of every Qt animation in the test, moved by hand: while one exists nothing moves unless the test
// says so, so a test looks at any frame it likes and never waits for one.
class AnimationClock final : public QAnimationDriver {
public:
    AnimationClock() {
        install();
        // Qt stops a driver when no animation runs and, starting it again, mixes in the wall clock's time:
        // one endless animation keeps this clock the only time there is.
        m_keepRunning.setDuration(1000);
        m_keepRunning.setLoopCount(-1);
        m_keepRunning.start();
        settle();
    }
    ~AnimationClock() override {
        m_keepRunning.stop();
        uninstall();
    }

    // Lets `step` pass for every running animation, those started just now included. What finishing
    // animations leave to the event loop (a widget deleted later) is done before this returns.
    void advance(std::chrono::milliseconds step) {
        settle();
        m_elapsed += step.count();
        QAnimationDriver::advance();
        settle();
    }

    // Hands the event loop what is waiting for it: Qt registers a started animation in two queued steps,
    // and a widget that finished moving may be deleted later.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Far enough for any of Nerlo's animations to end.
    void finish() { advance(std::chrono::seconds(2)); }

    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
    QVariantAnimation m_keepRunning;
};

// The desktop asks for reduced motion, or not, until the end of the scope.
class MotionPreference {
public:
    explicit MotionPreference(bool reduced) { ReduceMotionSetting::shared().setReduceMotion(reduced); }
    ~MotionPreference() { ReduceMotionSetting::shared().setReduceMotion(false); }
};

// What is drawn, and which widgets show where with which effect: equal for two windows that a person
// could not tell apart.
struct Look {
    QImage image;
    QStringList widgets;

    // Empty when the two look alike, else the first difference.
    QString differenceFrom(const Look& other) const {
        for (qsizetype i = 0; i < std::max(widgets.size(), other.widgets.size()); ++i) {
            const QString mine = widgets.value(i, QStringLiteral("nothing"));
            const QString theirs = other.widgets.value(i, QStringLiteral("nothing"));
            if (mine != theirs)
                return QStringLiteral("%1\n    instead of %2").arg(mine, theirs);
        }
        if (image.size() != other.image.size())
            return QStringLiteral("drawn at another size");
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != other.image.pixel(x, y))
                    return QStringLiteral("drawn otherwise, first at %1,%2").arg(x).arg(y);
            }
        }
        return {};
    }
};

// Fails the test with the first difference when two looks differ.
#define NERLO_COMPARE_LOOKS(actual, expected)                                                                          \
    do {                                                                                                               \
        const QString difference = (actual).differenceFrom(expected);                                                  \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                                        \
    } while (false)

// With an AnimationClock, so that handling the waiting events moves nothing.
inline Look lookOf(QWidget& root) {
    AnimationClock::settle();
    // A caret that blinks would tell two runs apart by the time they took.
    QApplication::setCursorFlashTime(0);
    Look look{root.grab().toImage(), {}};
    for (QWidget* child : root.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&root))
            continue;
        const QRect place(child->mapTo(&root, QPoint()), child->size());
        const QGraphicsEffect* effect = child->graphicsEffect();
        look.widgets << QStringLiteral("%1 \"%2\" %3,%4 %5x%6 %7%8")
                            .arg(QLatin1String(child->metaObject()->className()), child->objectName())
                            .arg(place.x())
                            .arg(place.y())
                            .arg(place.width())
                            .arg(place.height())
                            .arg(effect ? QLatin1String(typeid(*effect).name()) : QLatin1String("no effect"))
                            .arg(child->hasFocus() ? QLatin1String(" focused") : QLatin1String());
    }
    return look;
}

// How many transitions are under way in `root`: pictures of widgets leaving, and widgets drawn through an
// effect of motion rather than a plain shadow or a blur.
inline int transitionsIn(const QWidget& root) {
    int count = 0;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        if (child->objectName() == QLatin1String("transition.picture") && child->isVisible())
            ++count;
        else if (const QGraphicsEffect* effect = child->graphicsEffect();
                 effect && typeid(*effect) != typeid(QGraphicsDropShadowEffect) &&
                 !dynamic_cast<const QGraphicsBlurEffect*>(effect))
            ++count;
    }
    return count;
}

} // namespace Nerlo::Testing
