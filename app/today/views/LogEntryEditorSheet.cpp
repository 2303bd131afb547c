/*
 * A card for adding or editing one hydration entry, with a drink picker, an amount stepper and a
 * time field over a `LogEntryEditorState`. Each control writes its edit into the state and calls
 * `refresh`. `refresh` derives everything else: the counted hint, the future-time error, whether
 * Save is enabled, and which face is shown. A stacked layout holds two faces: the editor at index
 * 0 and a delete confirmation at index 1. The card reports its outcome through the `saved`,
 * `cancelled` and `deleted` signals. A coarse timer calls `refresh` each minute.
 */
#include "LogEntryEditorSheet.h"

#include "app/interface/drinks/DrinkPicker.h"
#include "app/interface/widgets/ButtonRowLayout.h"
#include "app/interface/widgets/CardControls.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "app/interface/widgets/VolumeStepper.h"
#include "platform/core/LocalizedBundle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimeEdit>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

} // namespace

// The mode is moved into the state, which also holds the drinks, the day's start hour and the
// clock. The repeating coarse timer comes from the injected factory.
LogEntryEditorSheet::LogEntryEditorSheet(Mode mode, const QList<DrinkPreset>& drinks, UnitSystem unit, int dayStartHour,
                                         const Clock& clock, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_state(std::move(mode), drinks, dayStartHour, clock), m_unit(unit),
      m_minuteTimer(timers.makeTimer(Timer::Mode::repeating, Timer::Precision::coarse)),
      m_faces(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("log_editor"));
    // Matches the 280 used by `sizeHint` and the confirmation's maximum width.
    setFixedWidth(280);
    CardControls::installCardShadow(this);
    // The order matters: `refresh` maps "not confirming" to index 0 and "confirming" to index 1.
    m_faces->addWidget(buildEditor());
    m_faces->addWidget(buildConfirmation());

    // Both the main Return key and the keypad Enter save.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // With this context the keys work only while the focus is inside the card. They are kept
        // in `m_shortcuts` so `refresh` can switch them off.
        auto* shortcut = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &LogEntryEditorSheet::save);
        m_shortcuts.append(shortcut);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &LogEntryEditorSheet::cancel);
    m_shortcuts.append(escape);

    // "In the future" moves with the clock while the card is open.
    connect(m_minuteTimer.get(), &Timer::timeout, this, &LogEntryEditorSheet::refresh);
    // Without this tick, a time that was in the future when typed would keep its error after it
    // had passed.
    m_minuteTimer->start(std::chrono::minutes(1));
    // Brings the hint, error, Save button and face into line with the initial state before the
    // card is shown.
    refresh();
}

LogEntryEditorSheet::~LogEntryEditorSheet() {
    // Destroyed as a window of its own, the card loses the focus only in QWidget's destructor, once its
    // state is gone: the amount field must not commit into it then.
    NumericStepper::detachFromForm(this);
    // Nor may the time field, which reports a time still being typed when it loses the focus: that time
    // goes with the card.
    QObject::disconnect(m_time, nullptr, this, nullptr);
    m_time->blockSignals(true);
}

QWidget* LogEntryEditorSheet::buildEditor() {
    auto* face = new QWidget(this);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    // The mode decides the title, whether the picker offers the logged drink, whether a delete
    // button exists and which label Save carries.
    const bool editing = m_state.mode().isEdit();

    column->addWidget(CardControls::label(
        localizedString(editing ? QStringLiteral("log_editor.title_edit") : QStringLiteral("log_editor.title_add")),
        Font::sectionTitle, Color::textPrimary, face));

    auto* drink = CardControls::group(4);
    QLabel* drinkLabel = CardControls::label(localizedString(QStringLiteral("log_editor.drink_label")), Font::caption,
                                             Color::textSecondary, face);
    drink->addWidget(drinkLabel);
    m_picker = new DrinkPicker(face);
    m_picker->setLabel(drinkLabel->text());
    std::optional<DrinkPicker::LoggedAs> loggedAs;
    // When editing, the picker can show the drink exactly as it was recorded, even if no current
    // preset matches it.
    if (editing)
        loggedAs = DrinkPicker::LoggedAs{m_state.recordedDrinkName(), m_state.recordedDrinkIcon()};
    m_picker->setPresets(m_state.drinks(), loggedAs);
    m_picker->setSelection(m_state.choice());
    // The state is updated before `refresh`, so the hint and Save button read the new choice.
    connect(m_picker, &DrinkPicker::selectionChanged, this, [this](const std::optional<DrinkChoice>& choice) {
        m_state.setChoice(choice);
        refresh();
    });
    drink->addWidget(m_picker);
    column->addLayout(drink);

    auto* amount = CardControls::group(4);
    QLabel* amountLabel = CardControls::label(localizedString(QStringLiteral("log_editor.amount_label")), Font::caption,
                                              Color::textSecondary, face);
    amount->addWidget(amountLabel);
    m_amount = new VolumeStepper(face);
    m_amount->setObjectName(QStringLiteral("log_editor.amount"));
    m_amount->setAccessibleName(amountLabel->text());
    m_amount->stepper()->setAccessibilityLabelKey(QStringLiteral("log_editor.amount_label"));
    m_amount->setUnitSystem(m_unit);
    m_amount->setAmountMl(m_state.amountMl());
    connect(m_amount, &VolumeStepper::amountMlEdited, this, [this](double amountMl) {
        m_state.setAmountMl(amountMl);
        refresh();
    });
    amount->addWidget(m_amount);
    auto* note = new StepperNote(m_amount->stepper(), face);
    note->setObjectName(QStringLiteral("log_editor.amount.note"));
    amount->addWidget(note);
    // Starts empty and hidden or filled by `refresh`, depending on whether the state has a counted
    // hint.
    m_countedHint = CardControls::label(QString(), Font::micro, Color::textTertiary, face);
    amount->addWidget(m_countedHint);
    column->addLayout(amount);

    auto* time = CardControls::group(4);
    m_time = new TimePickerControl(face);
    m_time->setObjectName(QStringLiteral("log_editor.time"));
    m_time->setTitleKey(QStringLiteral("log_editor.time_label"));
    m_time->setAccessibleName(localizedString(QStringLiteral("log_editor.time_label")));
    m_time->setTimeZone(processTimeZone());
    // Only its hour and minute count; the date shown is the one the entry starts with.
    const HydrationLog* log = m_state.mode().log();
    // An edited entry shows its own timestamp. A new one shows the state's resolved time, or the
    // current UTC time when there is none.
    m_time->setDateTime(log ? log->timestamp : m_state.resolvedTimestamp().value_or(QDateTime::currentDateTimeUtc()));
    connect(m_time, &TimePickerControl::dateTimeEdited, this, [this](const QDateTime& picked) {
        // Only the wall-clock time in the process zone goes into the state. The state pairs it
        // with the date.
        m_state.setTime(picked.toTimeZone(processTimeZone()).time());
        refresh();
    });
    time->addWidget(m_time);
    // Always created; `refresh` shows it only while the chosen time is in the future.
    m_futureError = CardControls::label(localizedString(QStringLiteral("log_editor.time_future_error")), Font::caption,
                                        Color::danger, face);
    time->addWidget(m_futureError);
    column->addLayout(time);

    auto* actions = new ButtonRowLayout;
    if (editing) {
        m_delete = new PlainButton(face);
        m_delete->setObjectName(QStringLiteral("log_editor.delete"));
        const QString deleteText = localizedString(QStringLiteral("common.delete"));
        m_delete->setAccessibleName(deleteText);
        m_delete->setToolTip(deleteText);
        m_delete->setFixedHint(QSize(26, 26));
        m_delete->setPainter([](QPainter& painter, const QRectF& box, const PlainButton&) {
            // Insetting 4 px on each side draws an 18 × 18 symbol inside the 26 × 26 button.
            PopoverStyle::paintSymbol(painter, QStringLiteral("trash"), box.adjusted(4, 4, -4, -4),
                                      PopoverStyle::color(Color::danger));
        });
        connect(m_delete, &QAbstractButton::clicked, this, &LogEntryEditorSheet::askToDelete);
        actions->addLeading(m_delete);
    }
    NerloButton* cancelButton = CardControls::cancelButton(face);
    cancelButton->setObjectName(QStringLiteral("log_editor.cancel"));
    connect(cancelButton, &QAbstractButton::clicked, this, &LogEntryEditorSheet::cancel);
    actions->addTrailing(cancelButton);
    // The key differs by mode, but the object name is the same in both.
    m_save =
        CardControls::primaryButton(editing ? QStringLiteral("log_editor.save") : QStringLiteral("common.add"), face);
    m_save->setObjectName(QStringLiteral("log_editor.save"));
    connect(m_save, &QAbstractButton::clicked, this, &LogEntryEditorSheet::save);
    actions->addTrailing(m_save);
    column->addLayout(actions);

    // Tab moves from picker to amount to time, then to delete (when editing), cancel and save.
    // Each pair is chained in turn.
    QList<QWidget*> order;
    order << m_picker->field() << m_amount->stepper()->field() << m_time->editor();
    if (m_delete)
        order.append(m_delete);
    order << cancelButton << m_save;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    return face;
}

QWidget* LogEntryEditorSheet::buildConfirmation() {
    auto* face = new QWidget(this);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    m_confirmation = new ConfirmModal(ConfirmModal::Texts{.titleKey = QStringLiteral("timeline.entry.delete_title"),
                                                          .messageKey = QStringLiteral("log_editor.delete_confirm"),
                                                          .confirmLabelKey = QStringLiteral("common.delete"),
                                                          .cancelLabelKey = QStringLiteral("confirm.cancel")},
                                      true, std::nullopt, face);
    m_confirmation->setObjectName(QStringLiteral("log_editor.confirm"));
    m_confirmation->setMaximumWidth(280);
    // Cancelling drops back to the editor face, then puts the focus on the amount field.
    connect(m_confirmation, &ConfirmModal::cancelled, this, [this] {
        m_state.setConfirmingDelete(false);
        refresh();
        focusFirstControl();
    });
    connect(m_confirmation, &ConfirmModal::confirmed, this, [this] {
        // Disabled at once, so a second press cannot send `deleted` again while the owner handles
        // the first.
        m_confirmation->setEnabled(false);
        Q_EMIT deleted();
    });
    column->addWidget(m_confirmation);
    // Keeps the confirmation at the top of the card's area rather than spread over it.
    column->addStretch(1);
    return face;
}

void LogEntryEditorSheet::restoreDraft(const LogEntryEditorState& earlier) {
    // Remembered so the time field is rewritten only when the restored draft changes the time. If
    // the draft's time cannot be resolved, the field keeps what it shows.
    const QTime shownTime = m_state.time();
    m_state.restoreDraft(earlier);
    m_picker->setSelection(m_state.choice());
    m_amount->setAmountMl(m_state.amountMl());
    if (m_state.time() != shownTime) {
        if (const std::optional<QDateTime> picked = m_state.resolvedTimestamp())
            m_time->setDateTime(*picked);
    }
    refresh();
}

bool LogEntryEditorSheet::isShowingFutureError() const {
    // `isHidden` reflects `refresh`'s explicit show or hide even while the card itself is not on
    // screen. `isVisible` would not.
    return !m_futureError->isHidden();
}

void LogEntryEditorSheet::save() {
    // A corrected amount is shown, with why, and waits for the next Save.
    const bool asTyped = NumericStepper::commitDrafts(this);
    // Runs even when the commit corrected the amount, so the hint and Save button reflect the
    // corrected value.
    refresh();
    if (!asTyped)
        return;
    // Nothing is sent when the state cannot make a draft.
    if (const auto draft = m_state.makeDraft())
        Q_EMIT saved(*draft);
}

void LogEntryEditorSheet::cancel() {
    Q_EMIT cancelled();
}

void LogEntryEditorSheet::askToDelete() {
    // Only an edited entry can be deleted; in add mode this does nothing.
    if (!m_state.mode().isEdit())
        return;
    m_state.setConfirmingDelete(true);
    refresh();
    // The focus goes to the confirm button, so Return answers the confirmation.
    m_confirmation->confirmButton()->setFocus(Qt::OtherFocusReason);
}

void LogEntryEditorSheet::focusFirstControl() {
    if (m_state.confirmingDelete())
        m_confirmation->confirmButton()->setFocus(Qt::OtherFocusReason);
    else
        m_amount->stepper()->focusAsOpened();
}

void LogEntryEditorSheet::refresh() {
    const int face = m_state.confirmingDelete() ? 1 : 0;
    // Only a change of face resizes the card and repaints it, because `paintEvent` draws the card
    // only on the editor face.
    if (m_faces->currentIndex() != face) {
        m_faces->setCurrentIndex(face);
        fitToFace();
        update();
    }
    const auto hint = m_state.countedHint(m_unit);
    m_countedHint->setText(hint.value_or(QString()));
    m_countedHint->setVisible(bool(hint));
    const bool future = m_state.isInFuture();
    m_futureError->setVisible(future);
    m_time->setInvalid(future);
    // Save follows the state's own rule, which `save` then checks again through `makeDraft`.
    m_save->setEnabled(m_state.canSave());
    // The confirmation answers Return and Escape itself.
    for (QShortcut* shortcut : m_shortcuts)
        shortcut->setEnabled(!m_state.confirmingDelete());
}

QSize LogEntryEditorSheet::sizeHint() const {
    return {280, heightForWidth(280)};
}

int LogEntryEditorSheet::heightForWidth(int width) const {
    // The height is the current face's. The editor and the confirmation differ, and `fitToFace`
    // depends on this.
    const QWidget* face = m_faces->currentWidget();
    if (!face)
        return QWidget::sizeHint().height();
    return face->hasHeightForWidth() ? face->heightForWidth(width) : face->sizeHint().height();
}

void LogEntryEditorSheet::fitToFace() {
    updateGeometry();
    QWidget* host = parentWidget();
    if (!host)
        return;
    // Centred in the backdrop with its margin, as the backdrop places a card.
    const int width = std::min(sizeHint().width(), host->width() - 32);
    QRect area(0, 0, width, std::min(heightForWidth(width), host->height() - 32));
    // Centred on the host's own rectangle, since the card's geometry is in the host's coordinates.
    area.moveCenter(host->rect().center());
    setGeometry(area);
}

void LogEntryEditorSheet::paintEvent(QPaintEvent*) {
    // The confirmation draws its own card.
    if (!m_state.confirmingDelete())
        CardControls::paintCard(this);
}

} // namespace Nerlo

#include "moc_LogEntryEditorSheet.cpp"
