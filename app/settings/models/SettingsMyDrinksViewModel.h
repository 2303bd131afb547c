#pragma once

#include "DrinkDraft.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/UserProfileRepository.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace Nerlo {

// The state behind the My drinks page: the presets and the unit system as stored, the drink editor with
// its draft and last error, and the page's create, update, reorder and delete. Main thread only. The
// returned futures finish once the model has taken the outcome in; callers need not wait for them.
class SettingsMyDrinksViewModel : public QObject {
    Q_OBJECT

public:
    SettingsMyDrinksViewModel(DrinkPresetRepository& presetRepository, UserProfileRepository& profileRepository,
                              QObject* parent = nullptr);

    // Empty until the store's list arrives on the next turn of the event loop.
    const QList<DrinkPreset>& presets() const { return m_presets; }
    // ml until a profile is known.
    UnitSystem unitSystem() const { return m_unitSystem; }
    const DrinkEditorState& editorState() const { return m_editorState; }
    const std::optional<DrinkPreset>& pendingDeletion() const { return m_pendingDeletion; }
    const std::optional<DrinkValidationError>& validationError() const { return m_validationError; }
    // The open editor's create or update is with the repository; another commit is ignored until it ends.
    bool isCommitting() const { return m_committing; }
    // Eight presets: Add is refused.
    bool isAtLimit() const { return m_presets.size() >= DrinkPresetRepository::maxPresets; }

    // Opens the editor on a new drink, unless eight presets exist (then nothing changes, silently).
    void startCreating();
    // Opens the editor on a preset, its name shown in the current language; replaces any open editor.
    void startEditing(const DrinkPreset& preset);
    // Changes the open editor's draft; nothing while closed.
    void updateDraft(const std::function<void(DrinkDraft&)>& change);
    // The page's Cancel and the delete from the editor close it and clear the error.
    void closeEditor();
    // Validates the draft, then creates or updates the preset; the editor closes only on success. Ignored
    // while the editor's commit is in flight, so a double press makes one drink. A commit that ends after
    // its editor was closed, or replaced by another, leaves the editor open now alone.
    QFuture<void> commitDraft();

    // Stores the order with the presets at the given positions moved before the one at `toOffset` (a
    // position before the move; the count for the end). The list changes when the store has it.
    QFuture<void> move(const QList<int>& fromOffsets, int toOffset);
    static QList<QUuid> movedIds(const QList<QUuid>& ids, const QList<int>& fromOffsets, int toOffset);

    // The page asks for confirmation through this before a delete.
    void setPendingDeletion(const std::optional<DrinkPreset>& preset);
    // Deletes the pending preset, which is cleared at once whatever the store answers.
    QFuture<void> confirmDeletion();

Q_SIGNALS:
    void presetsChanged();
    void unitSystemChanged();
    void editorStateChanged();
    void pendingDeletionChanged();
    void validationErrorChanged();
    void committingChanged();

private:
    std::optional<DrinkDraft> validatedDraft(const DrinkDraft& draft);
    QFuture<void> createPreset(const DrinkDraft& draft);
    QFuture<void> updatePreset(const QUuid& id, const DrinkDraft& draft);
    void followPresets();
    void followProfile(const std::optional<UserProfile>& profile);
    void setEditorState(const DrinkEditorState& state);
    // A new editor, or none: what an earlier editor's commit reports no longer concerns the one shown.
    void beginEditorSession(const DrinkEditorState& state);
    void setValidationError(std::optional<DrinkValidationError> error);
    void setCommitting(bool committing);

    DrinkPresetRepository& m_presetRepository;
    UserProfileRepository& m_profileRepository;
    std::unique_ptr<PresetFeed> m_feed;
    QList<DrinkPreset> m_presets;
    UnitSystem m_unitSystem = UnitSystem::ml;
    DrinkEditorState m_editorState = DrinkEditorState::closed();
    std::optional<DrinkPreset> m_pendingDeletion;
    std::optional<DrinkValidationError> m_validationError;
    bool m_committing = false;
    quint64 m_editorSession = 0;
};

} // namespace Nerlo
