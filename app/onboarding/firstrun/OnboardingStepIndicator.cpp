/*
 * Draws the onboarding progress as a row of capsules in which the current step's capsule is long
 * and in Accent. setCurrentStep records the step and animates m_position towards it, and
 * paintEvent reads that fractional position on each frame, so the long capsule slides instead of
 * jumping. An accessibility factory, installed once per process, presents the widget to assistive
 * technology as a single element whose value is valueText().
 */
#include "OnboardingStepIndicator.h"

#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/Theme.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace Nerlo {

namespace {

// Each capsule's corner radius is half its height, so a short capsule 6 wide is drawn as a dot.
constexpr int capsuleHeight = 6;
constexpr int shortWidth = 6;
constexpr int longWidth = 18;
constexpr int spacing = 8;

// One element without children whose value is the step.
class StepIndicatorAccessible final : public QAccessibleWidget {
public:
    explicit StepIndicatorAccessible(OnboardingStepIndicator* indicator)
        : QAccessibleWidget(indicator, QAccessible::Indicator) {}
    // Only the value is replaced; the name and other texts come from the widget, with the
    // localized accessible name set in retranslate().
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return static_cast<OnboardingStepIndicator*>(widget())->valueText();
        return QAccessibleWidget::text(t);
    }
    // No children, so a screen reader stops at this one element and does not look for the painted
    // capsules.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* indicatorAccessibleFactory(const QString& className, QObject* object) {
    // Matched by the name that includes the namespace. Any other class or object gets nullptr,
    // which leaves it to the other factories.
    if (className == QLatin1String("Nerlo::OnboardingStepIndicator") && object && object->isWidgetType())
        return new StepIndicatorAccessible(static_cast<OnboardingStepIndicator*>(object));
    return nullptr;
}

} // namespace

OnboardingStepIndicator::OnboardingStepIndicator(QWidget* parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this)) {
    // The function-local static runs the lambda once per process, so a second indicator does not
    // install the factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(indicatorAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("onboarding.step_indicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(180);
    m_animation->setEasingCurve(Motion::easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
    retranslate();
}

void OnboardingStepIndicator::setCurrentStep(int step) {
    // Out-of-range steps are clamped, so 6 shows as 5. A repeated step returns early and causes
    // neither an animation nor an accessibility event.
    step = std::clamp(step, 1, stepCount);
    if (step == m_currentStep)
        return;
    m_currentStep = step;
    m_animation->stop();
    // The animation starts from the current position, not the old step, so an interrupted slide
    // continues from where it stopped, for example going from 2.4 to 4.
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(qreal(step));
    Motion::start(*m_animation);
    QAccessibleValueChangeEvent change(this, valueText());
    QAccessible::updateAccessibility(&change);
}

QString OnboardingStepIndicator::valueText() const {
    return QStringLiteral("%1 / %2").arg(m_currentStep).arg(stepCount);
}

QSize OnboardingStepIndicator::sizeHint() const {
    // Worked out: 18 + 4 × (6 + 8) = 74 wide and 6 high.
    return {longWidth + (stepCount - 1) * (shortWidth + spacing), capsuleHeight};
}

void OnboardingStepIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal x = 0;
    const qreal top = (height() - capsuleHeight) / 2.0;
    for (int step = 1; step <= stepCount; ++step) {
        // 1 at the current step, falling to 0 one step away: the long capsule slides between neighbours.
        const qreal share = std::max(0.0, 1.0 - std::abs(m_position - step));
        const qreal width = shortWidth + (longWidth - shortWidth) * share;
        // The steps to come and gone carry meaning too: they stand out from the window at 3:1 or better.
        const QColor fill =
            Painting::mix(Theme::color(ColorToken::TextTertiary), Theme::color(ColorToken::Accent), share);
        painter.fillPath(Painting::roundedRect(QRectF(x, top, width, capsuleHeight), capsuleHeight / 2.0), fill);
        x += width + spacing;
    }
}

void OnboardingStepIndicator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void OnboardingStepIndicator::retranslate() {
    setAccessibleName(localizedString(QStringLiteral("onboarding.step_indicator.label")));
}

} // namespace Nerlo

#include "moc_OnboardingStepIndicator.cpp"
