#include "OnboardingContainerView.h"

#include "OnboardingStepIndicator.h"
#include "Step1Welcome.h"
#include "Step2Profile.h"
#include "Step3Permissions.h"
#include "Step4Reminders.h"
#include "StepPreferences.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/interface/widgets/WidgetTransition.h"
#include "app/onboarding/models/OnboardingViewModel.h"
#include "platform/core/LocalizedBundle.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

constexpr int chevronSize = 12;
constexpr int chevronGap = 4;
constexpr int backPadding = 8;
constexpr int topPadding = 20;

} // namespace

OnboardingBackButton::OnboardingBackButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("onboarding.back_button"));
    setFocusPolicy(Qt::TabFocus);
    setFont(NerloFont::bodyStrong.font());
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // On the first step it is hidden and still takes its place, so the primary button stays put.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    retranslate();
}

QSize OnboardingBackButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {chevronSize + chevronGap + metrics.horizontalAdvance(text()) + 4, metrics.height() + 2 * backPadding};
}

void OnboardingBackButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = Theme::color(ColorToken::TextSecondary);
    painter.setOpacity(isDown() ? 0.6 : 1.0);
    const QRectF chevron(2, (height() - chevronSize) / 2.0, chevronSize, chevronSize);
    Icons::paint(painter, QStringLiteral("chevron.left"), chevron, colour);
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(QRectF(chevron.right() + chevronGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    painter.setOpacity(1.0);
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, QRectF(rect()).adjusted(1, 4, -1, -4), 6);
}

void OnboardingBackButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void OnboardingBackButton::retranslate() {
    setText(localizedString(QStringLiteral("onboarding.nav.back")));
    updateGeometry();
}

OnboardingContainerView::OnboardingContainerView(OnboardingViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel) {
    setObjectName(QStringLiteral("onboarding.root"));
    auto* layout = new QVBoxLayout(this);
    // The window manager's title bar sits above the page, not over it: the dots keep clear of its edge.
    layout->setContentsMargins(24, topPadding, 24, 24);
    layout->setSpacing(12);

    m_indicator = new OnboardingStepIndicator(this);
    layout->addWidget(m_indicator, 0, Qt::AlignHCenter);

    m_steps = new QStackedWidget(this);
    m_steps->addWidget(new Step1Welcome(m_steps));
    m_steps->addWidget(new StepPreferences(viewModel, m_steps));
    m_steps->addWidget(new Step2Profile(viewModel, m_steps));
    m_steps->addWidget(new Step3Permissions(viewModel, m_steps));
    m_steps->addWidget(new Step4Reminders(viewModel, m_steps));
    layout->addWidget(m_steps, 1);

    m_error = new TokenLabel(NerloFont::caption, ColorToken::Danger, this);
    m_error->setObjectName(QStringLiteral("onboarding.commit_error"));
    m_error->setWordWrap(true);
    m_error->setVisible(false);
    layout->addWidget(m_error);

    auto* navigation = new QHBoxLayout;
    navigation->setSpacing(12);
    m_back = new OnboardingBackButton(this);
    m_primary = new NerloButton(NerloButton::Look::primary, this);
    navigation->addWidget(m_back, 0, Qt::AlignVCenter);
    navigation->addStretch(1);
    navigation->addWidget(m_primary, 0, Qt::AlignVCenter);
    layout->addLayout(navigation);

    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_viewModel.currentStep() >= 2)
            m_viewModel.setCurrentStep(m_viewModel.currentStep() - 1);
    });
    connect(m_primary, &QAbstractButton::clicked, this, &OnboardingContainerView::pressPrimary);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this, this, &OnboardingContainerView::pressPrimaryFromKeyboard);
        shortcut->setContext(Qt::WindowShortcut);
    }

    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &OnboardingContainerView::keepFocusWithReturn);

    connect(&m_viewModel, &OnboardingViewModel::currentStepChanged, this, &OnboardingContainerView::showStep);
    connect(&m_viewModel, &OnboardingViewModel::canAdvanceChanged, this,
            [this] { m_primary->setEnabled(m_viewModel.canAdvance()); });
    connect(&m_viewModel, &OnboardingViewModel::commitErrorChanged, this, &OnboardingContainerView::showCommitError);
    showStep();
    showCommitError();
}

OnboardingContainerView::~OnboardingContainerView() {
    // The children go after this, some with the focus; none of that is a step's control going away.
    disconnect(m_focusWatch);
}

QWidget* OnboardingContainerView::currentStepView() const {
    return m_steps->currentWidget();
}

void OnboardingContainerView::showStep() {
    const int step = m_viewModel.currentStep();
    const bool finishing = step >= OnboardingViewModel::stepCount;
    m_indicator->setCurrentStep(step);
    // The steps cross-fade.
    WidgetTransition::fade(std::chrono::milliseconds(200), Motion::easeInOut())
        .swap(*m_steps, m_steps->widget(step - 1));
    m_back->setVisible(step >= 2);
    m_primary->setTitleKey(finishing ? QStringLiteral("onboarding.permissions.finish")
                                     : QStringLiteral("onboarding.nav.next"));
    m_primary->setObjectName(finishing ? QStringLiteral("onboarding.finish_button")
                                       : QStringLiteral("onboarding.next_button"));
    m_primary->setEnabled(m_viewModel.canAdvance());
    // Each step starts with nothing focused, so Tab enters the step's first control and no ring is drawn
    // on a button the user never went to.
    setFocus(Qt::OtherFocusReason);
}

void OnboardingContainerView::showCommitError() {
    const std::optional<QString>& error = m_viewModel.commitError();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
}

void OnboardingContainerView::pressPrimary() {
    // A number still being typed counts as entered; one that had to be corrected is shown first, with why,
    // and the next press takes it.
    if (!NumericStepper::commitDrafts(currentStepView()))
        return;
    if (!m_viewModel.canAdvance())
        return;
    if (m_viewModel.currentStep() < OnboardingViewModel::stepCount)
        m_viewModel.next();
    else
        m_viewModel.commit();
}

void OnboardingContainerView::pressPrimaryFromKeyboard() {
    // Committed before the button's state is read: the typed number may be what enables it.
    if (!NumericStepper::commitDrafts(currentStepView()))
        return;
    if (m_primary->isEnabled())
        m_primary->click();
}

void OnboardingContainerView::keepFocusWithReturn(QWidget* old, QWidget* now) {
    // A step's control that is disabled or hidden while it has the focus (Allow, once pressed) hands it to
    // the next in the chain, Back, whose ring would then show while Return goes forward. The focus goes to
    // the button Return presses instead.
    if (now != m_back || !old || !m_steps->isAncestorOf(old) || (old->isVisible() && old->isEnabled()))
        return;
    if (m_primary->isEnabled())
        m_primary->setFocus(Qt::OtherFocusReason);
}

void OnboardingContainerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(ColorToken::Background));
}

} // namespace Nerlo

#include "moc_OnboardingContainerView.cpp"
