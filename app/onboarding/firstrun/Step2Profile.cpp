#include "Step2Profile.h"

#include "KeyedLabel.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/RadioGroup.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/UnitToggle.h"
#include "app/onboarding/models/OnboardingViewModel.h"
#include "app/records/store/GoalCalculatorService.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace Nerlo {

namespace {

constexpr int labelWidth = 96;
// The space between the form's rows and under the title, and the least each gives up to hold a note or two
// without scrolling.
constexpr int rowSpacing = 12;
constexpr int leastRowSpacing = 4;
constexpr int titleSpacing = 16;
constexpr int leastTitleSpacing = 8;

// The profile page's limits, so the step never offers a weight the store refuses.
constexpr double lowestKg = 30;
constexpr double highestKg = 250;
constexpr double lowestLb = 67;
constexpr double highestLb = 550;

const NerloFont goalFont = NerloFont::initGlobal(32, QFont::Bold);

bool isOunces(const OnboardingDraft& draft) {
    return draft.unitSystem == UnitSystem::oz;
}

bool weightIsValid(double weightKg) {
    return weightKg >= lowestKg && weightKg <= highestKg;
}

} // namespace

Step2Profile::Step2Profile(OnboardingViewModel& viewModel, QWidget* parent) : QWidget(parent), m_viewModel(viewModel) {
    setObjectName(QStringLiteral("onboarding.step.profile"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(titleSpacing);
    layout->addWidget(new KeyedLabel(QStringLiteral("onboarding.profile.title"), NerloFont::sectionTitle,
                                     ColorToken::TextPrimary, this));

    // The window keeps one size in every language: where a language's texts and the steppers' notes take
    // more than its height, the rows move closer (fitSpacing), and what that cannot make room for scrolls
    // under the title rather than squeezing a line the form holds.
    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setObjectName(QStringLiteral("onboarding.step2.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on an option takes no focus: the area must not take it either, or a number still being typed
    // would lose its field.
    scroll->setFocusPolicy(Qt::NoFocus);
    m_form = new QWidget;
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(rowSpacing);
    scroll->setWidget(m_form);
    // A note that comes or goes, a language, a new size: the spacing is fitted before the form is laid out.
    m_form->installEventFilter(this);
    scroll->installEventFilter(this);
    Painting::makeClear(scroll);
    layout->addWidget(scroll, 1);

    m_units = UnitToggle::forUnitSystem(m_form);
    m_units->setObjectName(QStringLiteral("onboarding.step2.units"));
    addRow(QStringLiteral("onboarding.profile.units_label"), m_units, Qt::AlignVCenter);

    m_weight = new NumericStepper(m_form);
    m_weight->setObjectName(QStringLiteral("onboarding.step2.weight_field"));
    m_weight->setParser(&parseDecimal);
    m_weight->setAccessibilityLabelKey(QStringLiteral("onboarding.profile.weight_label"));
    addRow(QStringLiteral("onboarding.profile.weight_label"), m_weight, Qt::AlignVCenter, m_weight);

    m_age = new IntegerStepper(m_form);
    m_age->setObjectName(QStringLiteral("onboarding.step2.age_field"));
    m_age->setRange(13, 100);
    m_age->setStep(1);
    m_age->setSuffixKey(QStringLiteral("onboarding.profile.age_suffix"));
    m_age->setAccessibilityLabelKey(QStringLiteral("onboarding.profile.age_label"));
    addRow(QStringLiteral("onboarding.profile.age_label"), m_age, Qt::AlignVCenter, m_age);

    m_sex = new RadioGroup(
        {{toStoredText(Sex::female), QStringLiteral("onboarding.profile.sex_female"), std::nullopt, false},
         {toStoredText(Sex::male), QStringLiteral("onboarding.profile.sex_male"), std::nullopt, false}},
        RadioGroupVariant::standard, RadioGroupAxis::horizontal, m_form);
    m_sex->setObjectName(QStringLiteral("onboarding.step2.sex"));
    addRow(QStringLiteral("onboarding.profile.sex_label"), m_sex, Qt::AlignTop);

    m_activity = new RadioGroup(
        {{toStoredText(ActivityLevel::low), QStringLiteral("settings.profile.activity_level.low"), std::nullopt, false},
         {toStoredText(ActivityLevel::moderate), QStringLiteral("settings.profile.activity_level.moderate"),
          std::nullopt, false},
         {toStoredText(ActivityLevel::high), QStringLiteral("settings.profile.activity_level.high"), std::nullopt,
          false}},
        RadioGroupVariant::standard, RadioGroupAxis::horizontal, m_form);
    m_activity->setObjectName(QStringLiteral("onboarding.step2.activity"));
    addRow(QStringLiteral("onboarding.profile.activity_label"), m_activity, Qt::AlignTop);
    for (RadioGroup* group : {m_sex, m_activity}) {
        for (RadioOptionButton* button : group->buttons())
            button->setObjectName(group->objectName() + u'.' + button->option().value.toString());
    }

    // The goal preview lines up with the controls, under an empty label column.
    auto* preview = new QWidget(m_form);
    auto* previewColumn = new QVBoxLayout(preview);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(4);
    auto* goalLine = new QHBoxLayout;
    goalLine->setSpacing(8);
    m_goal = new TokenLabel(goalFont, ColorToken::TextPrimary, preview);
    m_goal->setObjectName(QStringLiteral("onboarding.step2.goal_preview"));
    m_glasses = new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, preview);
    m_glasses->setObjectName(QStringLiteral("onboarding.step2.glasses"));
    goalLine->addWidget(m_goal, 0, Qt::AlignVCenter);
    goalLine->addWidget(m_glasses, 0, Qt::AlignVCenter);
    goalLine->addStretch(1);
    previewColumn->addLayout(goalLine);
    m_helper = new KeyedLabel(QStringLiteral("onboarding.profile.weight_helper"), NerloFont::caption,
                              ColorToken::TextSecondary, preview);
    m_helper->setObjectName(QStringLiteral("onboarding.step2.weight_helper"));
    m_helper->setWordWrap(true);
    previewColumn->addWidget(m_helper);
    auto* previewRow = new QHBoxLayout;
    previewRow->setSpacing(12);
    previewRow->addSpacing(labelWidth);
    previewRow->addWidget(preview, 1);
    form->addLayout(previewRow);
    form->addStretch(1);

    connect(m_units, &UnitToggle::selectionChosen, this, [this](const QVariant& value) {
        chooseInDraft([&](OnboardingDraft& draft) {
            if (value.canConvert<UnitSystem>())
                draft.unitSystem = value.value<UnitSystem>();
        });
    });
    connect(m_weight, &NumericStepper::valueEdited, this, [this](double shown) {
        editDraft(
            [&](OnboardingDraft& draft) { draft.weightKg = isOunces(draft) ? shown / poundsPerKilogram : shown; });
    });
    connect(m_age, &IntegerStepper::intValueEdited, this,
            [this](int age) { editDraft([&](OnboardingDraft& draft) { draft.age = age; }); });
    connect(m_sex, &RadioGroup::selectionChosen, this, [this](const QVariant& value) {
        chooseInDraft(
            [&](OnboardingDraft& draft) { draft.sex = fromStoredText<Sex>(value.toString()).value_or(draft.sex); });
    });
    connect(m_activity, &RadioGroup::selectionChosen, this, [this](const QVariant& value) {
        chooseInDraft([&](OnboardingDraft& draft) {
            draft.activityLevel = fromStoredText<ActivityLevel>(value.toString()).value_or(draft.activityLevel);
        });
    });
    connect(&m_viewModel, &OnboardingViewModel::draftChanged, this, &Step2Profile::showDraft);
    showDraft();
}

QWidget* Step2Profile::addRow(const QString& labelKey, QWidget* control, Qt::Alignment alignment,
                              NumericStepper* noted) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* label = new KeyedLabel(labelKey, NerloFont::body, ColorToken::TextPrimary, m_form);
    label->setFixedWidth(labelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Named after its control, so assistive technology reads the pair together.
    label->setBuddy(control);
    // Beside a row of options the label stands level with their first line, not above it.
    if (auto* group = qobject_cast<RadioGroup*>(control); group && !group->buttons().isEmpty())
        label->setMinimumHeight(group->buttons().first()->sizeHint().height());
    row->addWidget(label, 0, alignment);
    row->addWidget(control, 0, alignment | Qt::AlignLeft);
    row->addStretch(1);
    auto* form = static_cast<QVBoxLayout*>(m_form->layout());
    if (!noted) {
        form->addLayout(row);
        return label;
    }
    // The stepper's note right under it, in the controls' column; the label stays centred on the field.
    auto* block = new QVBoxLayout;
    block->setSpacing(4);
    block->addLayout(row);
    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(12);
    noteRow->addSpacing(labelWidth);
    auto* note = new StepperNote(noted, m_form);
    noteRow->addWidget(note, 1);
    block->addLayout(noteRow);
    form->addLayout(block);
    return label;
}

double Step2Profile::previewGoalMl(const OnboardingDraft& draft) {
    OnboardingDraft shown = draft;
    if (!(shown.weightKg > 0))
        shown.weightKg = 70;
    // The goal Finish stores and the popover then shows: rounded by the one rule every goal follows.
    return GoalCalculatorService::effectiveGoal(shown.makeProfile(QDateTime()));
}

int Step2Profile::glassesCount(double goalMl) {
    const double glasses = std::round(goalMl / 250);
    return glasses < 2 ? 1 : int(glasses);
}

QString Step2Profile::goalText() const {
    return m_goal->text();
}

QString Step2Profile::glassesText() const {
    return m_glasses->text();
}

void Step2Profile::fitWidths() {
    // 280 wide unless a language's labels need more; the two steppers as wide as the wider of them.
    m_units->setFixedWidth(std::max(280, m_units->sizeHint().width()));
    const int stepperWidth = std::max(m_weight->sizeHint().width(), m_age->sizeHint().width());
    m_weight->setFixedWidth(stepperWidth);
    m_age->setFixedWidth(stepperWidth);
}

void Step2Profile::chooseInDraft(const std::function<void(OnboardingDraft&)>& change) {
    // The sex, activity and unit controls take no focus on a click, so a number still being typed has not
    // been entered: it counts first, or the draft shown afterwards would put the old one back.
    NumericStepper::commitDrafts(this);
    editDraft(change);
}

void Step2Profile::editDraft(const std::function<void(OnboardingDraft&)>& change) {
    OnboardingDraft draft = m_viewModel.draft();
    change(draft);
    m_viewModel.setDraft(draft);
}

void Step2Profile::showDraft() {
    const OnboardingDraft& draft = m_viewModel.draft();
    const bool ounces = isOunces(draft);
    m_units->setSelection(QVariant::fromValue(draft.unitSystem));
    // Only a change of unit re-makes the weight field: that drops what was typed in the other unit.
    if (m_weightUnit != draft.unitSystem) {
        m_weightUnit = draft.unitSystem;
        m_weight->setRange(ounces ? lowestLb : lowestKg, ounces ? highestLb : highestKg);
        m_weight->setStep(ounces ? 1 : 0.5);
        m_weight->setFormatter([ounces](double value) { return formatDecimal(ounces ? 0 : 1, value); });
        m_weight->setSuffixKey(ounces ? QStringLiteral("onboarding.profile.weight_unit_lb")
                                      : QStringLiteral("onboarding.profile.weight_unit_kg"));
    }
    m_weight->setValue(ounces ? draft.weightKg * poundsPerKilogram : draft.weightKg);
    const bool valid = weightIsValid(draft.weightKg);
    m_weight->setInvalid(!valid);
    m_age->setIntValue(draft.age);
    fitWidths();
    m_sex->setSelection(toStoredText(draft.sex));
    m_activity->setSelection(toStoredText(draft.activityLevel));

    const double goal = previewGoalMl(draft);
    m_goal->setText(format(draft.unitSystem, goal));
    const int glasses = glassesCount(goal);
    m_glasses->setText(localizedString(QStringLiteral("onboarding.units.glasses_count %lld"), glasses)
                           .replace(QLatin1String("%lld"), QString::number(glasses)));
    m_helper->setKey(valid ? QStringLiteral("onboarding.profile.weight_helper")
                           : QStringLiteral("onboarding.profile.weight_invalid"));
    m_helper->setColorToken(valid ? ColorToken::TextSecondary : ColorToken::Danger);
}

bool Step2Profile::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_form && event->type() == QEvent::LayoutRequest) ||
        (watched == m_scroll && event->type() == QEvent::Resize))
        fitSpacing();
    return QWidget::eventFilter(watched, event);
}

void Step2Profile::fitSpacing() {
    // A stepper's note makes the form a line taller than the window's fixed height holds, in some languages
    // by a few pixels: scrolled for those, the form would show its last line cut at its lower edge, with a
    // scroll bar that barely moves. The rows move closer first, then the form to the title, and the form
    // scrolls only for what is left.
    auto* form = static_cast<QVBoxLayout*>(m_form->layout());
    int rows = 0;
    for (int i = 0; i < form->count(); ++i)
        rows += form->itemAt(i)->isEmpty() ? 0 : 1;
    const int gaps = std::max(0, rows - 1);
    // Over the area's whole width: a form that fits shows no scroll bar to take some of it.
    const int width = m_scroll->width();
    const int measured = form->hasHeightForWidth() ? form->totalHeightForWidth(width) : form->totalSizeHint().height();
    const int needed = measured + gaps * (rowSpacing - form->spacing());
    const int room = m_scroll->height() + layout()->spacing() - titleSpacing;
    const int over = std::max(0, needed - room);
    const int rowsGive = gaps > 0 ? std::min(rowSpacing - leastRowSpacing, (over + gaps - 1) / gaps) : 0;
    const int titleGives = std::clamp(over - gaps * rowsGive, 0, titleSpacing - leastTitleSpacing);
    if (form->spacing() != rowSpacing - rowsGive)
        form->setSpacing(rowSpacing - rowsGive);
    if (layout()->spacing() != titleSpacing - titleGives)
        layout()->setSpacing(titleSpacing - titleGives);
}

void Step2Profile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        showDraft();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_Step2Profile.cpp"
