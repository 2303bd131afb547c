/*
 * Builds the reminder-mode step as a vertical card-style radio group with a notification option
 * and a silent option. Each option's value is its mode's stored text. A choice copies the model's
 * draft, replaces only the reminder mode and hands the copy back through setDraft. Every
 * draftChanged re-selects the button from the draft, so the group shows what the model holds.
 */
#include "Step4Reminders.h"

#include "KeyedLabel.h"
#include "app/onboarding/models/OnboardingViewModel.h"

#include <QVBoxLayout>

namespace Nerlo {

const QList<RadioOption>& Step4Reminders::options() {
    // Built once on the first call and shared by every instance; the selection handler parses the
    // stored texts given here back into modes.
    static const QList<RadioOption> options{
        {toStoredText(ReminderMode::notification), QStringLiteral("settings.reminders.mode.notification_label"),
         QStringLiteral("settings.reminders.mode.notification_description"), true},
        {toStoredText(ReminderMode::silent), QStringLiteral("settings.reminders.mode.silent_label"),
         QStringLiteral("settings.reminders.mode.silent_description"), false},
    };
    return options;
}

Step4Reminders::Step4Reminders(OnboardingViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel) {
    setObjectName(QStringLiteral("onboarding.step.reminders"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    layout->addWidget(new KeyedLabel(QStringLiteral("onboarding.reminders.title"), NerloFont::sectionTitle,
                                     ColorToken::TextPrimary, this));

    m_modes = new RadioGroup(options(), RadioGroupVariant::card, RadioGroupAxis::vertical, this);
    m_modes->setObjectName(QStringLiteral("onboarding.reminders.mode"));
    // Each button is named after the group followed by its option's stored text.
    for (RadioOptionButton* button : m_modes->buttons())
        button->setObjectName(QStringLiteral("onboarding.reminders.mode.") + button->option().value.toString());
    layout->addWidget(m_modes);
    layout->addStretch(1);

    connect(m_modes, &RadioGroup::selectionChosen, this, [this](const QVariant& value) {
        OnboardingDraft draft = m_viewModel.draft();
        // Text that does not parse keeps the current mode, so the draft is unchanged and setDraft
        // emits nothing.
        draft.reminderMode = fromStoredText<ReminderMode>(value.toString()).value_or(draft.reminderMode);
        m_viewModel.setDraft(draft);
    });
    connect(&m_viewModel, &OnboardingViewModel::draftChanged, this, &Step4Reminders::showDraft);
    // Sets the initial selection from the draft the model was given.
    showDraft();
}

void Step4Reminders::showDraft() {
    m_modes->setSelection(toStoredText(m_viewModel.draft().reminderMode));
}

} // namespace Nerlo

#include "moc_Step4Reminders.cpp"
