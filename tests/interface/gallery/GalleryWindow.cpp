/*
 * Builds one window that shows the interface kit's controls side by side, many of them in more
 * than one state: enabled, disabled, tinted, invalid, read-only or in the compact settings look.
 * Two local helpers do the layout work. `section` puts a small secondary-coloured heading above a
 * layout, and `row` lines widgets up horizontally. The constructor creates and configures each
 * control, then places each finished section in a grid cell. Rows 0, 1 and 4 span both columns,
 * while rows 2 and 3 hold two sections each. Every widget and layout is created with `new` and
 * handed to a layout, so the window ends up owning all of them. The localized accessible names set
 * here are what the gallery's accessibility walk reads in each language.
 */
#include "GalleryWindow.h"

#include "app/interface/widgets/BrandLogo.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/DragHandle.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/interface/widgets/InAppToast.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/RadioGroup.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/interface/widgets/UnitToggle.h"
#include "app/interface/widgets/VolumeStepper.h"
#include "platform/core/LocalizedBundle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo::Gallery {

namespace {

// Returns a widget with no parent; adding it to the grid reparents it to the window. Zero margins
// leave the grid's spacing as the only gap between sections, and the 8 px spacing separates the
// heading from its content.
QWidget* section(const QString& heading, QLayout* content) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* title = new TokenLabel(NerloFont::label, ColorToken::TextSecondary);
    title->setText(heading);
    column->addWidget(title);
    // The content layout must not already belong to another widget or layout, because addLayout
    // makes it a child of the column.
    column->addLayout(content);
    return box;
}

// Spacing is 12 px. With `stretch` true, a trailing stretch keeps the widgets at their size hints
// and packs them to the left. With `stretch` false, as for the two volume steppers, the widgets
// share the whole width.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(12);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretch)
        layout->addStretch();
    return layout;
}

} // namespace

// The grid is created with `this` as its parent, so it becomes the window's layout. Sections are
// then added row by row, and each widget is reparented to the window as soon as its section joins
// the grid.
GalleryWindow::GalleryWindow(QWidget* parent) : EscClosableWindow(parent) {
    setWindowTitle(QStringLiteral("Nerlo interface kit"));
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(18);

    // Buttons.
    auto* primary = new NerloButton(NerloButton::Look::primary, QStringLiteral("onboarding.units.metric"));
    // The destructive button is the primary look with the Danger tint. Its disabled twin is there
    // because the controls suite expects a disabled destructive button to look neutral rather than
    // a faded red.
    auto* danger = new NerloButton(NerloButton::Look::primary, QStringLiteral("confirm.cancel"));
    danger->setTint(ColorToken::Danger);
    auto* dangerOff = new NerloButton(NerloButton::Look::primary, QStringLiteral("confirm.cancel"));
    dangerOff->setTint(ColorToken::Danger);
    dangerOff->setEnabled(false);
    auto* secondary = new NerloButton(NerloButton::Look::secondary, QStringLiteral("onboarding.units.imperial"));
    auto* secondaryOff = new NerloButton(NerloButton::Look::secondary, QStringLiteral("onboarding.units.imperial"));
    secondaryOff->setEnabled(false);
    auto* link = new NerloButton(NerloButton::Look::link, QStringLiteral("toast.dismiss"));
    // The arguments are row 0, column 0, one row high and two columns wide, so the button row runs
    // across the whole window.
    grid->addWidget(
        section(QStringLiteral("Buttons"), row({primary, danger, dangerOff, secondary, secondaryOff, link})), 0, 0, 1,
        2);

    // Fields.
    auto* rounded = new NerloTextField;
    rounded->setIcon(QStringLiteral("drop.fill"));
    rounded->setPlaceholderKey(QStringLiteral("drink_kind.water"));
    // The line edit inside the field is the element the accessibility walk reaches. It gets a
    // localized name so the gallery test's "every interactive element is named" check holds
    // whatever the placeholder shows.
    rounded->lineEdit()->setAccessibleName(localizedString(QStringLiteral("drink_kind.water")));
    auto* settingsField = new NerloTextField;
    settingsField->setSettingsField(true);
    settingsField->setText(localizedString(QStringLiteral("drink_kind.tea")));
    settingsField->lineEdit()->setAccessibleName(localizedString(QStringLiteral("drink_kind.tea")));
    auto* invalidField = new NerloTextField;
    invalidField->setSettingsField(true);
    invalidField->setInvalid(true);
    // The text is not a number and is shown together with the invalid flag, so the gallery shows
    // the error border around real content.
    invalidField->setText(QStringLiteral("12x"));
    invalidField->lineEdit()->setAccessibleName(localizedString(QStringLiteral("drink_kind.milk")));
    auto* fields = new QHBoxLayout;
    fields->setSpacing(12);
    fields->addWidget(rounded);
    fields->addWidget(settingsField);
    fields->addWidget(invalidField);
    grid->addWidget(section(QStringLiteral("Fields"), fields), 1, 0, 1, 2);

    // Steppers.
    auto* volume = new VolumeStepper;
    // The same 250 ml appears twice, once in millilitres and once in fluid ounces. The controls
    // suite expects the ounce version to read "8.5".
    volume->setAmountMl(250);
    auto* ounces = new VolumeStepper;
    ounces->setUnitSystem(UnitSystem::oz);
    ounces->setAmountMl(250);
    // This stepper's range is 20 to 120, starting at 35, in the compact settings look. Its
    // accessible name comes from a localization key, not from visible text.
    auto* compact = new IntegerStepper;
    compact->setRange(20, 120);
    compact->setIntValue(35);
    compact->setSettingsField(true);
    compact->setAccessibilityLabelKey(QStringLiteral("onboarding.profile.units_label"));
    // Read-only mode shows the value as text. The controls suite expects both step buttons and the
    // field to be hidden in this mode, while the accessible value still reads the number.
    auto* readOnly = new NumericStepper;
    readOnly->setReadOnly(true);
    readOnly->setValue(1500);
    readOnly->setSuffixKey(QStringLiteral("unit.suffix.ml"));
    readOnly->setAccessibilityLabelKey(QStringLiteral("popover.custom_amount.a11y_ml"));
    auto* invalidStepper = new IntegerStepper;
    invalidStepper->setRange(0, 10);
    // The value sits exactly at the upper end of the 0 to 10 range while the stepper is flagged
    // invalid. This combines a boundary value with the error look.
    invalidStepper->setIntValue(10);
    invalidStepper->setInvalid(true);
    invalidStepper->setAccessibilityLabelKey(QStringLiteral("onboarding.profile.units_label"));
    auto* steppers = new QVBoxLayout;
    steppers->setSpacing(10);
    steppers->addLayout(row({volume, ounces}, false));
    steppers->addLayout(row({compact, readOnly, invalidStepper}));
    // With no span given, the section takes only column 0 of row 2, leaving column 1 for the time
    // pickers.
    grid->addWidget(section(QStringLiteral("Steppers"), steppers), 2, 0);

    // Time pickers.
    auto* titled = new TimePickerControl;
    titled->setTitleKey(QStringLiteral("time_picker.accessibility.label"));
    // Hours 6 through 22 are allowed. The first picker starts inside that range, the second uses
    // the settings look, and the third starts at 04:00, outside the range. The controls suite
    // shows a time set from outside is displayed as it is, not clamped.
    titled->setAllowedHourRange(std::pair{6, 22});
    // A fixed date and time make every run of the gallery show the same values.
    titled->setDateTime(QDateTime(QDate(2027, 3, 26), QTime(8, 5)));
    auto* settingsTime = new TimePickerControl;
    settingsTime->setSettingsField(true);
    settingsTime->setDateTime(QDateTime(QDate(2027, 3, 26), QTime(22, 30)));
    auto* invalidTime = new TimePickerControl;
    invalidTime->setInvalid(true);
    invalidTime->setDateTime(QDateTime(QDate(2027, 3, 26), QTime(4, 0)));
    auto* times = new QVBoxLayout;
    times->addWidget(titled);
    times->addLayout(row({settingsTime, invalidTime}));
    grid->addWidget(section(QStringLiteral("Time"), times), 2, 1);

    // Choices.
    auto* toggle = UnitToggle::forUnitSystem();
    toggle->setSelection(QVariant::fromValue(UnitSystem::oz));
    auto* dropdown = new NerloDropdown;
    dropdown->setAccessibleName(localizedString(QStringLiteral("drink_kind.water")));
    // Each option has an id, a label key, an optional icon and an optional literal text. The third
    // option has an empty key and a literal text instead. The controls suite shows the literal
    // text is what such an option displays.
    dropdown->setOptions({{1, QStringLiteral("drink_kind.water"), QStringLiteral("\U0001F4A7"), std::nullopt},
                          {2, QStringLiteral("drink_kind.tea"), QStringLiteral("\U0001F375"), std::nullopt},
                          {3, QString(), std::nullopt, QStringLiteral("Flat white")}});
    // Id 1 is the first option, so its icon and label show in the closed dropdown.
    dropdown->setSelection(1);
    auto* settingsDropdown = new NerloDropdown;
    settingsDropdown->setSettingsField(true);
    settingsDropdown->setAccessibleName(localizedString(QStringLiteral("onboarding.profile.units_label")));
    // These options use only the id and key fields. Selection 2 picks the second option, making
    // the settings dropdown show a non-default choice.
    settingsDropdown->setOptions(
        {{1, QStringLiteral("onboarding.units.metric")}, {2, QStringLiteral("onboarding.units.imperial")}});
    settingsDropdown->setSelection(2);
    auto* choices = new QVBoxLayout;
    choices->setSpacing(10);
    choices->addWidget(toggle);
    choices->addWidget(dropdown);
    choices->addLayout(row({settingsDropdown}));
    grid->addWidget(section(QStringLiteral("Choices"), choices), 3, 0);

    // The options use integer ids with a label key. The fourth field is set to true only on the
    // first option of each group.
    auto* radios = new RadioGroup({{1, QStringLiteral("drink_kind.water"), std::nullopt, true},
                                   {2, QStringLiteral("drink_kind.tea")},
                                   {3, QStringLiteral("drink_kind.milk")}},
                                  RadioGroupVariant::standard, RadioGroupAxis::horizontal);
    // Selecting id 2 checks the second radio, not the first, so the checked look appears away from
    // the row's start.
    radios->setSelection(2);
    auto* cards = new RadioGroup(
        {{1, QStringLiteral("onboarding.units.metric"), QStringLiteral("drag_handle.accessibility.label"), true},
         {2, QStringLiteral("onboarding.units.imperial"), QStringLiteral("toast.dismiss")}},
        RadioGroupVariant::card, RadioGroupAxis::vertical);
    cards->setSelection(1);
    auto* radioColumn = new QVBoxLayout;
    radioColumn->addWidget(radios);
    radioColumn->addWidget(cards);
    grid->addWidget(section(QStringLiteral("Radio groups"), radioColumn), 3, 1);

    // Cards, notices and small pieces.
    auto* card = new ConfirmModal({QStringLiteral("drink_kind.coffee"),
                                   QStringLiteral("drag_handle.accessibility.label"), QStringLiteral("confirm.cancel")},
                                  true, QStringLiteral("DELETE"));
    card->setFixedWidth(340);
    auto* toasts = new QVBoxLayout;
    toasts->setSpacing(8);
    // One toast is made for each of the three kinds, each with a delay of 0. The controls suite
    // expects a zero delay never to start a countdown, so these toasts stay on screen.
    for (const auto kind : {InAppToastKind::info, InAppToastKind::success, InAppToastKind::warning}) {
        auto* toast = new InAppToast(QStringLiteral("onboarding.units.metric"), kind, 0);
        // setPresented(true) shows each toast straight away, without waiting for any trigger.
        toast->setPresented(true);
        toasts->addWidget(toast);
    }
    auto* pieces = new QHBoxLayout;
    pieces->setSpacing(16);
    // This is the only logo in the window. The gallery test expects exactly one element with the
    // Graphic role.
    pieces->addWidget(new BrandLogo(28));
    pieces->addWidget(new DragHandle);
    // The content has a label key and an action, here a lambda that does nothing. The controls
    // suite expects the action button only when both are present, so this view shows its button.
    pieces->addWidget(new EmptyStateView({QStringLiteral("drop.fill"), QStringLiteral("drink_kind.water"),
                                          QStringLiteral("drag_handle.accessibility.label"),
                                          QStringLiteral("onboarding.units.metric"), [] {}, true}));
    pieces->addStretch();
    toasts->addLayout(pieces);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(24);
    // The card keeps its fixed width and sits at the top. The toast column gets stretch factor 1,
    // so it takes all remaining width.
    bottom->addWidget(card, 0, Qt::AlignTop);
    bottom->addLayout(toasts, 1);
    grid->addWidget(section(QStringLiteral("Cards and notices"), bottom), 4, 0, 1, 2);
    // Row 5 has no widgets. Its stretch soaks up any spare height, which keeps the sections packed
    // at the top when the window grows.
    grid->setRowStretch(5, 1);
}

} // namespace Nerlo::Gallery
