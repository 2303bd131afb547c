/*
 * Builds the My drinks page on top of a SettingsMyDrinksViewModel and the settings store. The
 * constructor first builds every widget and then wires the model's signals to refresh methods.
 * Preset changes refresh the header, quick add and list. Editor-state changes create, update or
 * remove the editor dialog in a ModalBackdrop. Pending-deletion changes show or remove a
 * confirmation. Settings changes resync the caffeine controls. List rows live in m_rows keyed by
 * preset id and are reused across refreshes. startDrag records the dragged id, and rows that the
 * drag enters call dropEntered, which asks the model to move the drink.
 */
#include "MyDrinksSection.h"

#include "DrinkEditorDialog.h"
#include "DrinkPresetRow.h"
#include "app/interface/drinks/PinToQuickAddToggle.h"
#include "app/interface/drinks/PresetChip.h"
#include "app/interface/formatting/LocalizedFormat.h"
#include "app/interface/formatting/PhraseBreaks.h"
#include "app/interface/widgets/ConfirmModal.h"
#include "app/interface/widgets/EmptyStateView.h"
#include "app/interface/widgets/ModalBackdrop.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/interface/widgets/Theme.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/SettingsStore.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/controls/SettingsGroup.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/controls/SettingsRow.h"
#include "app/settings/controls/SettingsSectionHeader.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "app/settings/controls/SettingsSwitch.h"
#include "platform/core/LocalizedBundle.h"

#include <QDrag>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

constexpr int quickAddColumns = 3;

// The rounded frame of the quick-add preview and of the list.
class RoundedPanel final : public QWidget {
public:
    // The fill colour differs per panel; the outline is always OutlineVariant at radius 12.
    RoundedPanel(ColorToken fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Painting::fillAndStrokeInside(painter, QRectF(rect()), 12, Theme::color(m_fill),
                                      Theme::color(ColorToken::OutlineVariant), 1);
    }

private:
    ColorToken m_fill;
};

// The painter and retranslate both measure the label with this font, so the hinted width and the
// painted text agree.
QFont addButtonFont() {
    QFont font = NerloFont::settingsControlEmphasis.font();
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

std::unique_ptr<SettingsMyDrinksViewModel> MyDrinksSection::makeViewModel(DrinkPresetRepository& presetRepository,
                                                                          UserProfileRepository& profileRepository) {
    return std::make_unique<SettingsMyDrinksViewModel>(presetRepository, profileRepository);
}

MyDrinksSection::MyDrinksSection(DrinkPresetRepository& presetRepository, UserProfileRepository& profileRepository,
                                 SettingsStore& settings, QWidget* parent)
    : QWidget(parent), m_model(makeViewModel(presetRepository, profileRepository)),
      m_presetRepository(presetRepository), m_settings(settings) {
    setObjectName(QStringLiteral("settings.myDrinks.page"));
    // build must run first: retranslate, every refresh and the connections below all use the
    // widgets it creates.
    build();
    retranslate();

    // A preset change can alter the count, the pins and the order; a unit change needs only chips
    // and rows redrawn.
    connect(m_model.get(), &SettingsMyDrinksViewModel::presetsChanged, this, [this] {
        refreshHeader();
        refreshQuickAdd();
        refreshList();
    });
    connect(m_model.get(), &SettingsMyDrinksViewModel::unitSystemChanged, this, [this] {
        refreshQuickAdd();
        refreshList();
    });
    connect(m_model.get(), &SettingsMyDrinksViewModel::editorStateChanged, this, &MyDrinksSection::followEditor);
    connect(m_model.get(), &SettingsMyDrinksViewModel::validationErrorChanged, this, [this] {
        if (m_editor)
            m_editor->setValidationError(m_model->validationError());
    });
    connect(m_model.get(), &SettingsMyDrinksViewModel::committingChanged, this, [this] {
        if (m_editor)
            m_editor->setSaveEnabled(!m_model->isCommitting());
    });
    connect(m_model.get(), &SettingsMyDrinksViewModel::pendingDeletionChanged, this,
            &MyDrinksSection::followPendingDeletion);
    // Any settings change re-reads the caffeine switch and limit, whichever key changed.
    connect(&m_settings, &SettingsStore::changed, this, &MyDrinksSection::refreshCaffeine);

    refreshHeader();
    refreshQuickAdd();
    refreshList();
    refreshCaffeine();
}

MyDrinksSection::~MyDrinksSection() {
    // The caffeine limit's edits come back through the settings to the page's members, which go before the
    // QWidget part hides the page.
    NumericStepper::detachFromForm(this);
    // The rows call into the model; they go before it.
    delete m_editorBackdrop;
    delete m_confirmBackdrop;
    qDeleteAll(m_rows);
    m_rows.clear();
}

void MyDrinksSection::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The caption is the count, filled in here rather than looked up.
    auto* page = new SettingsSectionScaffold(QStringLiteral("settings.sidebar.my_drinks"), QString(),
                                             QStringLiteral("settings.myDrinks.root"), 24, this);
    outer->addWidget(page);
    m_scroll = page;
    // The caption label is kept so that refreshHeader can rewrite it with the count.
    m_caption = page->header()->caption();

    m_add = new PlainButton(this);
    m_add->setObjectName(QStringLiteral("settings.mydrinks.add_button"));
    m_add->setFocusRadius(17);
    // Centres symbol and text as one group. With a 40px label the group is 12+4+40 = 56 wide,
    // starting 28 left of centre, and the text begins 16 past that edge, after the 12px symbol and
    // the 4px gap.
    m_add->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        painter.setOpacity(self.isEnabled() ? 1.0 : 0.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::color(ColorToken::Accent));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = Theme::color(ColorToken::TextInverse);
        const QFontMetrics metrics(addButtonFont());
        const qreal textWidth = metrics.horizontalAdvance(self.text());
        const qreal left = box.center().x() - (12 + 4 + textWidth) / 2;
        PopoverStyle::paintSymbol(painter, QStringLiteral("plus"), QRectF(left, box.center().y() - 6, 12, 12), ink);
        painter.setFont(addButtonFont());
        painter.setPen(ink);
        painter.drawText(QRectF(left + 16, box.top(), textWidth + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         self.text());
    });
    // clicked goes straight to the model. The button is kept disabled at the limit or while the
    // editor is open by refreshHeader and followEditor.
    connect(m_add, &QAbstractButton::clicked, m_model.get(), &SettingsMyDrinksViewModel::startCreating);
    page->setAccessory(m_add);

    // Quick add as the popover shows it.
    auto* quickAddGroup = new SettingsGroup(QStringLiteral("settings.drinks.quick_add_heading"),
                                            QStringLiteral("settings.drinks.quick_add_caption"), this);
    auto* preview = new RoundedPanel(ColorToken::Background, quickAddGroup);
    preview->setObjectName(QStringLiteral("settings.mydrinks.quick_add_preview"));
    // Emptied and refilled by refreshQuickAdd on each change.
    m_quickAddRows = new QVBoxLayout(preview);
    m_quickAddRows->setContentsMargins(12, 12, 12, 12);
    m_quickAddRows->setSpacing(8);
    m_quickAdd = preview;
    quickAddGroup->addContent(preview);
    page->addContent(quickAddGroup);

    // The list.
    auto* listBlock = new SettingsGroup(QStringLiteral("settings.drinks.list_heading"), std::nullopt, this);
    auto* listGroup = new QWidget(listBlock);
    auto* listColumn = new QVBoxLayout(listGroup);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto* list = new RoundedPanel(ColorToken::Surface, listGroup);
    list->setObjectName(QStringLiteral("settings.mydrinks.list"));
    m_listRows = new QVBoxLayout(list);
    // One pixel inside the outline, so rows and their highlight stay within the rounded frame.
    m_listRows->setContentsMargins(1, 1, 1, 1);
    m_listRows->setSpacing(0);
    m_list = list;
    listColumn->addWidget(list);
    // The empty state's button starts creation through the model, the same as Add.
    m_emptyState = new EmptyStateView(EmptyStateView::Content{QStringLiteral("cup.and.saucer"),
                                                              QStringLiteral("settings.drinks.empty_title"),
                                                              QStringLiteral("settings.drinks.empty_message"),
                                                              QStringLiteral("settings.drinks.add_button"),
                                                              [this] { m_model->startCreating(); }, false},
                                      listGroup);
    m_emptyState->setObjectName(QStringLiteral("settings.drinks.empty_state"));
    m_emptyState->setContentsMargins(0, 16, 0, 16);
    listColumn->addWidget(m_emptyState);
    listBlock->addContent(listGroup);
    page->addContent(listBlock);

    // Caffeine.
    auto* caffeineGroup = new SettingsGroup(QStringLiteral("settings.drinks.caffeine_heading"), std::nullopt, this);
    auto* card = new SettingsCard(caffeineGroup);
    auto* toggle = new SettingsSwitch(card);
    toggle->setObjectName(QStringLiteral("settings.drinks.caffeine_toggle"));
    // The switch writes straight to the store; its shown state comes back through the store's
    // changed signal and refreshCaffeine.
    connect(toggle, &QAbstractButton::clicked, this, [this](bool on) { m_settings.setCaffeineTrackingEnabled(on); });
    m_caffeineSwitch = toggle;
    card->addContent(new SettingsRow(QStringLiteral("settings.drinks.caffeine_toggle"),
                                     QStringLiteral("settings.drinks.caffeine_toggle_caption"), toggle, card));
    // Content with a divider of its own, so both go while tracking is off.
    m_limitDivider = new SettingsDivider(card);
    card->addContent(m_limitDivider);
    m_limit = new IntegerStepper(card);
    m_limit->setObjectName(QStringLiteral("settings.drinks.caffeine_limit"));
    // 100 to 1000 mg, in steps of 25.
    m_limit->setRange(100, 1000);
    m_limit->setStep(25);
    m_limit->setSuffixKey(QStringLiteral("unit.suffix.mg"));
    m_limit->setAccessibilityLabelKey(QStringLiteral("settings.drinks.caffeine_limit_label"));
    connect(m_limit, &IntegerStepper::valueEdited, this,
            [this](double milligrams) { m_settings.setCaffeineDailyLimitMg(int(milligrams)); });
    m_limitRow = new SettingsRow(QStringLiteral("settings.drinks.caffeine_limit_label"),
                                 QStringLiteral("settings.drinks.caffeine_limit_caption"), m_limit, card);
    card->addContent(m_limitRow);
    caffeineGroup->addContent(card);
    page->addContent(caffeineGroup);
}

void MyDrinksSection::retranslate() {
    m_scroll->setAccessibleName(localizedString(QStringLiteral("settings.sidebar.my_drinks")));
    m_add->setText(localizedString(QStringLiteral("settings.drinks.add_button")));
    m_add->setAccessibleName(m_add->text());
    const QFontMetrics metrics(addButtonFont());
    // Matches the painter's layout: 16 padding, 12 symbol, 4 gap, text, 16 padding and 2 spare. A
    // 40px label gives a 90 by 34 hint.
    m_add->setFixedHint(QSize(16 + 12 + 4 + metrics.horizontalAdvance(m_add->text()) + 16 + 2, 34));
    m_caffeineSwitch->setAccessibleName(localizedString(QStringLiteral("settings.drinks.caffeine_toggle")));
    m_limit->setAccessibleName(localizedString(QStringLiteral("settings.drinks.caffeine_limit_label")));
    m_quickAdd->setAccessibleName(localizedString(QStringLiteral("settings.drinks.quick_add_heading")));
    m_list->setAccessibleName(localizedString(QStringLiteral("settings.drinks.list_heading")));
    // Refreshed here because the caption, tooltip and quick-add empty label all hold localized
    // text.
    refreshHeader();
    refreshQuickAdd();
}

void MyDrinksSection::refreshHeader() {
    const int count = int(m_model->presets().size());
    // The count is passed as the plural selector and also as the first of two numbers; the second
    // is the repository's maximum.
    m_caption->setText(localizedFormat(QStringLiteral("settings.drinks.header_caption %lld %lld"), count,
                                       {QString::number(count), QString::number(DrinkPresetRepository::maxPresets)}));
    m_add->setEnabled(canAddPreset());
    // The tooltip explains only the limit; when Add is disabled because the editor is open, it
    // stays empty.
    m_add->setToolTip(m_model->isAtLimit()
                          ? withoutPhraseMarks(localizedString(QStringLiteral("settings.drinks.max_limit_error")))
                          : QString());
}

bool MyDrinksSection::canAddPreset() const {
    return !m_model->isAtLimit() && !m_model->editorState().isOpen();
}

QList<DrinkPreset> MyDrinksSection::quickAddPresets() const {
    // Keeps the model's order, so chips appear as the list orders them.
    QList<DrinkPreset> pinned;
    for (const DrinkPreset& preset : m_model->presets())
        if (preset.isPinnedToQuickAdd)
            pinned.append(preset);
    return pinned;
}

QList<QList<DrinkPreset>> MyDrinksSection::quickAddRows(const QList<DrinkPreset>& pinned) {
    QList<QList<DrinkPreset>> rows;
    // Chunks of three: seven pinned drinks give rows of 3, 3 and 1, and an empty list gives no
    // rows.
    for (qsizetype i = 0; i < pinned.size(); i += quickAddColumns)
        rows.append(pinned.mid(i, quickAddColumns));
    return rows;
}

void MyDrinksSection::refreshQuickAdd() {
    // Each top-level item is either a row layout or the lone empty label. A row's chips are
    // deleted before its layout item.
    while (QLayoutItem* item = m_quickAddRows->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* cell = row->takeAt(0)) {
                delete cell->widget();
                delete cell;
            }
        }
        delete item->widget();
        delete item;
    }
    const QList<DrinkPreset> pinned = quickAddPresets();
    // With nothing pinned, one centred, wrapping label takes the place of the rows.
    if (pinned.isEmpty()) {
        auto* empty = new SettingsLabel(QStringLiteral("settings.drinks.quick_add_empty"), NerloFont::caption,
                                        ColorToken::TextSecondary, m_quickAdd);
        empty->setWrapping();
        empty->setObjectName(QStringLiteral("settings.drinks.quick_add_empty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 12, 0, 12);
        m_quickAddRows->addWidget(empty);
        return;
    }
    for (const QList<DrinkPreset>& presets : quickAddRows(pinned)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // Stretches on both sides centre a short last row.
        row->addStretch(1);
        for (const DrinkPreset& preset : presets) {
            // A picture of the popover's buttons: without an action the chip neither clicks nor takes focus.
            auto* chip = new PresetChip(preset, m_model->unitSystem(), PresetChipVariant::quickAdd, {}, m_quickAdd);
            chip->setFocusPolicy(Qt::NoFocus);
            chip->setFixedWidth(96);
            row->addWidget(chip);
        }
        row->addStretch(1);
        m_quickAddRows->addLayout(row);
    }
}

QList<DrinkPresetRow*> MyDrinksSection::rows() const {
    // m_rows is a hash with no order, so the model's list supplies the order; presets without a
    // row are skipped.
    QList<DrinkPresetRow*> ordered;
    for (const DrinkPreset& preset : m_model->presets())
        if (DrinkPresetRow* row = m_rows.value(preset.id))
            ordered.append(row);
    return ordered;
}

void MyDrinksSection::refreshList() {
    const QList<DrinkPreset>& presets = m_model->presets();
    const bool editorOpen = m_model->editorState().isOpen();
    const bool tracking = m_settings.caffeineTrackingEnabled();
    // An empty list shows only the empty state.
    m_emptyState->setVisible(presets.isEmpty());
    m_list->setVisible(!presets.isEmpty());

    // Rows are kept and moved rather than rebuilt: a drag may be running over them.
    QSet<QUuid> shown;
    // Only the layout items are deleted; the row widgets stay alive and are added back below in
    // the model's order.
    while (QLayoutItem* item = m_listRows->takeAt(0))
        delete item;
    // Dividers are not reused: the old ones are deleted later and new ones are made between rows.
    for (QWidget* divider : std::as_const(m_dividers))
        divider->deleteLater();
    m_dividers.clear();
    for (const DrinkPreset& preset : presets) {
        shown.insert(preset.id);
        DrinkPresetRow* row = m_rows.value(preset.id);
        if (!row) {
            const QUuid id = preset.id;
            row = new DrinkPresetRow(
                preset, m_model->unitSystem(), m_presetRepository, editorOpen, tracking,
                [this, id] {
                    for (const DrinkPreset& current : m_model->presets())
                        if (current.id == id)
                            m_model->startEditing(current);
                },
                [this, id] {
                    for (const DrinkPreset& current : m_model->presets())
                        if (current.id == id)
                            m_model->setPendingDeletion(current);
                },
                m_list);
            connect(row, &DrinkPresetRow::dragStarted, this, [this, id] { startDrag(id); });
            connect(row, &DrinkPresetRow::dragEntered, this, [this, id] { dropEntered(id); });
            // A drop clears the dragged id; startDrag also clears it once the drag returns.
            connect(row, &DrinkPresetRow::dropped, this, [this] { m_draggedPresetID.reset(); });
            m_rows.insert(id, row);
        } else {
            // An existing row is updated in place with the latest preset, units, editor state and
            // caffeine flag.
            row->setPreset(preset);
            row->setUnitSystem(m_model->unitSystem());
            row->setEditorOpen(editorOpen);
            row->setShowsCaffeine(tracking);
        }
        // A divider goes before every row except the first.
        if (m_listRows->count() > 0) {
            QWidget* divider = new SettingsDivider(m_list);
            m_dividers.append(divider);
            m_listRows->addWidget(divider);
        }
        m_listRows->addWidget(row);
        row->show();
    }
    // Rows whose drink left the model are hidden at once, deleted later and dropped from the hash.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = m_rows.erase(it);
    }
    // Tab follows the order on screen.
    QWidget* previous = m_add;
    // Per row, the pin toggle comes before the edit button, in a chain that starts at Add and ends
    // at the caffeine switch.
    for (DrinkPresetRow* row : rows()) {
        setTabOrder(previous, row->pinToggle());
        setTabOrder(row->pinToggle(), row->editButton());
        previous = row->editButton();
    }
    setTabOrder(previous, m_caffeineSwitch);
}

void MyDrinksSection::refreshCaffeine() {
    const bool tracking = m_settings.caffeineTrackingEnabled();
    // m_caffeineSwitch is the SettingsSwitch made in build, whose clicked signal is
    // QAbstractButton's.
    auto* toggle = static_cast<QAbstractButton*>(m_caffeineSwitch);
    if (toggle->isChecked() != tracking) {
        // Blocked so that showing the stored state emits nothing from the switch; the surrounding
        // check skips the work when both already agree.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(tracking);
        toggle->update();
    }
    // The limit row and its divider show only while tracking is on.
    m_limitDivider->setVisible(tracking);
    m_limitRow->setVisible(tracking);
    m_limit->setIntValue(m_settings.caffeineDailyLimitMg());
    for (DrinkPresetRow* row : std::as_const(m_rows))
        row->setShowsCaffeine(tracking);
    if (m_editor)
        m_editor->setShowsCaffeine(tracking);
}

bool MyDrinksSection::canDeleteEditedPreset() const {
    // A new drink or a closed editor gives false, and so does an id no longer in the list.
    const auto* editing = std::get_if<DrinkEditorState::Editing>(&m_model->editorState().state);
    if (!editing)
        return false;
    for (const DrinkPreset& preset : m_model->presets())
        if (preset.id == editing->id)
            return !preset.isDefault;
    return false;
}

void MyDrinksSection::followEditor() {
    const DrinkEditorState& state = m_model->editorState();
    const bool open = state.isOpen();
    // Add is disabled while any editor is open, and every row learns the editor's state.
    m_add->setEnabled(canAddPreset());
    for (DrinkPresetRow* row : std::as_const(m_rows))
        row->setEditorOpen(open);

    const auto* editing = std::get_if<DrinkEditorState::Editing>(&state.state);
    // An editor on another drink (or a new one) replaces the one shown.
    if (m_editor) {
        // A closed editor, or one now on a different id, removes the shown dialog. A new drink
        // compares as the null QUuid, so switching from editing to creating also replaces it.
        if (!open || m_editorId != (editing ? editing->id : QUuid())) {
            m_editorBackdrop->hide();
            m_editorBackdrop->deleteLater();
            m_editorBackdrop = nullptr;
            m_editor = nullptr;
        }
    }
    if (!open)
        return;
    // The same drink is still open: only the draft is pushed in, keeping the dialog and its focus.
    if (m_editor) {
        m_editor->setDraft(*state.draft());
        return;
    }

    // The delete slot starts empty and is filled only for an existing, non-default drink.
    DrinkEditorDialog::Callbacks callbacks{
        [this](const DrinkEditorDialog::Change& change) { m_model->updateDraft(change); },
        [this] { m_model->commitDraft(); },
        [this] { closeEditor(); },
        {}};
    if (canDeleteEditedPreset())
        callbacks.onDelete = [this] { deleteFromEditor(); };
    auto* dialog =
        new DrinkEditorDialog(*state.draft(), editing != nullptr, m_model->unitSystem(), m_model->validationError(),
                              m_settings.caffeineTrackingEnabled(), std::move(callbacks));
    // Recorded so that the next followEditor call can tell whether the state still belongs to this
    // dialog.
    m_editorId = editing ? editing->id : QUuid();
    dialog->setSaveEnabled(!m_model->isCommitting());
    m_editor = dialog;
    // Over the whole window, as a sheet is: the sidebar behind the card is out of reach too.
    m_editorBackdrop = new ModalBackdrop(window(), dialog);
    connect(m_editorBackdrop, &ModalBackdrop::tapOutside, this, &MyDrinksSection::closeEditor);
    m_editorBackdrop->present();
    // The name field takes focus once the dialog is presented.
    dialog->nameField()->setFocus(Qt::OtherFocusReason);
}

void MyDrinksSection::closeEditor() {
    // Closing goes through the model; the dialog is removed when editorStateChanged reaches
    // followEditor.
    m_model->closeEditor();
}

void MyDrinksSection::deleteFromEditor() {
    const auto* editing = std::get_if<DrinkEditorState::Editing>(&m_model->editorState().state);
    if (!editing)
        return;
    std::optional<DrinkPreset> target;
    // Looked up by id, so the deletion uses the stored preset rather than the draft.
    for (const DrinkPreset& preset : m_model->presets())
        if (preset.id == editing->id)
            target = preset;
    if (!target)
        return;
    // The editor is closed while signals still flow, so followEditor removes the dialog before the
    // signals are blocked.
    m_model->closeEditor();
    // Confirmed in the editor already: the list's own confirmation is not shown again.
    const QSignalBlocker quiet(m_model.get());
    m_model->setPendingDeletion(target);
    m_model->confirmDeletion();
}

DrinkEditorDialog* MyDrinksSection::editor() const {
    return m_editor;
}

ConfirmModal* MyDrinksSection::deleteConfirmation() const {
    // qobject_cast gives null if the backdrop holds anything other than a ConfirmModal.
    return m_confirmBackdrop ? qobject_cast<ConfirmModal*>(m_confirmBackdrop->content()) : nullptr;
}

void MyDrinksSection::followPendingDeletion() {
    const std::optional<DrinkPreset>& pending = m_model->pendingDeletion();
    // Nothing pending: any confirmation still shown is removed.
    if (!pending) {
        if (m_confirmBackdrop) {
            m_confirmBackdrop->hide();
            m_confirmBackdrop->deleteLater();
            m_confirmBackdrop = nullptr;
        }
        return;
    }
    // Already asking, so a repeated signal does not stack a second modal.
    if (m_confirmBackdrop)
        return;
    ConfirmModal* modal = DrinkEditorDialog::newDeleteConfirmation(localizedDrinkName(pending->name));
    m_confirmBackdrop = new ModalBackdrop(window(), modal);
    // Both answers end the question at once, so a second press on Delete finds nothing pending.
    connect(modal, &ConfirmModal::confirmed, this, [this] { m_model->confirmDeletion(); });
    connect(modal, &ConfirmModal::cancelled, this, [this] { m_model->setPendingDeletion(std::nullopt); });
    connect(m_confirmBackdrop, &ModalBackdrop::tapOutside, this, [this] { m_model->setPendingDeletion(std::nullopt); });
    m_confirmBackdrop->present();
}

void MyDrinksSection::startDrag(const QUuid& presetId) {
    // A second start while a drag is recorded is ignored.
    if (m_draggedPresetID)
        return;
    DrinkPresetRow* source = m_rows.value(presetId);
    m_draggedPresetID = presetId;
    // Owned by the page, not the row: the rows move (and may go) while the drag runs.
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The payload is the id as text, without braces.
    data->setText(presetId.toString(QUuid::WithoutBraces));
    drag->setMimeData(data);
    // A row missing from m_rows still gives a drag, just without a picture.
    if (source) {
        // Sized in device pixels and tagged with the ratio, so the picture is sharp on scaled
        // screens. The elevated fill stands behind the row's transparent parts.
        QPixmap picture(source->size() * source->devicePixelRatioF());
        picture.setDevicePixelRatio(source->devicePixelRatioF());
        picture.fill(Theme::color(ColorToken::SurfaceElevated));
        source->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        drag->setPixmap(picture);
        // The hotspot is the cursor's place within the row, so the picture stays where it was
        // grabbed.
        drag->setHotSpot(source->mapFromGlobal(QCursor::pos()));
    }
    // exec blocks until the drag ends; a runner set through setDragRunner takes its place.
    if (m_runDrag)
        m_runDrag(drag);
    else
        drag->exec(Qt::MoveAction);
    drag->deleteLater();
    // However the drag ended (on a row, elsewhere, Escape), it is over: a stale id would let a later text
    // drag from anywhere reorder the list.
    m_draggedPresetID.reset();
}

void MyDrinksSection::dropEntered(const QUuid& target) {
    // Entering the dragged drink's own row, or any row outside a drag, changes nothing.
    if (!m_draggedPresetID || *m_draggedPresetID == target)
        return;
    const QList<DrinkPreset>& presets = m_model->presets();
    int from = -1;
    int to = -1;
    for (int i = 0; i < presets.size(); ++i) {
        if (presets.at(i).id == *m_draggedPresetID)
            from = i;
        if (presets.at(i).id == target)
            to = i;
    }
    if (from < 0 || to < 0)
        return;
    // Moving down passes one past the target, and moving up passes the target itself: dragging
    // index 0 onto 2 passes 3, and dragging 2 onto 0 passes 0. Each row the drag enters issues a
    // move, so the list reorders as the drag passes over it.
    m_model->move({from}, from < to ? to + 1 : to);
}

void MyDrinksSection::changeEvent(QEvent* event) {
    // The title, button and accessible names are rebuilt in the new language before the base class
    // handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_MyDrinksSection.cpp"
