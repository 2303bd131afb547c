#pragma once

#include "app/settings/models/SettingsMyDrinksViewModel.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QDrag;
class QLabel;
class QVBoxLayout;

namespace Nerlo {

class ConfirmModal;
class DrinkEditorDialog;
class DrinkPresetRow;
class IntegerStepper;
class ModalBackdrop;
class PlainButton;
class SettingsStore;

// The My drinks page: the preset count and Add in its header, the pinned drinks as the popover's quick
// add shows them, the list (drag to reorder, edit, delete after a confirmation) and the caffeine settings.
// Drinks are created and edited in the drink editor, shown over the page. The list, the editor and every
// write belong to the page's model; the two caffeine settings go straight to the settings store.
class MyDrinksSection final : public QWidget {
    Q_OBJECT

public:
    static std::unique_ptr<SettingsMyDrinksViewModel> makeViewModel(DrinkPresetRepository& presetRepository,
                                                                    UserProfileRepository& profileRepository);

    MyDrinksSection(DrinkPresetRepository& presetRepository, UserProfileRepository& profileRepository,
                    SettingsStore& settings, QWidget* parent = nullptr);
    ~MyDrinksSection() override;

    SettingsMyDrinksViewModel& viewModel() const { return *m_model; }

    // Eight drinks at most, and none while the editor is open.
    bool canAddPreset() const;
    QList<DrinkPreset> quickAddPresets() const;
    static QList<QList<DrinkPreset>> quickAddRows(const QList<DrinkPreset>& pinned);
    // Only an existing drink that is not a default one may be deleted from the editor.
    bool canDeleteEditedPreset() const;

    // The drink a drag in the list carries; none outside a drag.
    std::optional<QUuid> draggedPresetID() const { return m_draggedPresetID; }
    // Starts dragging the drink and returns when the drag has ended, however it ended.
    void startDrag(const QUuid& presetId);
    // Runs a started drag to its end (QDrag::exec by default); tests put a scripted drag in its place.
    using DragRunner = std::function<Qt::DropAction(QDrag*)>;
    void setDragRunner(DragRunner runner) { m_runDrag = std::move(runner); }
    // A drag entered a row: the dragged drink moves to that row's place.
    void dropEntered(const QUuid& target);

    PlainButton* addButton() const { return m_add; }
    DrinkEditorDialog* editor() const;
    ConfirmModal* deleteConfirmation() const;
    QList<DrinkPresetRow*> rows() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void retranslate();
    void refreshHeader();
    void refreshQuickAdd();
    void refreshList();
    void refreshCaffeine();
    void followEditor();
    void followPendingDeletion();
    void closeEditor();
    void deleteFromEditor();

    std::unique_ptr<SettingsMyDrinksViewModel> m_model;
    DrinkPresetRepository& m_presetRepository;
    SettingsStore& m_settings;
    std::optional<QUuid> m_draggedPresetID;
    DragRunner m_runDrag;

    QWidget* m_scroll = nullptr;
    QLabel* m_caption = nullptr;
    PlainButton* m_add = nullptr;
    QWidget* m_quickAdd = nullptr;
    QVBoxLayout* m_quickAddRows = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listRows = nullptr;
    QWidget* m_emptyState = nullptr;
    QHash<QUuid, DrinkPresetRow*> m_rows;
    QList<QWidget*> m_dividers;
    QWidget* m_caffeineSwitch = nullptr;
    QWidget* m_limitDivider = nullptr;
    QWidget* m_limitRow = nullptr;
    IntegerStepper* m_limit = nullptr;

    QPointer<ModalBackdrop> m_editorBackdrop;
    QPointer<DrinkEditorDialog> m_editor;
    // The drink the shown editor is open on; null for a new drink.
    QUuid m_editorId;
    QPointer<ModalBackdrop> m_confirmBackdrop;
};

} // namespace Nerlo
