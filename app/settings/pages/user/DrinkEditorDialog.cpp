/*
 * Shows a card that edits one drink: an icon chosen from an emoji popup, a name, volume, kind,
 * caffeine and hydration-factor steppers, an error line, and delete, cancel and save buttons. The
 * card keeps its own copy of the owner's DrinkDraft. Each user edit goes through update, which
 * changes that copy, passes the same change to the owner's onUpdate, and redraws the fields; the
 * owner may then send its own draft back through setDraft. While showDraft writes the fields,
 * m_showing makes update ignore the echoed edits. Save first commits numbers still being typed and
 * then calls onCommit. Delete first asks in a ConfirmModal shown over the parent and calls
 * onDelete only after that closes.
 */
#include "DrinkEditorDialog.h"

#include "EmojiPicker.h"
#include "app/interface/formatting/LocalizedFormat.h"
#include "app/interface/formatting/PhraseBreaks.h"
#include "app/interface/widgets/CardControls.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/records/store/DrinkChoice.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// Used on all four sides of the card's layout.
constexpr int cardPadding = 24;
// sizeHint clamps the card's width between these two bounds; the maximum also caps the delete
// confirmation's width.
constexpr int minimumCardWidth = 360;
constexpr int maximumCardWidth = 420;

// A button drawn as its text alone, in a type and colour token.
PlainButton* textButton(ColorToken colour, QMargins padding, QWidget* parent) {
    // The painter draws only the centred text inside the padding, in the bodyStrong font and the
    // given colour token, at half opacity when the button is disabled.
    auto* button = new PlainButton(parent);
    button->setPainter([colour, padding](QPainter& painter, const QRectF& box, const PlainButton& self) {
        painter.setOpacity(self.isEnabled() ? 1.0 : 0.5);
        painter.setFont(NerloFont::bodyStrong.font());
        painter.setPen(Theme::color(colour));
        painter.drawText(box.marginsRemoved(QMarginsF(padding)), Qt::AlignCenter, self.text());
    });
    return button;
}

// The hint is the text's advance plus the horizontal padding plus 2, by the font height plus the
// vertical padding. For example, 50 px of text with the delete padding gives 50 + 4 + 4 + 2 = 60
// by height + 8. It must run again whenever the text changes.
void fitText(PlainButton* button, QMargins padding) {
    const QFontMetrics metrics(NerloFont::bodyStrong.font());
    button->setFixedHint(QSize(metrics.horizontalAdvance(button->text()) + padding.left() + padding.right() + 2,
                               metrics.height() + padding.top() + padding.bottom()));
}

// Shared by the delete button's painter and fitText, so the text is drawn in the same space the
// hint reserves.
const QMargins deletePadding{4, 4, 4, 4};

} // namespace

// The order matters: build creates the widgets, retranslate fills their texts, showDraft fills
// their values, and the last two calls set the error line's and the caffeine row's visibility.
DrinkEditorDialog::DrinkEditorDialog(const DrinkDraft& draft, bool isEditing, UnitSystem unitSystem,
                                     std::optional<DrinkValidationError> validationError, bool showsCaffeine,
                                     Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_draft(draft), m_isEditing(isEditing), m_unit(unitSystem), m_error(validationError),
      m_showsCaffeine(showsCaffeine), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("settings.drinks.editor"));
    setAttribute(Qt::WA_StyledBackground, false);
    CardControls::installCardShadow(this);
    build(isEditing);
    retranslate();
    showDraft();
    setValidationError(validationError);
    setShowsCaffeine(showsCaffeine);

    // Return and Enter both save. WidgetWithChildrenShortcut makes them act only while focus is
    // inside the card.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &DrinkEditorDialog::save);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // The emoji popup counts as part of the card for shortcuts; there Escape only closes the popup.
        if (showsEmojiPicker())
            m_picker->hide();
        else
            cancel();
    });
}

// The confirmation backdrop, if one is still open, is scheduled for deletion along with the card.
DrinkEditorDialog::~DrinkEditorDialog() {
    // The steppers' edits change the draft and call its owner back, both gone before the QWidget part.
    NumericStepper::detachFromForm(this);
    if (m_confirmBackdrop)
        m_confirmBackdrop->deleteLater();
}

void DrinkEditorDialog::build(bool isEditing) {
    // The card's single column: title, icon and name row, field grid, disclaimer, error line, then
    // the action row.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(12);

    m_title = new TokenLabel(NerloFont::sectionTitle, ColorToken::TextPrimary, this);
    m_title->setObjectName(QStringLiteral("settings.drinks.editor_title"));
    column->addWidget(m_title);

    // Icon and name.
    auto* identity = new QHBoxLayout;
    identity->setSpacing(8);
    m_iconButton = new PlainButton(this);
    m_iconButton->setObjectName(QStringLiteral("settings.drinks.icon_button"));
    // The same size serves as the button's hint and its fixed size, 34 px wide and as tall as the
    // text field's chrome.
    m_iconButton->setFixedHint(QSize(34, Painting::fieldChromeHeight));
    m_iconButton->setFixedSize(34, Painting::fieldChromeHeight);
    m_iconButton->setFocusRadius(8);
    // A press on the button while the popup is open only closes the popup; without this it would reopen.
    m_iconButton->setAttribute(Qt::WA_NoMouseReplay);
    // The icon is read from m_draft when the button is painted, so the m_iconButton update call in
    // showDraft is enough to show a new icon.
    m_iconButton->setPainter([this](QPainter& painter, const QRectF& box, const PlainButton&) {
        Painting::paintFieldChrome(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), false);
        IconView::paint(painter, m_draft.icon, 20, box, Theme::color(ColorToken::TextPrimary));
    });
    connect(m_iconButton, &QAbstractButton::clicked, this, &DrinkEditorDialog::toggleEmojiPicker);
    identity->addWidget(m_iconButton);

    // The popup stays hidden until toggleEmojiPicker opens it.
    m_picker = new EmojiPicker(this);
    m_picker->hide();
    connect(m_picker, &EmojiPicker::iconPicked, this,
            [this](const QString& icon) { update([icon](DrinkDraft& draft) { draft.icon = icon; }); });
    connect(m_picker, &EmojiPicker::dismissed, this, [this] {
        // Focus returns to the icon button only when the card is still shown, so the popup closing
        // during teardown moves no focus.
        if (isVisible())
            m_iconButton->setFocus(Qt::PopupFocusReason);
    });

    m_name = new NerloTextField(this);
    m_name->setObjectName(QStringLiteral("settings.drinks.name_field"));
    m_name->setSettingsField(true);
    m_name->setPlaceholderKey(QStringLiteral("settings.drinks.name_placeholder"));
    m_name->setMinimumWidth(160);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // showDraft's own setText also emits textChanged; m_showing makes update drop that echo.
    connect(m_name, &NerloTextField::textChanged, this,
            [this](const QString& text) { update([text](DrinkDraft& draft) { draft.name = text; }); });
    identity->addWidget(m_name, 1);
    column->addLayout(identity);

    // The fields, each under its caption column.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(1, 1);
    // Each caption is remembered with its key in m_captions, so retranslate can refill every
    // caption in the new language.
    auto caption = [this, grid](const QString& key, int row) {
        auto* label = new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, this);
        grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        m_captions.append({label, key});
        return label;
    };
    // A stepper's note in the row under it, in the fields' column.
    auto noteUnder = [this, grid](NumericStepper* stepper, int row) {
        // The note goes in the field column of the row below its stepper.
        grid->addWidget(new StepperNote(stepper, this), row, 1);
    };

    caption(QStringLiteral("settings.drinks.volume_label"), 0);
    m_volume = new NumericStepper(this);
    m_volume->setObjectName(QStringLiteral("settings.drinks.volume"));
    m_volume->setSettingsField(true);
    m_volume->setAccessibilityLabelKey(QStringLiteral("settings.drinks.volume_label"));
    m_volume->setParser(&parseDecimal);
    // The unit fixes the stepper's range and step: 1 per step in ounces, 10 per step in
    // millilitres. Ounces show one decimal and millilitres none.
    const bool ounces = m_unit == UnitSystem::oz;
    if (ounces) {
        m_volume->setRange(DrinkDraft::minimumVolumeOz, DrinkDraft::maximumVolumeOz);
        m_volume->setStep(1);
    } else {
        m_volume->setRange(DrinkDraft::minimumVolumeMl, DrinkDraft::maximumVolumeMl);
        m_volume->setStep(10);
    }
    m_volume->setFormatter([ounces](double value) { return formatDecimal(ounces ? 1 : 0, value); });
    m_volume->setSuffixKey(ounces ? QStringLiteral("unit.suffix.oz") : QStringLiteral("unit.suffix.ml"));
    connect(m_volume, &NumericStepper::valueEdited, this, [this, ounces](double shown) {
        // The draft always holds millilitres, so a value shown in ounces is converted back before
        // it is stored.
        const double ml = ounces ? DrinkDraft::volumeMlFromOunces(shown) : shown;
        update([ml](DrinkDraft& draft) { draft.volumeMl = ml; });
    });
    grid->addWidget(m_volume, 0, 1, Qt::AlignLeft);
    noteUnder(m_volume, 1);

    caption(QStringLiteral("settings.drinks.kind_label"), 2);
    m_kind = new NerloDropdown(this);
    m_kind->setObjectName(QStringLiteral("settings.drinks.kind_picker"));
    m_kind->setSettingsField(true);
    QList<NerloDropdown::Option> kinds;
    // One option per stored DrinkKind, with the kind's number as the option's value; the selection
    // handler turns that number back into the kind.
    for (const auto& [kind, name] : StoredNames<DrinkKind>::cases)
        kinds.append({QVariant::fromValue(int(kind)), DrinkKinds::localizationKey(kind), DrinkKinds::defaultIcon(kind),
                      std::nullopt});
    m_kind->setOptions(kinds);
    connect(m_kind, &NerloDropdown::selectionChosen, this, [this](const QVariant& value) {
        const auto kind = DrinkKind(value.toInt());
        update([kind](DrinkDraft& draft) { draft.applyKind(kind); });
    });
    grid->addWidget(m_kind, 2, 1, Qt::AlignLeft);

    m_caffeineLabel = caption(QStringLiteral("settings.drinks.caffeine_label"), 3);
    // Caffeine is a whole-number stepper from 0 to 600 mg in steps of 5; the draft takes it
    // through setServingCaffeineMg.
    m_caffeine = new IntegerStepper(this);
    m_caffeine->setObjectName(QStringLiteral("settings.drinks.caffeine"));
    m_caffeine->setSettingsField(true);
    m_caffeine->setRange(0, 600);
    m_caffeine->setStep(5);
    m_caffeine->setSuffixKey(QStringLiteral("unit.suffix.mg"));
    m_caffeine->setAccessibilityLabelKey(QStringLiteral("settings.drinks.caffeine_label"));
    connect(m_caffeine, &NumericStepper::valueEdited, this,
            [this](double mg) { update([mg](DrinkDraft& draft) { draft.setServingCaffeineMg(mg); }); });
    grid->addWidget(m_caffeine, 3, 1, Qt::AlignLeft);
    noteUnder(m_caffeine, 4);

    caption(QStringLiteral("settings.drinks.hydration_factor_label"), 5);
    m_factor = new NumericStepper(this);
    m_factor->setObjectName(QStringLiteral("settings.drinks.hydration_factor"));
    m_factor->setSettingsField(true);
    // The hydration factor runs from 50 to 150 percent in steps of 5 and is shown without
    // decimals.
    m_factor->setRange(50, 150);
    m_factor->setStep(5);
    m_factor->setFormatter([](double value) { return formatDecimal(0, value); });
    m_factor->setParser(&parseDecimal);
    m_factor->setSuffixKey(QStringLiteral("unit.suffix.percent"));
    m_factor->setAccessibilityLabelKey(QStringLiteral("settings.drinks.hydration_factor_label"));
    connect(m_factor, &NumericStepper::valueEdited, this,
            [this](double percent) { update([percent](DrinkDraft& draft) { draft.setFactorPercent(percent); }); });
    grid->addWidget(m_factor, 5, 1, Qt::AlignLeft);
    noteUnder(m_factor, 6);
    column->addLayout(grid);

    m_disclaimer = new TokenLabel(NerloFont::micro, ColorToken::TextTertiary, this);
    m_disclaimer->setObjectName(QStringLiteral("settings.drinks.disclaimer"));
    m_disclaimer->setWordWrap(true);
    column->addWidget(m_disclaimer);

    m_errorLine = new QWidget(this);
    m_errorLine->setObjectName(QStringLiteral("settings.drinks.editor_error"));
    auto* errorRow = new QHBoxLayout(m_errorLine);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(4);
    auto* symbol = new QLabel(m_errorLine);
    // The warning symbol is drawn at 14 px for the card's device pixel ratio and kept at that size
    // at the top of the row.
    symbol->setPixmap(Icons::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 14,
                                    Theme::color(ColorToken::Danger), devicePixelRatioF()));
    symbol->setFixedSize(14, 14);
    errorRow->addWidget(symbol, 0, Qt::AlignTop);
    m_errorText = new TokenLabel(NerloFont::caption, ColorToken::TextPrimary, m_errorLine);
    m_errorText->setWordWrap(true);
    errorRow->addWidget(m_errorText, 1);
    column->addWidget(m_errorLine);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The delete button exists only when the owner gives an onDelete callback; m_delete stays null
    // otherwise, and every later use checks for that.
    if (m_callbacks.onDelete) {
        m_delete = textButton(ColorToken::Danger, deletePadding, this);
        m_delete->setObjectName(QStringLiteral("settings.drinks.editor_delete"));
        connect(m_delete, &QAbstractButton::clicked, this, &DrinkEditorDialog::askToDelete);
        actions->addWidget(m_delete);
    }
    actions->addStretch(1);
    m_cancel = new NerloButton(NerloButton::Look::plain, QStringLiteral("settings.drinks.editor_cancel"), this);
    m_cancel->setObjectName(QStringLiteral("settings.drinks.editor_cancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, &DrinkEditorDialog::cancel);
    actions->addWidget(m_cancel);
    m_save = new NerloButton(NerloButton::Look::primary, QStringLiteral("settings.drinks.editor_save"), this);
    m_save->setObjectName(QStringLiteral("settings.drinks.editor_save"));
    m_save->setTint(ColorToken::Accent);
    connect(m_save, &QAbstractButton::clicked, this, &DrinkEditorDialog::save);
    actions->addWidget(m_save);
    column->addLayout(actions);

    // Tab moves through the icon, the name, the three number fields and the kind picker in visual
    // order, then delete when it exists, then cancel and save; each pair in the list is chained
    // with setTabOrder.
    QList<QWidget*> order{m_iconButton, m_name->lineEdit(),  m_volume->field(),
                          m_kind,       m_caffeine->field(), m_factor->field()};
    if (m_delete)
        order.append(m_delete);
    order << m_cancel << m_save;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // The title is chosen in retranslate from m_isEditing, so this parameter is not read here.
    Q_UNUSED(isEditing)
}

// Refills every visible and accessible text from the current language. It runs from the
// constructor, from setValidationError and on each language change.
void DrinkEditorDialog::retranslate() {
    m_title->setText(localizedString(m_isEditing ? QStringLiteral("settings.drinks.editor_title_edit")
                                                 : QStringLiteral("settings.drinks.editor_title_add")));
    const QString iconLabel = localizedString(QStringLiteral("settings.drinks.icon_label"));
    m_iconButton->setAccessibleName(iconLabel);
    m_iconButton->setToolTip(iconLabel);
    m_name->setAccessibleName(localizedString(QStringLiteral("settings.drinks.name_placeholder")));
    // The inner line edit gets the field's name too, so focus on it is announced the same way.
    m_name->lineEdit()->setAccessibleName(m_name->accessibleName());
    for (const auto& [label, key] : std::as_const(m_captions))
        label->setText(localizedString(key));
    m_volume->setAccessibleName(localizedString(QStringLiteral("settings.drinks.volume_label")));
    m_kind->setAccessibleName(localizedString(QStringLiteral("settings.drinks.kind_label")));
    m_caffeine->setAccessibleName(localizedString(QStringLiteral("settings.drinks.caffeine_label")));
    m_factor->setAccessibleName(localizedString(QStringLiteral("settings.drinks.hydration_factor_label")));
    m_disclaimer->setText(localizedString(QStringLiteral("settings.drinks.hydration_ratio_disclaimer")));
    if (m_delete) {
        m_delete->setText(localizedString(QStringLiteral("settings.drinks.delete_button")));
        m_delete->setAccessibleName(m_delete->text());
        // The button is measured again after its text changes, so its width follows the
        // translation's length.
        fitText(m_delete, deletePadding);
    }
    // Without an error the old error text is kept; the line is hidden anyway.
    if (m_error)
        m_errorText->setText(localizedString(errorKey(*m_error)));
    // The error line is announced as its text with the phrase marks removed.
    m_errorLine->setAccessibleName(withoutPhraseMarks(m_errorText->text()));
}

// Maps each validation error to its message key; unknown, and any value the switch does not list,
// falls through to the generic key.
QString DrinkEditorDialog::errorKey(DrinkValidationError error) {
    switch (error) {
    case DrinkValidationError::emptyName:
        return QStringLiteral("settings.drinks.error.empty_name");
    case DrinkValidationError::invalidVolume:
        return QStringLiteral("settings.drinks.error.invalid_volume");
    case DrinkValidationError::maxReached:
        return QStringLiteral("settings.drinks.max_limit_error");
    case DrinkValidationError::unknown:
        break;
    }
    return QStringLiteral("settings.drinks.error.unknown");
}

// Replaces the card's copy with the owner's draft and writes it into every field.
void DrinkEditorDialog::setDraft(const DrinkDraft& draft) {
    m_draft = draft;
    showDraft();
}

// While m_showing is true, every edit signal the field writes cause reaches update and is dropped.
void DrinkEditorDialog::showDraft() {
    m_showing = true;
    // The name is written only when it differs, so text the user is typing is not replaced by an
    // identical copy.
    if (m_name->text() != m_draft.name)
        m_name->setText(m_draft.name);
    // The stored millilitres are shown in ounces when the unit is ounces.
    m_volume->setValue(m_unit == UnitSystem::oz ? m_draft.volumeMl * fluidOuncesPerMl : m_draft.volumeMl);
    m_kind->setSelection(QVariant::fromValue(int(m_draft.drinkKind)));
    m_caffeine->setValue(m_draft.caffeineMg());
    m_factor->setValue(m_draft.factorPercent());
    m_picker->setIcon(m_draft.icon);
    m_iconButton->update();
    m_showing = false;
}

// Returns at once while showDraft is writing. Otherwise the change is applied to the local copy,
// the same change is handed to onUpdate, and showDraft rewrites the fields from the result.
void DrinkEditorDialog::update(const Change& change) {
    if (m_showing)
        return;
    // Shown at once; the owner's draft comes back through setDraft and replaces it.
    change(m_draft);
    if (m_callbacks.onUpdate)
        m_callbacks.onUpdate(change);
    showDraft();
}

// Besides the line's visibility, retranslate refills the message for the new error, and
// updateGeometry lets the card's height follow.
void DrinkEditorDialog::setValidationError(std::optional<DrinkValidationError> error) {
    m_error = error;
    m_errorLine->setVisible(error.has_value());
    retranslate();
    updateGeometry();
}

void DrinkEditorDialog::setShowsCaffeine(bool showsCaffeine) {
    m_showsCaffeine = showsCaffeine;
    // A field put away takes what was typed in it, and its note, along.
    if (!showsCaffeine && m_caffeine->hasDraft())
        m_caffeine->replaceValue(m_caffeine->value());
    // Only the caption and the stepper are hidden; the volume and factor rows are untouched.
    m_caffeineLabel->setVisible(showsCaffeine);
    m_caffeine->setVisible(showsCaffeine);
    updateGeometry();
}

// The flag is kept apart from the button because save also runs from the Return and Enter
// shortcuts, which bypass the button's enabled state.
void DrinkEditorDialog::setSaveEnabled(bool enabled) {
    m_saveEnabled = enabled;
    m_save->setEnabled(enabled);
}

void DrinkEditorDialog::save() {
    // An open emoji popup is closed even when the save goes no further.
    if (showsEmojiPicker())
        m_picker->hide();
    // Saving does nothing while it is disabled or while the delete question is open.
    if (!m_saveEnabled || m_confirmBackdrop)
        return;
    // A number still being typed counts; one that had to be corrected is shown first, with why, and the next
    // Save takes it.
    if (!NumericStepper::commitDrafts(this))
        return;
    if (m_callbacks.onCommit)
        m_callbacks.onCommit();
}

// Cancelling only tells the owner; the card does not close itself.
void DrinkEditorDialog::cancel() {
    if (m_callbacks.onCancel)
        m_callbacks.onCancel();
}

bool DrinkEditorDialog::showsEmojiPicker() const {
    return m_picker->isVisible();
}

// A second click closes an open popup. Otherwise the popup first takes the draft's current icon,
// then opens anchored to the icon button.
void DrinkEditorDialog::toggleEmojiPicker() {
    if (showsEmojiPicker()) {
        m_picker->hide();
        return;
    }
    m_picker->setIcon(m_draft.icon);
    m_picker->popUp(m_iconButton);
}

ConfirmModal* DrinkEditorDialog::newDeleteConfirmation(const QString& shownName) {
    // The drink's name goes through markPhrases before it is put into the message; the key is kept
    // alongside the finished message.
    auto* modal = new ConfirmModal(
        ConfirmModal::Texts{
            .titleKey = QStringLiteral("settings.drinks.delete_title"),
            .messageKey = QStringLiteral("settings.drinks.delete_message %@"),
            .confirmLabelKey = QStringLiteral("settings.drinks.delete_confirm"),
            .cancelLabelKey = QStringLiteral("confirm.cancel"),
            .message = localizedFormat(QStringLiteral("settings.drinks.delete_message %@"), {markPhrases(shownName)})},
        true, std::nullopt);
    modal->setObjectName(QStringLiteral("settings.drinks.delete_confirmation"));
    modal->setMaximumWidth(maximumCardWidth);
    return modal;
}

ConfirmModal* DrinkEditorDialog::confirmation() const {
    // Returns the open question, or null when none is showing.
    return m_confirmBackdrop ? qobject_cast<ConfirmModal*>(m_confirmBackdrop->content()) : nullptr;
}

void DrinkEditorDialog::askToDelete() {
    // Does nothing without a delete callback or while a question is already open, so a second
    // press cannot stack two backdrops.
    if (!m_callbacks.onDelete || m_confirmBackdrop)
        return;
    ConfirmModal* modal = newDeleteConfirmation(m_draft.name);
    // Above the editor: over whatever the editor itself covers.
    QWidget* host = parentWidget() ? parentWidget() : this;
    m_confirmBackdrop = new ModalBackdrop(host, modal);
    connect(m_confirmBackdrop, &ModalBackdrop::tapOutside, this, &DrinkEditorDialog::closeConfirmation);
    connect(modal, &ConfirmModal::cancelled, this, &DrinkEditorDialog::closeConfirmation);
    connect(modal, &ConfirmModal::confirmed, this, [this] {
        m_deleteConfirmed = true;
        closeConfirmation();
    });
    // Under the question the editor is out of reach, and looks it: its buttons show as inactive.
    setEnabled(false);
    m_confirmBackdrop->present();
}

// Does nothing when no question is open. The backdrop is hidden and scheduled for deletion, and
// the card is enabled again before anything else happens.
void DrinkEditorDialog::closeConfirmation() {
    if (!m_confirmBackdrop)
        return;
    // The confirmation goes first; only then does a confirmed deletion run.
    m_confirmBackdrop->hide();
    m_confirmBackdrop->deleteLater();
    m_confirmBackdrop = nullptr;
    setEnabled(true);
    // A confirmed question hands the deletion to the owner. A cancelled one puts focus back on the
    // delete button.
    if (m_deleteConfirmed) {
        if (m_callbacks.onDelete)
            m_callbacks.onDelete();
        return;
    }
    if (m_delete)
        m_delete->setFocus(Qt::OtherFocusReason);
}

// The layout's preferred width is clamped to 360–420: 300 becomes 360, 500 becomes 420, and 390
// stays. The height is then computed for that width.
QSize DrinkEditorDialog::sizeHint() const {
    const int width = std::clamp(layout()->sizeHint().width(), minimumCardWidth, maximumCardWidth);
    return {width, heightForWidth(width)};
}

QSize DrinkEditorDialog::minimumSizeHint() const {
    // The narrowest card is 360 px, with the height its contents need at that width.
    return {minimumCardWidth, heightForWidth(minimumCardWidth)};
}

int DrinkEditorDialog::heightForWidth(int width) const {
    // When the layout has no height-for-width, its preferred height is used whatever the width.
    return layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height();
}

// Draws the card's rounded body: a 1 px outline over the elevated surface with a 16 px radius. The
// rectangle is inset by half a pixel so the stroke falls on whole pixels.
void DrinkEditorDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::color(ColorToken::Outline), 1));
    painter.setBrush(Theme::color(ColorToken::SurfaceElevated));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void DrinkEditorDialog::changeEvent(QEvent* event) {
    // The texts are refilled before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_DrinkEditorDialog.cpp"
