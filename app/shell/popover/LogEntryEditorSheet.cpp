/*
 * A card for adding a log entry or editing one, with two faces in m_faces: the editor at index 0
 * and the delete confirmation at index 1. m_state holds the mode, drink, amount, time and whether
 * a delete is being confirmed. Each control writes its change there and calls refresh, which picks
 * the face and updates the counted hint, the future-time error and Save. A repeating one-minute
 * timer also calls refresh, so the future check follows the clock. The card emits saved with the
 * state's draft, cancelled, or deleted after the delete is confirmed.
 */
#include "LogEntryEditorSheet.h"

#include "CardControls.h"
#include "PlainButton.h"
#include "PopoverStyle.h"
#include "app/settings/DrinkPicker.h"
#include "platform/LocalizedBundle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTimeEdit>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

// Word wrap lets a long translation take more lines inside the card's 280 pixels.
QLabel* label(const QString& text, Font font, Color color, QWidget* parent) {
    auto* result = new QLabel(text, parent);
    PopoverStyle::styleLabel(result, font, color);
    result->setWordWrap(true);
    return result;
}

// No margins, so only the spacing separates a caption from its control.
QVBoxLayout* group(int spacing) {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

LogEntryEditorSheet::LogEntryEditorSheet(Mode mode, const QList<DrinkPreset>& drinks, UnitSystem unit, int dayStartHour,
                                         const Clock& clock, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_state(std::move(mode), drinks, dayStartHour, clock), m_unit(unit),
      m_minuteTimer(timers.makeTimer(Timer::Mode::repeating, Timer::Precision::coarse)),
      m_faces(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("log_editor"));
    setFixedWidth(280);
    CardControls::installCardShadow(this);
    // Added in this order because refresh maps confirmingDelete to index 1 and otherwise to 0.
    // buildEditor also creates the controls refresh reads, so refresh can run only after it.
    m_faces->addWidget(buildEditor());
    m_faces->addWidget(buildConfirmation());

    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // On the confirmation face Return does nothing, so a delete can be confirmed only
            // through its button.
            if (!m_state.confirmingDelete())
                save();
        });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // Escape on the confirmation face goes back to the editor with the focus on the amount; on
        // the editor it cancels the card.
        if (m_state.confirmingDelete()) {
            m_state.setConfirmingDelete(false);
            refresh();
            focusFirstControl();
        } else {
            cancel();
        }
    });

    // "In the future" moves with the clock while the card is open.
    connect(m_minuteTimer.get(), &Timer::timeout, this, &LogEntryEditorSheet::refresh);
    // A coarse timer is enough, since the shown time has minute resolution.
    m_minuteTimer->start(std::chrono::minutes(1));
    refresh();
}

LogEntryEditorSheet::~LogEntryEditorSheet() = default;

QWidget* LogEntryEditorSheet::buildEditor() {
    auto* face = new QWidget(this);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    // `editing` decides the title, the drink as logged, the Delete button and Save's label.
    const bool editing = m_state.mode().isEdit();

    column->addWidget(label(
        localizedString(editing ? QStringLiteral("log_editor.title_edit") : QStringLiteral("log_editor.title_add")),
        Font::sectionTitle, Color::textPrimary, face));

    auto* drink = group(4);
    QLabel* drinkLabel =
        label(localizedString(QStringLiteral("log_editor.drink_label")), Font::caption, Color::textSecondary, face);
    drink->addWidget(drinkLabel);
    m_picker = new DrinkPicker(face);
    m_picker->setLabel(drinkLabel->text());
    std::optional<DrinkPicker::LoggedAs> loggedAs;
    // When editing, the drink as recorded on the entry is handed to the picker with the presets;
    // when adding, none is.
    if (editing)
        loggedAs = DrinkPicker::LoggedAs{m_state.recordedDrinkName(), m_state.recordedDrinkIcon()};
    m_picker->setPresets(m_state.drinks(), loggedAs);
    m_picker->setSelection(m_state.choice());
    connect(m_picker, &DrinkPicker::selectionChanged, this, [this](const std::optional<DrinkChoice>& choice) {
        m_state.setChoice(choice);
        refresh();
    });
    drink->addWidget(m_picker);
    column->addLayout(drink);

    auto* amount = group(4);
    QLabel* amountLabel =
        label(localizedString(QStringLiteral("log_editor.amount_label")), Font::caption, Color::textSecondary, face);
    amount->addWidget(amountLabel);
    m_amount = new AmountField(face);
    m_amount->setObjectName(QStringLiteral("log_editor.amount"));
    m_amount->setLabel(amountLabel->text());
    // The field converts the state's millilitres into this unit with its signals blocked, so this
    // setup sends no amountEdited back.
    m_amount->setUnit(m_unit);
    m_amount->setAmountMl(m_state.amountMl());
    connect(m_amount, &AmountField::amountEdited, this, [this](double amountMl) {
        m_state.setAmountMl(amountMl);
        refresh();
    });
    amount->addWidget(m_amount);
    // Starts empty; refresh fills it and shows it only when the state has a hint.
    m_countedHint = label(QString(), Font::micro, Color::textTertiary, face);
    amount->addWidget(m_countedHint);
    column->addLayout(amount);

    auto* time = group(4);
    QLabel* timeLabel =
        label(localizedString(QStringLiteral("log_editor.time_label")), Font::caption, Color::textSecondary, face);
    time->addWidget(timeLabel);
    m_time = new QTimeEdit(m_state.time(), face);
    m_time->setObjectName(QStringLiteral("log_editor.time"));
    m_time->setAccessibleName(timeLabel->text());
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    // A picked time can lie after the clock's now; refresh then shows the error below and Save
    // follows canSave.
    connect(m_time, &QTimeEdit::timeChanged, this, [this](QTime picked) {
        m_state.setTime(picked);
        refresh();
    });
    time->addWidget(m_time);
    // Has its text from the start; refresh hides it unless the state reports a time in the future.
    m_futureError =
        label(localizedString(QStringLiteral("log_editor.time_future_error")), Font::caption, Color::danger, face);
    time->addWidget(m_futureError);
    column->addLayout(time);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    if (editing) {
        m_delete = new PlainButton(face);
        m_delete->setObjectName(QStringLiteral("log_editor.delete"));
        const QString deleteText = localizedString(QStringLiteral("common.delete"));
        m_delete->setAccessibleName(deleteText);
        m_delete->setToolTip(deleteText);
        // A 26-pixel square, with the painter's 4-pixel inset leaving an 18-pixel trash symbol.
        m_delete->setFixedHint(QSize(26, 26));
        m_delete->setPainter([](QPainter& painter, const QRectF& box, const PlainButton&) {
            PopoverStyle::paintSymbol(painter, QStringLiteral("trash"), box.adjusted(4, 4, -4, -4),
                                      PopoverStyle::color(Color::danger));
        });
        // Only opens the confirmation face; the entry is not deleted here.
        connect(m_delete, &QAbstractButton::clicked, this, &LogEntryEditorSheet::askToDelete);
        actions->addWidget(m_delete);
    }
    // The stretch puts Cancel and Save at the trailing edge and leaves Delete alone at the leading
    // one.
    actions->addStretch(1);
    PlainButton* cancelButton = CardControls::cancelButton(face);
    connect(cancelButton, &QAbstractButton::clicked, this, &LogEntryEditorSheet::cancel);
    actions->addWidget(cancelButton);
    // Titled from log_editor.save when editing and from common.add when adding.
    m_save = CardControls::primaryButton(
        localizedString(editing ? QStringLiteral("log_editor.save") : QStringLiteral("common.add")), face);
    m_save->setObjectName(QStringLiteral("log_editor.save"));
    connect(m_save, &QAbstractButton::clicked, this, &LogEntryEditorSheet::save);
    actions->addWidget(m_save);
    column->addLayout(actions);

    QList<QWidget*> order;
    // The Delete button is in the chain only in edit mode, between the time and Cancel.
    order << m_picker->field() << m_amount->spinBox() << m_time;
    if (m_delete)
        order.append(m_delete);
    order << cancelButton << m_save;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    return face;
}

QWidget* LogEntryEditorSheet::buildConfirmation() {
    auto* face = new QWidget(this);
    face->setObjectName(QStringLiteral("log_editor.confirm"));
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(label(localizedString(QStringLiteral("timeline.entry.delete_title")), Font::sectionTitle,
                            Color::textPrimary, face));
    column->addWidget(
        label(localizedString(QStringLiteral("log_editor.delete_confirm")), Font::body, Color::textSecondary, face));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    PlainButton* keep = CardControls::cancelButton(face);
    // Keep leaves the entry as it is, goes back to the editor and puts the focus on the amount, as
    // Escape does.
    connect(keep, &QAbstractButton::clicked, this, [this] {
        m_state.setConfirmingDelete(false);
        refresh();
        focusFirstControl();
    });
    actions->addWidget(keep);
    m_confirmDelete = CardControls::primaryButton(localizedString(QStringLiteral("common.delete")), face);
    m_confirmDelete->setObjectName(QStringLiteral("log_editor.confirm_delete"));
    connect(m_confirmDelete, &QAbstractButton::clicked, this, [this] {
        // Disabled before the signal, so a second click while the owner handles deleted cannot
        // emit it again.
        m_confirmDelete->setEnabled(false);
        Q_EMIT deleted();
    });
    actions->addWidget(m_confirmDelete);
    column->addLayout(actions);
    // The face gets the stacked layout's height; the stretch takes the extra space below the
    // buttons.
    column->addStretch(1);
    return face;
}

bool LogEntryEditorSheet::isShowingFutureError() const {
    // isHidden reports an explicit hide, so the answer holds even while the card is not on screen.
    return !m_futureError->isHidden();
}

void LogEntryEditorSheet::save() {
    // Refreshed first, so the error and Save show the check against the current clock. makeDraft
    // gives nothing when the state yields no draft, and then no signal goes out.
    refresh();
    if (const auto draft = m_state.makeDraft())
        Q_EMIT saved(*draft);
}

void LogEntryEditorSheet::cancel() {
    Q_EMIT cancelled();
}

void LogEntryEditorSheet::askToDelete() {
    // In add mode there is no entry to delete.
    if (!m_state.mode().isEdit())
        return;
    m_state.setConfirmingDelete(true);
    refresh();
    // Focus moves only after refresh has switched to the confirmation face.
    m_confirmDelete->setFocus();
}

void LogEntryEditorSheet::focusFirstControl() {
    // The amount's spin box, not the picker that starts the tab order.
    m_amount->spinBox()->setFocus(Qt::OtherFocusReason);
}

void LogEntryEditorSheet::refresh() {
    m_faces->setCurrentIndex(m_state.confirmingDelete() ? 1 : 0);
    const auto hint = m_state.countedHint(m_unit);
    // value_or clears old text when there is no longer a hint.
    m_countedHint->setText(hint.value_or(QString()));
    m_countedHint->setVisible(bool(hint));
    const bool future = m_state.isInFuture();
    m_futureError->setVisible(future);
    // A dynamic property "invalid" marks the time edit alongside the shown error.
    m_time->setProperty("invalid", future);
    // Save follows canSave, and save still checks makeDraft itself for a key press.
    m_save->setEnabled(m_state.canSave());
}

QSize LogEntryEditorSheet::sizeHint() const {
    // 280 matches the card's fixed width; the height comes from the stacked faces.
    return {280, QWidget::sizeHint().height()};
}

void LogEntryEditorSheet::paintEvent(QPaintEvent*) {
    // One surface for both faces, painted under whichever face is current.
    CardControls::paintCard(this);
}

} // namespace Nerlo
