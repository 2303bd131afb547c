/*
 * A fixed-width card for logging a custom amount of a drink. m_state holds the amount and the
 * drink. Each control writes its change into m_state and calls refresh, which copies the state's
 * amount back into the stepper, sets the range hint and enables Add from canSubmit. Recent amounts
 * become chips that set the amount by hand. Return, Enter and Escape shortcuts reach submit and
 * cancel from anywhere inside the card, and submit emits submitted only once the drafts commit and
 * the state allows it.
 */
#include "CustomAmountSheet.h"

#include "app/interface/drinks/DrinkPicker.h"
#include "app/interface/widgets/ButtonRowLayout.h"
#include "app/interface/widgets/CardControls.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/VolumeStepper.h"
#include "platform/core/LocalizedBundle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

// With the padding taken off both sides, 232 pixels are left for a row of recent-amount chips.
constexpr int cardWidth = 280;
constexpr int cardPadding = 24;
constexpr int chipSpacing = 8;

} // namespace

CustomAmountSheet::CustomAmountSheet(const QList<double>& recents, const QList<DrinkPreset>& drinks, UnitSystem unit,
                                     QWidget* parent)
    : QWidget(parent), m_state(drinks), m_unit(unit), m_picker(new DrinkPicker(this)),
      m_amount(new VolumeStepper(this)), m_hint(new QLabel(this)), m_cancel(CardControls::cancelButton(this)),
      m_add(CardControls::primaryButton(QStringLiteral("common.add"), this)) {
    setObjectName(QStringLiteral("popover.customamount"));
    setFixedWidth(cardWidth);
    CardControls::installCardShadow(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(16);

    auto* header = CardControls::group(4);
    header->addWidget(CardControls::label(localizedString(QStringLiteral("popover.quickadd.custom")),
                                          Font::sectionTitle, Color::textPrimary, this));
    header->addWidget(CardControls::label(localizedString(QStringLiteral("popover.customamount.caption")),
                                          Font::caption, Color::textSecondary, this));
    column->addLayout(header);

    auto* drink = CardControls::group(4);
    QLabel* drinkLabel = CardControls::label(localizedString(QStringLiteral("popover.customamount.drink_label")),
                                             Font::caption, Color::textSecondary, this);
    drink->addWidget(drinkLabel);
    m_picker->setPresets(drinks);
    // Set before the selectionChanged connection below, so this first selection does not reach
    // m_state.
    m_picker->setSelection(DrinkChoice::water());
    m_picker->setLabel(drinkLabel->text());
    drink->addWidget(m_picker);
    column->addLayout(drink);
    connect(m_picker, &DrinkPicker::selectionChanged, this, [this](const std::optional<DrinkChoice>& choice) {
        // An amount typed counts as set by hand before a preset's volume could take its place.
        NumericStepper::commitDrafts(this);
        m_state.setChoice(choice);
        // The picker is set back to the choice m_state kept, which need not be the one just
        // emitted.
        m_picker->setSelection(m_state.choice());
        refresh();
    });

    auto* amount = CardControls::group(4);
    m_amount->setObjectName(QStringLiteral("popover.customamount.field"));
    m_amount->setUnitSystem(unit);
    // The stepper starts at the state's amount; after this, refresh keeps the two in step.
    m_amount->setAmountMl(m_state.amountMl());
    m_amount->setAccessibleName(localizedString(QStringLiteral("log_editor.amount_label")));
    m_amount->stepper()->setAccessibilityLabelKey(QStringLiteral("log_editor.amount_label"));
    amount->addWidget(m_amount);
    auto* note = new StepperNote(m_amount->stepper(), this);
    note->setObjectName(QStringLiteral("popover.customamount.field.note"));
    amount->addWidget(note);
    PopoverStyle::styleLabel(m_hint, Font::micro, Color::textTertiary);
    amount->addWidget(m_hint);
    column->addLayout(amount);
    connect(m_amount, &VolumeStepper::amountMlEdited, this, [this](double amountMl) {
        // An edit in the stepper is recorded as an amount set by hand, not as one following a
        // preset.
        m_state.setAmountByHand(amountMl);
        refresh();
    });

    auto* recentGroup = CardControls::group(8);
    recentGroup->addWidget(CardControls::label(localizedString(QStringLiteral("popover.quickadd.recents_heading")),
                                               Font::caption, Color::textSecondary, this));
    if (recents.isEmpty()) {
        recentGroup->addWidget(CardControls::label(localizedString(QStringLiteral("quickadd.custom.empty")),
                                                   Font::caption, Color::textTertiary, this));
    } else {
        // Each chip keeps its label's padding: a chip that does not fit beside the ones before it starts another
        // row (four amounts of four digits take two).
        QHBoxLayout* chips = nullptr;
        // Each row starts `used` at minus the spacing, so its first chip adds no gap. With chips
        // 60 wide, `used` runs 60, 128, 196; a fourth chip would reach 196 + 8 + 60 = 264, which
        // is over 232, so it opens a second row.
        int used = 0;
        for (double recent : recents) {
            PlainButton* chip = CardControls::amountChip(format(unit, recent), this);
            connect(chip, &QAbstractButton::clicked, this, [this, recent] {
                // The state comes first, then the stepper shows the chip's amount, so refresh
                // finds the two equal.
                m_state.setAmountByHand(recent);
                m_amount->replaceAmountMl(recent);
                refresh();
            });
            const int width = chip->sizeHint().width();
            if (!chips || used + chipSpacing + width > cardWidth - 2 * cardPadding) {
                // A stretch closes the finished row and keeps its chips at the leading edge.
                if (chips)
                    chips->addStretch(1);
                chips = new QHBoxLayout;
                chips->setSpacing(chipSpacing);
                recentGroup->addLayout(chips);
                used = -chipSpacing;
            }
            chips->addWidget(chip);
            used += chipSpacing + width;
            m_recentChips.append(chip);
        }
        // `chips` is never null here, because a non-empty list makes at least one row in the loop.
        chips->addStretch(1);
    }
    column->addLayout(recentGroup);

    auto* actions = new ButtonRowLayout;
    actions->addTrailing(m_cancel);
    m_add->setObjectName(QStringLiteral("popover.customamount.confirm"));
    actions->addTrailing(m_add);
    column->addLayout(actions);
    connect(m_cancel, &QAbstractButton::clicked, this, &CustomAmountSheet::cancel);
    connect(m_add, &QAbstractButton::clicked, this, &CustomAmountSheet::submit);

    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // WidgetWithChildrenShortcut: the key works only while the focus is in this card or one of
        // its children.
        auto* shortcut = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &CustomAmountSheet::submit);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &CustomAmountSheet::cancel);

    QList<QWidget*> order;
    order << m_picker->field() << m_amount->stepper()->field();
    for (PlainButton* chip : m_recentChips)
        order.append(chip);
    order << m_cancel << m_add;
    // Chains each pair in turn, so Tab runs picker, amount, the chips in list order, Cancel, Add.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // The first refresh sets the hint and Add's enabled state before the card is shown.
    refresh();
}

CustomAmountSheet::~CustomAmountSheet() {
    // Destroyed as a window of its own, the card loses the focus only in QWidget's destructor, once its
    // state is gone: the amount field must not commit into it then.
    NumericStepper::detachFromForm(this);
}

QString CustomAmountSheet::hintText() const {
    // The state words the allowed range in the card's unit.
    return m_state.rangeHint(m_unit);
}

void CustomAmountSheet::restoreDraft(const CustomAmountState& earlier) {
    m_state.restoreDraft(earlier);
    // The picker follows the restored choice, then refresh brings the amount field, the hint and
    // Add in line.
    m_picker->setSelection(m_state.choice());
    refresh();
}

void CustomAmountSheet::submit() {
    // A corrected amount is shown, with why, and waits for the next Add.
    if (!NumericStepper::commitDrafts(this))
        return;
    if (!m_state.canSubmit())
        return;
    // Recorded before refresh, so Add, read from canSubmit, shows the pending submit, and a second
    // Return stops at the check above.
    m_state.setSubmitting(true);
    refresh();
    // The amount and drink come from m_state, not from the widgets.
    Q_EMIT submitted(m_state.amountMl(), m_state.choice());
}

void CustomAmountSheet::cancel() {
    Q_EMIT cancelled();
}

void CustomAmountSheet::focusFirstControl() {
    // The focus goes to the amount, even though the tab order starts at the picker.
    m_amount->stepper()->focusAsOpened();
}

void CustomAmountSheet::refresh() {
    // The stepper is written only when it differs, so after an edit from the stepper itself the
    // field is left as typed.
    if (m_amount->amountMl() != m_state.amountMl())
        m_amount->setAmountMl(m_state.amountMl());
    m_hint->setText(hintText());
    m_add->setEnabled(m_state.canSubmit());
}

QSize CustomAmountSheet::sizeHint() const {
    // 280 is the same as cardWidth and the fixed width; the height comes from the layout.
    return {280, QWidget::sizeHint().height()};
}

void CustomAmountSheet::paintEvent(QPaintEvent*) {
    // Only the surface and outline are painted here; the shadow is drawn by the effect from
    // installCardShadow.
    CardControls::paintCard(this);
}

} // namespace Nerlo

#include "moc_CustomAmountSheet.cpp"
