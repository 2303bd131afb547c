/*
 * Builds and runs the settings page for the user's profile and daily goal: a goal card, a form of
 * body data and two unit tiles, with two toasts in a strip under the scrolling page. Each control
 * edit goes straight to one of the two view models. Model signals call showProfile, showOutcome or
 * showSaveError, which redraw the controls from the stored profile and the model's messages. The
 * unit-dependent setup of a stepper (range, step, formatter, suffix) is redone only when the unit
 * differs from the one remembered in m_goalFieldUnit or m_weightFieldUnit. The toasts go through
 * present and takeAway, which keep the strip shown only while a toast, or the picture of a leaving
 * one, needs its room.
 */
#include "ProfileSection.h"

#include "app/interface/formatting/LocalizedFormat.h"
#include "app/interface/widgets/InAppToast.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/records/core/UnitSystem.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/controls/SettingsChoiceTile.h"
#include "app/settings/controls/SettingsGroup.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/controls/SettingsRow.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "app/settings/controls/SettingsSegmented.h"
#include "app/settings/controls/SettingsSpinner.h"
#include "platform/core/LocalizedBundle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace Nerlo {

namespace {

// A unit tile: its title over its caption.
SettingsChoiceTile* unitTile(QWidget* parent, const QString& titleKey, const QString& captionKey) {
    // The tile is the Qt parent of both labels, so they are deleted with it.
    auto* tile = new SettingsChoiceTile(parent);
    auto* title = new SettingsLabel(titleKey, NerloFont::bodyStrong, ColorToken::TextPrimary, tile);
    // One line each: the tile lays its content out at its natural size, where a wrapping label would break
    // early.
    auto* caption = new SettingsLabel(captionKey, NerloFont::caption, ColorToken::TextSecondary, tile);
    tile->contentLayout()->setSpacing(4);
    tile->contentLayout()->addWidget(title);
    tile->contentLayout()->addWidget(caption);
    return tile;
}

// The goal card is the accent with white text in the light appearance. In the dark one a slab of the light
// accent would be the one bright patch of the window: there it is a card of the dark surface, its figure in
// the accent.
bool goalCardIsAccent() {
    // Read again on every call, so the card and its labels take a change of appearance at their
    // next repaint without any stored state.
    return Theme::shared().appearance() == Appearance::light;
}

// What a text of the card is: a quiet label or caption, the goal's figure, or plain text (the warning).
enum class CardInk { quiet, figure, plain };

// In the accent appearance all three inks are the inverse text colour, the quiet one at 0.85.
// Otherwise quiet is the secondary text, the figure is the accent and plain is the primary text.
QColor cardInkColour(CardInk ink) {
    if (goalCardIsAccent())
        // White at 85 % still reads at 4.5:1 on the accent.
        return Theme::color(ColorToken::TextInverse, ink == CardInk::quiet ? 0.85 : 1.0);
    switch (ink) {
    case CardInk::quiet:
        return Theme::color(ColorToken::TextSecondary);
    case CardInk::figure:
        return Theme::color(ColorToken::Accent);
    case CardInk::plain:
        // Plain leaves the switch and takes the primary text below it.
        break;
    }
    return Theme::color(ColorToken::TextPrimary);
}

// A label that paints its own text in a card ink, looked up at each paint, so it follows the
// appearance without being told.
class InkLabel final : public QLabel {
public:
    InkLabel(const QFont& font, CardInk ink, QWidget* parent) : QLabel(parent), m_ink(ink) { setFont(font); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(cardInkColour(m_ink));
        // Only alignment and word wrap carry over from QLabel. The text is drawn plainly into the
        // contents rect, which takes in contentsMargins such as the unit label's lift.
        painter.drawText(contentsRect(), int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text());
    }

private:
    CardInk m_ink;
};

// The card's background, chosen at each paint: a fill of the accent with no stroke, or the surface
// colour with a 1 px outline.
class GoalCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (goalCardIsAccent())
            Painting::fillAndStrokeInside(painter, QRectF(rect()), 14, Theme::color(ColorToken::Accent),
                                          Qt::transparent, 0);
        else
            Painting::fillAndStrokeInside(painter, QRectF(rect()), 14, Theme::color(ColorToken::Surface),
                                          Theme::color(ColorToken::Outline), 1);
    }
};

// Takes the font NerloFont::initGlobal gives for the pixel size and weight, and adds a sans-serif
// style hint; used for the readout's number and its unit.
QFont roundedFont(int pixelSize, QFont::Weight weight) {
    QFont font = NerloFont::initGlobal(pixelSize, weight).font();
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

// The two models are made in the initialiser list, before build runs, because build's lambdas and
// showProfile read them.
ProfileSection::ProfileSection(UserProfileRepository& profileRepository, GoalCalculatorService& goalCalculator,
                               QWidget* parent, TimerFactory& timers)
    : QWidget(parent), m_profileModel(std::make_unique<SettingsProfileViewModel>(profileRepository, goalCalculator)),
      m_goalUnitsModel(std::make_unique<SettingsGoalUnitsViewModel>(profileRepository, goalCalculator)),
      m_timers(timers) {
    setObjectName(QStringLiteral("settings.profile.page"));
    // Creates every widget that retranslate and showProfile dereference; the pointers stay nullptr
    // until then.
    build();
    retranslate();
    // A stored change and a preview change both redraw the whole page. So does a new validation
    // message, since showProfile also writes the warning.
    connect(m_profileModel.get(), &ProfileEditingModel::profileChanged, this, &ProfileSection::showProfile);
    connect(m_profileModel.get(), &ProfileEditingModel::previewChanged, this, &ProfileSection::showProfile);
    connect(m_goalUnitsModel.get(), &SettingsGoalUnitsViewModel::validationMessageChanged, this,
            &ProfileSection::showProfile);
    // Each new save outcome goes to the saved toast.
    connect(m_profileModel.get(), &SettingsProfileViewModel::saveOutcomeChanged, this, &ProfileSection::showOutcome);
    // The save errors of both models lead to the one error toast; showSaveError chooses which
    // message it shows.
    connect(m_profileModel.get(), &ProfileEditingModel::saveErrorChanged, this, &ProfileSection::showSaveError);
    connect(m_goalUnitsModel.get(), &ProfileEditingModel::saveErrorChanged, this, &ProfileSection::showSaveError);
    // Draws the current state now, since the signals only report later changes; with no profile
    // yet, only the loading row shows.
    showProfile();
}

// The loop removes every connection from a descendant's destroyed signal to this page, among them
// the ones takeAway makes for a leaving picture that is a descendant.
ProfileSection::~ProfileSection() {
    // The steppers' edits reach the two models, which go before the QWidget part hides the page.
    NumericStepper::detachFromForm(this);
    // The picture of a toast still leaving goes with the QWidget part, after the page's own members: its end
    // must not lay out the strip (takeAway) by then.
    for (QWidget* child : findChildren<QWidget*>())
        disconnect(child, &QObject::destroyed, this, nullptr);
}

// Divides by 2.20462 and clamps to 30–250 kg, so a pound figure past either end still lands in
// range. For example, 150 lb gives about 68.04 kg, and 560 lb (about 254 kg) gives 250.
double ProfileSection::weightKgFromPounds(double pounds) {
    return std::clamp(pounds / poundsPerKilogram, minimumWeightKg, maximumWeightKg);
}

// The range's two ends are compared exactly and mapped to the model's manual-goal limits, so the
// stepper's ends give those limits whatever rounding the division would give. Any other value is
// divided by fluidOuncesPerMl.
double ProfileSection::goalMlFromOunces(double ounces) {
    if (ounces == minimumGoalOz)
        return SettingsGoalUnitsViewModel::minimumManualGoalMl;
    if (ounces == maximumGoalOz)
        return SettingsGoalUnitsViewModel::maximumManualGoalMl;
    return ounces / fluidOuncesPerMl;
}

// Ounces keep one decimal. Millilitres are rounded to a whole number first and written with none,
// so 1999.6 ml reads as 2000.
QString ProfileSection::readoutNumber(double goalMl, UnitSystem unit, const QLocale& locale) {
    if (unit == UnitSystem::oz)
        return localizedFigure(1, goalMl * fluidOuncesPerMl, locale);
    return localizedFigure(0, std::round(goalMl), locale);
}

void ProfileSection::build() {
    // The outer column stacks the scrolling page, which takes all spare height (stretch 1), over
    // the toast strip, which takes only its own height.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* page = new SettingsSectionScaffold(QStringLiteral("settings.profile.title"),
                                             QStringLiteral("settings.profile.caption"),
                                             QStringLiteral("settings.profile.root"), 24, this);
    outer->addWidget(page, 1);
    // The scaffold itself, kept so that present can scroll the focused control into view and
    // retranslate can name it.
    m_scroll = page;
    // The toasts take a strip of their own under the scrolling page while they show: laid over the page they
    // would hide whatever control lies under them, the unit tiles the user has just clicked among them.
    m_toastStrip = new QWidget(this);
    m_toastStrip->setObjectName(QStringLiteral("settings.profile.toast_strip"));
    auto* strip = new QVBoxLayout(m_toastStrip);
    strip->setContentsMargins(16, 16, 16, 16);
    strip->setSpacing(8);
    // Hidden until syncToastStrip finds something in it.
    m_toastStrip->hide();
    outer->addWidget(m_toastStrip);

    // The loading row and the content both sit in the page; showProfile shows exactly one of them,
    // by whether a profile is loaded yet.
    m_loading = new QWidget(this);
    auto* loading = new QHBoxLayout(m_loading);
    loading->setContentsMargins(0, 16, 0, 16);
    loading->setSpacing(8);
    loading->addWidget(new SettingsSpinner(m_loading));
    auto* loadingText = new SettingsLabel(QStringLiteral("settings.profile.loading"), NerloFont::body,
                                          ColorToken::TextSecondary, m_loading);
    loadingText->setObjectName(QStringLiteral("settings.profile.loading"));
    loading->addWidget(loadingText);
    loading->addStretch(1);
    page->addContent(m_loading);

    m_content = new QWidget(this);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(24);
    page->addContent(m_content);

    // The goal card.
    auto* card = new GoalCard(m_content);
    card->setObjectName(QStringLiteral("settings.profile.goal_card"));
    // The card is a row: the text column (stretch 1) on the left, and the goal-source switch
    // centred on the right.
    auto* cardLine = new QHBoxLayout(card);
    cardLine->setContentsMargins(22, 20, 22, 20);
    cardLine->setSpacing(16);
    auto* cardText = new QVBoxLayout;
    cardText->setSpacing(4);
    // Drawn in the quiet ink; retranslate sets its text.
    auto* goalLabel = new InkLabel(NerloFont::label.font(), CardInk::quiet, card);
    goalLabel->setObjectName(QStringLiteral("settings.profile.goal_preview"));
    m_goalLabel = goalLabel;
    cardText->addWidget(goalLabel);

    // Page 0 holds the manual stepper with its note and warning, and page 1 the automatic readout.
    // showProfile picks the page by index, so this order must hold.
    m_goalValue = new QStackedWidget(card);
    auto* manual = new QWidget(m_goalValue);
    auto* manualColumn = new QVBoxLayout(manual);
    manualColumn->setContentsMargins(0, 4, 0, 4);
    manualColumn->setSpacing(4);
    m_manualGoal = new NumericStepper(manual);
    m_manualGoal->setObjectName(QStringLiteral("settings.profile.manual_goal_field"));
    m_manualGoal->setAccessibilityLabelKey(QStringLiteral("settings.goal.manual_label"));
    // Only the parser is set here; the range, step, formatter and suffix wait for showProfile,
    // which sets them for the stored unit.
    m_manualGoal->setParser(&parseDecimal);
    // The stepper shows the goal in the profile's unit, so an ounce figure is turned into
    // millilitres before it reaches the model. With no profile loaded, the figure is taken as
    // millilitres.
    connect(m_manualGoal, &NumericStepper::valueEdited, this, [this](double shown) {
        const std::optional<UserProfile>& profile = m_profileModel->profile();
        const bool ounces = profile && profile->unitSystem == UnitSystem::oz;
        m_goalUnitsModel->setManualGoal(ounces ? goalMlFromOunces(shown) : shown);
    });
    manualColumn->addWidget(m_manualGoal, 0, Qt::AlignLeft);
    // In the card's own quiet ink, as its caption is.
    auto* note = new StepperNote(m_manualGoal, manual);
    // Applied once now and again on every theme change. The note is the context object, so the
    // connection ends when the note is deleted.
    const auto noteColour = [note] {
        note->setColorToken(goalCardIsAccent() ? ColorToken::TextInverse : ColorToken::TextSecondary);
    };
    noteColour();
    connect(&Theme::shared(), &Theme::themeChanged, note, noteColour);
    manualColumn->addWidget(note);
    // Wraps, and stays hidden while the validation message is empty.
    m_goalWarning = new InkLabel(NerloFont::caption.font(), CardInk::plain, manual);
    m_goalWarning->setObjectName(QStringLiteral("settings.profile.manual_goal_warning"));
    m_goalWarning->setWordWrap(true);
    manualColumn->addWidget(m_goalWarning);
    m_goalValue->addWidget(manual);

    auto* readout = new QWidget(m_goalValue);
    readout->setObjectName(QStringLiteral("settings.profile.goal_readout"));
    auto* readoutLine = new QHBoxLayout(readout);
    readoutLine->setContentsMargins(0, 0, 0, 0);
    readoutLine->setSpacing(4);
    // Both fonts are built once here; the baseline lift below is measured from these same fonts.
    const QFont numberFont = roundedFont(40, QFont::Bold);
    const QFont unitFont = roundedFont(18, QFont::DemiBold);
    m_readoutNumber = new InkLabel(numberFont, CardInk::figure, readout);
    m_readoutNumber->setObjectName(QStringLiteral("settings.profile.goal_number"));
    m_readoutUnit = new InkLabel(unitFont, CardInk::figure, readout);
    // The two texts share a baseline: the smaller one is lifted by the difference of their descents.
    m_readoutUnit->setContentsMargins(
        0, 0, 0, std::max(0, QFontMetrics(numberFont).descent() - QFontMetrics(unitFont).descent()));
    // Bottom alignment, together with the unit's bottom margin, puts both baselines on one line;
    // for example, descents of 10 and 4 px lift the unit by 6.
    readoutLine->addWidget(m_readoutNumber, 0, Qt::AlignBottom);
    readoutLine->addWidget(m_readoutUnit, 0, Qt::AlignBottom);
    readoutLine->addStretch(1);
    m_goalValue->addWidget(readout);
    cardText->addWidget(m_goalValue);

    m_goalCaption = new InkLabel(NerloFont::caption.font(), CardInk::quiet, card);
    m_goalCaption->setObjectName(QStringLiteral("settings.profile.goal_caption"));
    m_goalCaption->setWordWrap(true);
    cardText->addWidget(m_goalCaption);
    cardLine->addLayout(cardText, 1);

    // The segment values are GoalSource numbers, cast back on selection. The model decides, and
    // showProfile sets the selection again from the stored profile.
    m_goalSource = new SettingsSegmented({{int(GoalSource::automatic), QStringLiteral("settings.goal.mode.auto")},
                                          {int(GoalSource::manual), QStringLiteral("settings.goal.mode.manual")}},
                                         SettingsSegmented::Style::onAccent, card);
    m_goalSource->setObjectName(QStringLiteral("settings.profile.goal_source"));
    connect(m_goalSource, &SettingsSegmented::selectionChosen, this,
            [this](const QVariant& source) { m_goalUnitsModel->setGoalSource(GoalSource(source.toInt())); });
    cardLine->addWidget(m_goalSource, 0, Qt::AlignVCenter);
    content->addWidget(card);

    // The body data.
    auto* about = new SettingsGroup(QStringLiteral("onboarding.profile.title"), std::nullopt, m_content);
    auto* form = new SettingsCard(about);
    m_weight = new NumericStepper(form);
    m_weight->setObjectName(QStringLiteral("settings.profile.weight"));
    m_weight->setAccessibilityLabelKey(QStringLiteral("settings.profile.weight_label"));
    m_weight->setParser(&parseDecimal);
    // m_massUnit, not the profile's stored unit, decides how the typed figure is read, because
    // selectUnitSystem switches the weight row before the store reports the new unit.
    connect(m_weight, &NumericStepper::valueEdited, this, [this](double shown) {
        m_profileModel->setWeight(m_massUnit == ProfileMassUnit::lb ? weightKgFromPounds(shown) : shown);
    });
    form->addRow(new SettingsRow(QStringLiteral("settings.profile.weight_label"), std::nullopt, m_weight, form));

    m_age = new IntegerStepper(form);
    m_age->setObjectName(QStringLiteral("settings.profile.age"));
    // Ages 13 to 100 in steps of one; the edited double is truncated to int for the model.
    m_age->setRange(13, 100);
    m_age->setStep(1);
    m_age->setSuffixKey(QStringLiteral("onboarding.profile.age_suffix"));
    m_age->setAccessibilityLabelKey(QStringLiteral("settings.profile.age_label"));
    connect(m_age, &IntegerStepper::valueEdited, this, [this](double age) { m_profileModel->setAge(int(age)); });
    form->addRow(new SettingsRow(QStringLiteral("settings.profile.age_label"), std::nullopt, m_age, form));

    // The segment values are the enum's numbers, cast back to Sex on selection; the activity
    // levels below work the same way.
    m_sex = new SettingsSegmented({{int(Sex::female), QStringLiteral("onboarding.profile.sex_female")},
                                   {int(Sex::male), QStringLiteral("onboarding.profile.sex_male")}},
                                  SettingsSegmented::Style::standard, form);
    m_sex->setObjectName(QStringLiteral("settings.profile.sex"));
    connect(m_sex, &SettingsSegmented::selectionChosen, this,
            [this](const QVariant& sex) { m_profileModel->setSex(Sex(sex.toInt())); });
    form->addRow(new SettingsRow(QStringLiteral("settings.profile.sex_label"), std::nullopt, m_sex, form));

    m_activity = new SettingsSegmented(
        {{int(ActivityLevel::low), QStringLiteral("settings.profile.activity_level.low")},
         {int(ActivityLevel::moderate), QStringLiteral("settings.profile.activity_level.moderate")},
         {int(ActivityLevel::high), QStringLiteral("settings.profile.activity_level.high")}},
        SettingsSegmented::Style::standard, form);
    m_activity->setObjectName(QStringLiteral("settings.profile.activity"));
    connect(m_activity, &SettingsSegmented::selectionChosen, this,
            [this](const QVariant& level) { m_profileModel->setActivityLevel(ActivityLevel(level.toInt())); });
    form->addRow(new SettingsRow(QStringLiteral("settings.profile.activity_label"), std::nullopt, m_activity, form));
    about->addContent(form);
    content->addWidget(about);

    // The units.
    auto* units = new SettingsGroup(QStringLiteral("onboarding.profile.units_label"), std::nullopt, m_content);
    auto* tiles = new QWidget(units);
    auto* tileLine = new QHBoxLayout(tiles);
    tileLine->setContentsMargins(0, 0, 0, 0);
    tileLine->setSpacing(8);
    m_metric =
        unitTile(tiles, QStringLiteral("settings.units.metric"), QStringLiteral("settings.units.metric_caption"));
    m_metric->setObjectName(QStringLiteral("settings.profile.units.metric"));
    // Each tile goes through selectUnitSystem rather than straight to the model, so the weight row
    // changes at once.
    connect(m_metric, &QAbstractButton::clicked, this, [this] { selectUnitSystem(UnitSystem::ml); });
    tileLine->addWidget(m_metric);
    m_imperial =
        unitTile(tiles, QStringLiteral("settings.units.imperial"), QStringLiteral("settings.units.imperial_caption"));
    m_imperial->setObjectName(QStringLiteral("settings.profile.units.imperial"));
    connect(m_imperial, &QAbstractButton::clicked, this, [this] { selectUnitSystem(UnitSystem::oz); });
    tileLine->addWidget(m_imperial);
    units->addContent(tiles);
    content->addWidget(units);

    // The saved toast, whose message present fills from the saved outcome; the key's %@ takes the
    // formatted goal.
    m_toast = new InAppToast(QStringLiteral("settings.profile.toast_saved %@"), InAppToastKind::success, 3,
                             m_toastStrip, m_timers);
    m_toast->setObjectName(QStringLiteral("settings.profile.toast"));
    m_toast->hide();
    strip->addWidget(m_toast, 0, Qt::AlignHCenter);
    // When the toast goes, both the page's remembered outcome and the model's are cleared, so a
    // later save with an equal outcome shows the toast again.
    connect(m_toast, &InAppToast::presentedChanged, this, [this](bool presented, bool animated) {
        if (presented)
            return;
        takeAway(m_toast, animated);
        m_shownOutcome.reset();
        m_profileModel->clearSaveOutcome();
    });

    m_errorToast = new InAppToast(QStringLiteral("settings.profile.error.not_saved"), InAppToastKind::warning, 5,
                                  m_toastStrip, m_timers);
    m_errorToast->setObjectName(QStringLiteral("settings.profile.error_toast"));
    m_errorToast->hide();
    strip->addWidget(m_errorToast, 0, Qt::AlignHCenter);
    // Dismissing clears the errors of both models, since this one toast stands for either.
    connect(m_errorToast, &InAppToast::presentedChanged, this, [this](bool presented, bool animated) {
        if (presented)
            return;
        takeAway(m_errorToast, animated);
        m_profileModel->clearSaveError();
        m_goalUnitsModel->clearSaveError();
    });
}

// Sets the texts and accessible names this page writes itself. showProfile then rewrites the keyed
// caption and unit suffix, and a saved toast still remembered gets its message in the new
// language.
void ProfileSection::retranslate() {
    m_scroll->setAccessibleName(localizedString(QStringLiteral("settings.profile.title")));
    m_goalLabel->setText(localizedString(QStringLiteral("settings.goal.manual_label")));
    m_weight->setAccessibleName(localizedString(QStringLiteral("settings.profile.weight_label")));
    m_age->setAccessibleName(localizedString(QStringLiteral("settings.profile.age_label")));
    m_sex->setAccessibleName(localizedString(QStringLiteral("settings.profile.sex_label")));
    m_activity->setAccessibleName(localizedString(QStringLiteral("settings.profile.activity_label")));
    m_goalSource->setAccessibleName(localizedString(QStringLiteral("settings.goal.manual_label")));
    m_manualGoal->setAccessibleName(localizedString(QStringLiteral("settings.goal.manual_label")));
    showProfile();
    if (m_shownOutcome)
        m_toast->setMessage(localizedFormat(QStringLiteral("settings.profile.toast_saved %@"),
                                            {format(m_shownOutcome->unitSystem, m_shownOutcome->goalMl)}));
}

// Runs on each model signal and on a locale change, and writes every control from the stored
// profile, so an edit the model refused shows the stored value again.
void ProfileSection::showProfile() {
    const std::optional<UserProfile>& profile = m_profileModel->profile();
    m_loading->setVisible(!profile);
    m_content->setVisible(profile.has_value());
    if (!profile)
        return;
    // The weight row follows the stored unit once it is known, and whenever it changes.
    if (m_lastUnit != profile->unitSystem) {
        m_lastUnit = profile->unitSystem;
        m_massUnit = profile->unitSystem == UnitSystem::oz ? ProfileMassUnit::lb : ProfileMassUnit::kg;
    }
    const bool ounces = profile->unitSystem == UnitSystem::oz;
    const bool manual = profile->goalSource == GoalSource::manual;

    m_goalSource->setSelection(int(profile->goalSource));
    // Index 0 is the manual page and 1 the readout, in the order build adds them.
    m_goalValue->setCurrentIndex(manual ? 0 : 1);
    m_goalCaption->setText(localizedString(manual ? QStringLiteral("settings.goal.card.manual_caption")
                                                  : QStringLiteral("settings.goal.card.auto_caption")));
    // Only a change of unit redoes the stepper's setup. Millilitres step by 50 with no decimals;
    // ounces step by 1 with one decimal, between 16.907 and 202.884.
    if (m_goalFieldUnit != profile->unitSystem) {
        m_goalFieldUnit = profile->unitSystem;
        m_manualGoal->setRange(ounces ? minimumGoalOz : SettingsGoalUnitsViewModel::minimumManualGoalMl,
                               ounces ? maximumGoalOz : SettingsGoalUnitsViewModel::maximumManualGoalMl);
        m_manualGoal->setStep(ounces ? 1 : 50);
        m_manualGoal->setFormatter([ounces](double value) { return formatDecimal(ounces ? 1 : 0, value); });
        m_manualGoal->setSuffixKey(ounces ? QStringLiteral("unit.suffix.floz") : QStringLiteral("unit.suffix.ml"));
    }
    // Set after the unit's range and formatter are in place; the stored goal is always in
    // millilitres and is multiplied out for ounces.
    m_manualGoal->setValue(ounces ? profile->manualGoalMl * fluidOuncesPerMl : profile->manualGoalMl);
    // A non-empty message marks the stepper invalid and shows under it; an empty one clears the
    // mark and hides the warning.
    const QString& warning = m_goalUnitsModel->validationMessage();
    m_manualGoal->setInvalid(!warning.isEmpty());
    m_goalWarning->setText(warning);
    m_goalWarning->setVisible(!warning.isEmpty());
    // The readout shows the model's preview goal rather than a field of the stored profile,
    // written for this widget's locale.
    m_readoutNumber->setText(readoutNumber(m_profileModel->previewGoalMl(), profile->unitSystem, locale()));
    m_readoutUnit->setText(
        localizedString(ounces ? QStringLiteral("unit.suffix.floz") : QStringLiteral("unit.suffix.ml")));
    // The readout page's accessible name joins number and unit with a space, so the two labels are
    // read as one.
    m_goalValue->widget(1)->setAccessibleName(m_readoutNumber->text() + QLatin1Char(' ') + m_readoutUnit->text());

    // Draws the weight row through m_massUnit, which the check above has already brought in line
    // with a changed stored unit.
    showMassUnit();
    m_age->setIntValue(profile->age);
    m_sex->setSelection(int(profile->sex));
    m_activity->setSelection(int(profile->activityLevel));
    m_metric->setSelected(!ounces);
    m_imperial->setSelected(ounces);
}

void ProfileSection::fitStepperWidths() {
    // The form's two steppers share one width, so their left edges line up under each other.
    m_weight->setMinimumWidth(0);
    m_weight->setMaximumWidth(QWIDGETSIZE_MAX);
    m_age->setMinimumWidth(0);
    m_age->setMaximumWidth(QWIDGETSIZE_MAX);
    // The wider hint wins; for example, hints of 120 and 96 px fix both at 120. It reruns after
    // each mass-unit update, because the unit changes the weight's suffix and digits.
    const int width = std::max(m_weight->sizeHint().width(), m_age->sizeHint().width());
    m_weight->setFixedWidth(width);
    m_age->setFixedWidth(width);
}

// Reads the profile itself, so selectUnitSystem can redraw the weight row before the store reports
// the new unit.
void ProfileSection::showMassUnit() {
    const std::optional<UserProfile>& profile = m_profileModel->profile();
    const bool pounds = m_massUnit == ProfileMassUnit::lb;
    if (m_weightFieldUnit != m_massUnit) {
        m_weightFieldUnit = m_massUnit;
        m_weight->setRange(pounds ? minimumWeightLb : minimumWeightKg, pounds ? maximumWeightLb : maximumWeightKg);
        m_weight->setStep(pounds ? 1 : 0.5);
        m_weight->setFormatter([pounds](double value) { return formatDecimal(pounds ? 0 : 1, value); });
        m_weight->setSuffixKey(pounds ? QStringLiteral("onboarding.profile.weight_unit_lb")
                                      : QStringLiteral("onboarding.profile.weight_unit_kg"));
    }
    // Shown as stored, even where that lies outside the row's range: it is rewritten only when edited, and
    // marked, since the store would refuse it as it is.
    if (profile) {
        // For example, a stored 70 kg shows as 70 × 2.20462 ≈ 154.3 lb, written with no decimals
        // as 154.
        m_weight->setValue(pounds ? profile->weightKg * poundsPerKilogram : profile->weightKg);
        // Judged on the stored kilograms, so exactly 30 or 250 kg is valid in either unit. A NaN
        // fails both tests and is marked.
        m_weight->setInvalid(!(profile->weightKg >= minimumWeightKg && profile->weightKg <= maximumWeightKg));
    }
    // Runs even with no profile, since the range and suffix may have just changed.
    fitStepperWidths();
}

// The store gets the unit first, and the weight row switches straight away. If the profile then
// reports the new unit, showProfile's check sets the same mass unit again.
void ProfileSection::selectUnitSystem(UnitSystem unit) {
    m_goalUnitsModel->setUnitSystem(unit);
    m_massUnit = unit == UnitSystem::oz ? ProfileMassUnit::lb : ProfileMassUnit::kg;
    showMassUnit();
}

// A cleared outcome hides the saved toast at once, without the leaving motion.
void ProfileSection::showOutcome() {
    const std::optional<ProfileSaveOutcome>& outcome = m_profileModel->saveOutcome();
    if (!outcome) {
        m_shownOutcome.reset();
        m_toast->setPresented(false);
        takeAway(m_toast, false);
        return;
    }
    // The same outcome again while its toast is up does not start the cycle over.
    if (m_shownOutcome == outcome && m_toast->isPresented())
        return;
    // Remembered so that retranslate can rewrite the message in a new language, and so that a
    // repeat of the same outcome is recognised.
    m_shownOutcome = outcome;
    present(m_toast, localizedFormat(QStringLiteral("settings.profile.toast_saved %@"),
                                     {format(outcome->unitSystem, outcome->goalMl)}));
}

// The profile model's error takes precedence. The goal-and-units model's error shows only when the
// first is empty, and the toast goes when both are empty.
void ProfileSection::showSaveError() {
    const QString& profileError = m_profileModel->saveError();
    const QString& text = profileError.isEmpty() ? m_goalUnitsModel->saveError() : profileError;
    if (text.isEmpty()) {
        m_errorToast->setPresented(false);
        takeAway(m_errorToast, false);
        return;
    }
    present(m_errorToast, text);
}

void ProfileSection::present(InAppToast* toast, const QString& message) {
    toast->setMessage(message);
    // Off and on again: a toast already up starts its full delay over.
    toast->setPresented(false);
    toast->setPresented(true);
    // Visibility is read before show, so the entering motion runs only for a toast that was
    // hidden, and only while the page itself is visible.
    const bool wasShown = toast->isVisible();
    toast->show();
    // The strip is shown and laid out before the scroll, so ensureWidgetVisible works with the
    // page's new, shorter height.
    syncToastStrip();
    // The strip takes its room from the page's lower end, where the control just used may lie: it stays in view.
    if (QWidget* focus = QApplication::focusWidget(); focus && m_scroll->isAncestorOf(focus))
        m_scroll->ensureWidgetVisible(focus, 0, 0);
    if (!wasShown && isVisible())
        InAppToast::transition().enter(*toast);
}

void ProfileSection::takeAway(InAppToast* toast, bool animated) {
    // leave may return a picture of the toast that goes on moving after the toast is hidden;
    // without animation there is none.
    QWidget* picture = animated ? InAppToast::transition().leave(*toast) : nullptr;
    toast->hide();
    if (picture) {
        // The strip keeps its room while the picture of the leaving toast moves in it.
        m_toastStrip->setMinimumHeight(m_toastStrip->height());
        // When the picture goes, the strip may shrink again; the destructor removes these
        // connections first.
        connect(picture, &QObject::destroyed, this, [this] {
            m_toastStrip->setMinimumHeight(0);
            syncToastStrip();
        });
    }
    syncToastStrip();
}

// The strip shows while either toast is visible within it or a leaving picture holds a minimum
// height. isVisibleTo is used because the strip itself may still be hidden.
void ProfileSection::syncToastStrip() {
    const bool shows = m_toast->isVisibleTo(m_toastStrip) || m_errorToast->isVisibleTo(m_toastStrip) ||
                       m_toastStrip->minimumHeight() > 0;
    m_toastStrip->setVisible(shows);
    // At once, not at the layout's next turn: a toast coming in moves from its place.
    layout()->activate();
    m_toastStrip->layout()->activate();
}

// A language change redoes the texts, and through retranslate the profile as well. A locale change
// only redraws the profile, whose numbers are written for locale(). The base handler runs after
// either.
void ProfileSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::LocaleChange)
        showProfile();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_ProfileSection.cpp"
