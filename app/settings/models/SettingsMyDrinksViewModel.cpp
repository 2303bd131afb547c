/*
 * Drives the My Drinks list and its editor. The full preset feed and the profile's unit system are
 * mirrored into m_presets and m_unitSystem. The editor is a DrinkEditorState that is closed,
 * creating or editing a draft. commitDraft validates the draft and hands it to the repository;
 * each editor session carries a counter, so a create or update that finishes after the editor was
 * reopened or closed leaves the newer session alone. Reordering and deletion go straight to the
 * repository, and their failures are only logged.
 */
#include "SettingsMyDrinksViewModel.h"

#include "app/records/store/DrinkChoice.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

#include <QTimer>
#include <algorithm>

namespace Nerlo {

SettingsMyDrinksViewModel::SettingsMyDrinksViewModel(DrinkPresetRepository& presetRepository,
                                                     UserProfileRepository& profileRepository, QObject* parent)
    : QObject(parent), m_presetRepository(presetRepository), m_profileRepository(profileRepository),
      m_feed(presetRepository.presetsFeed(PresetFilter::all)) {
    connect(m_feed.get(), &StoreFeedSignals::changed, this, &SettingsMyDrinksViewModel::followPresets);
    connect(&m_profileRepository, &UserProfileRepository::profileChanged, this,
            &SettingsMyDrinksViewModel::followProfile);
    // The first read is deferred to the next turn of the event loop; until then both mirrors keep
    // their initial values.
    QTimer::singleShot(0, this, [this] {
        followPresets();
        followProfile(m_profileRepository.currentProfile());
    });
}

void SettingsMyDrinksViewModel::followPresets() {
    // The whole list is compared, so a feed publication equal to the mirror emits nothing.
    if (m_feed->value() == m_presets)
        return;
    m_presets = m_feed->value();
    Q_EMIT presetsChanged();
}

void SettingsMyDrinksViewModel::followProfile(const std::optional<UserProfile>& profile) {
    // A missing profile keeps the last unit rather than resetting it.
    if (!profile || profile->unitSystem == m_unitSystem)
        return;
    m_unitSystem = profile->unitSystem;
    Q_EMIT unitSystemChanged();
}

void SettingsMyDrinksViewModel::startCreating() {
    // No editor opens at the limit; the repository can still refuse a create with maxLimitReached,
    // which createPreset reports as maxReached.
    if (isAtLimit())
        return;
    setValidationError(std::nullopt);
    beginEditorSession(DrinkEditorState::creating(DrinkDraft::newDrink()));
}

void SettingsMyDrinksViewModel::startEditing(const DrinkPreset& preset) {
    setValidationError(std::nullopt);
    // The draft carries the translated display name, so a seeded preset is edited in the current
    // language; updatePreset compares against this same text to decide whether the name was
    // changed.
    beginEditorSession(DrinkEditorState::editing(
        preset.id, DrinkDraft{localizedDrinkName(preset.name), preset.volumeMl, preset.icon, preset.drinkKind,
                              preset.hydrationCoefficient, preset.caffeineMgPer100Ml}));
}

void SettingsMyDrinksViewModel::updateDraft(const std::function<void(DrinkDraft&)>& change) {
    // The change runs on a copy; with the editor closed, it is never called and nothing is
    // emitted. An open editor emits even when the change alters nothing.
    DrinkEditorState changed = m_editorState;
    if (auto* creating = std::get_if<DrinkEditorState::Creating>(&changed.state))
        change(creating->draft);
    else if (auto* editing = std::get_if<DrinkEditorState::Editing>(&changed.state))
        change(editing->draft);
    else
        return;
    m_editorState = changed;
    Q_EMIT editorStateChanged();
}

void SettingsMyDrinksViewModel::closeEditor() {
    setValidationError(std::nullopt);
    beginEditorSession(DrinkEditorState::closed());
}

QFuture<void> SettingsMyDrinksViewModel::commitDraft() {
    // While a commit runs, further commits return a finished future and start nothing.
    if (m_committing)
        return QtFuture::makeReadyFuture();
    if (const auto* creating = std::get_if<DrinkEditorState::Creating>(&m_editorState.state))
        return createPreset(creating->draft);
    if (const auto* editing = std::get_if<DrinkEditorState::Editing>(&m_editorState.state))
        return updatePreset(editing->id, editing->draft);
    // Closed editor: nothing to commit.
    return QtFuture::makeReadyFuture();
}

std::optional<DrinkDraft> SettingsMyDrinksViewModel::validatedDraft(const DrinkDraft& draft) {
    // QString::trimmed() takes every Unicode space, the no-break space included, and line breaks.
    const QString name = draft.name.trimmed();
    if (name.isEmpty()) {
        setValidationError(DrinkValidationError::emptyName);
        return std::nullopt;
    }
    // Written so that a volume that is not a number fails too.
    if (!(draft.volumeMl >= DrinkDraft::minimumVolumeMl && draft.volumeMl <= DrinkDraft::maximumVolumeMl)) {
        setValidationError(DrinkValidationError::invalidVolume);
        return std::nullopt;
    }
    DrinkDraft valid = draft;
    // The trimmed name is what gets stored: " Tea " is saved as "Tea".
    valid.name = name;
    // The coefficient is clamped silently rather than refused: 1.8 becomes 1.5 and 0.2 becomes
    // 0.5.
    valid.hydrationCoefficient = std::clamp(draft.hydrationCoefficient, 0.5, 1.5);
    return valid;
}

QFuture<void> SettingsMyDrinksViewModel::createPreset(const DrinkDraft& draft) {
    const std::optional<DrinkDraft> valid = validatedDraft(draft);
    if (!valid)
        return QtFuture::makeReadyFuture();
    setCommitting(true);
    // Captured after committing is set; closeEditor or a new start bumps m_editorSession, so this
    // completion then returns early and leaves the new editor's state alone.
    const quint64 session = m_editorSession;
    auto created = guardedThen(m_presetRepository.create(valid->name, valid->volumeMl, valid->icon, valid->drinkKind,
                                                         valid->hydrationCoefficient, valid->caffeineMgPer100Ml),
                               this, [this, session](const DrinkPreset&) {
                                   if (session != m_editorSession)
                                       return;
                                   setCommitting(false);
                                   setEditorState(DrinkEditorState::closed());
                                   setValidationError(std::nullopt);
                               });
    return guardedOnFailed(created, this, [this, session](const Failure& failure) {
        const auto* refusal = dynamic_cast<const PresetFailure*>(&failure);
        // Only a PresetFailure with maxLimitReached counts as the limit. It is not logged, while
        // any other failure is logged and shown as unknown.
        const bool atLimit = refusal && refusal->code() == PresetError::maxLimitReached;
        if (!atLimit)
            qCCritical(Logger::persistence, "MyDrinksSection create failed: %s", qUtf8Printable(failure.text()));
        // Logging happens before the session check, so failures of abandoned sessions are still
        // logged.
        if (session != m_editorSession)
            return;
        setCommitting(false);
        setValidationError(atLimit ? DrinkValidationError::maxReached : DrinkValidationError::unknown);
    });
}

QFuture<void> SettingsMyDrinksViewModel::updatePreset(const QUuid& id, const DrinkDraft& draft) {
    const std::optional<DrinkDraft> valid = validatedDraft(draft);
    if (!valid)
        return QtFuture::makeReadyFuture();
    // The update starts from the listed preset, and only the editor's fields are overwritten;
    // every other field keeps its listed value.
    const auto listed = std::find_if(m_presets.cbegin(), m_presets.cend(),
                                     [&id](const DrinkPreset& preset) { return preset.id == id; });
    // Deleted meanwhile: the editor stays open, with nothing to report.
    if (listed == m_presets.cend())
        return QtFuture::makeReadyFuture();
    // A valid draft whose preset is found still sends all of these fields, even if none changed.
    DrinkPreset changed = *listed;
    // A seeded name shown translated and left as it was keeps its seed name, so it follows the language.
    if (valid->name != localizedDrinkName(changed.name))
        changed.name = valid->name;
    changed.volumeMl = valid->volumeMl;
    changed.icon = valid->icon;
    changed.drinkKind = valid->drinkKind;
    changed.hydrationCoefficient = valid->hydrationCoefficient;
    changed.caffeineMgPer100Ml = valid->caffeineMgPer100Ml;

    setCommitting(true);
    const quint64 session = m_editorSession;
    auto updated = guardedThen(m_presetRepository.update(changed), this, [this, session] {
        if (session != m_editorSession)
            return;
        setCommitting(false);
        setEditorState(DrinkEditorState::closed());
        setValidationError(std::nullopt);
    });
    return guardedOnFailed(updated, this, [this, session](const Failure& failure) {
        qCCritical(Logger::persistence, "MyDrinksSection update failed: %s", qUtf8Printable(failure.text()));
        if (session != m_editorSession)
            return;
        setCommitting(false);
        setValidationError(DrinkValidationError::unknown);
    });
}

// Builds the order after a drag. Example: ids [A,B,C,D], offsets [0,2], toOffset 3. A and C are
// moved, and both lie before 3, so before=2. That leaves kept=[B,D], at=clamp(1,0,2)=1, and the
// result is [B,A,C,D]. Offsets outside the list match no index and are ignored.
QList<QUuid> SettingsMyDrinksViewModel::movedIds(const QList<QUuid>& ids, const QList<int>& fromOffsets, int toOffset) {
    QList<int> offsets = fromOffsets;
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    QList<QUuid> moved;
    QList<QUuid> kept;
    int before = 0; // moved positions ahead of the destination, which shift it left
    for (int i = 0; i < ids.size(); ++i) {
        if (offsets.contains(i)) {
            moved.append(ids.at(i));
            if (i < toOffset)
                ++before;
        } else {
            kept.append(ids.at(i));
        }
    }
    // The destination is counted in the original list, so it moves left by each moved item ahead
    // of it, then is clamped into the kept list; a toOffset past the end appends.
    const int at = std::clamp(toOffset - before, 0, int(kept.size()));
    // Moved items keep their relative order from the original list.
    for (int i = 0; i < moved.size(); ++i)
        kept.insert(at + i, moved.at(i));
    return kept;
}

QFuture<void> SettingsMyDrinksViewModel::move(const QList<int>& fromOffsets, int toOffset) {
    QList<QUuid> ids;
    // The ids come from the mirror; m_presets changes here only when the feed reports the new
    // order.
    for (const DrinkPreset& preset : std::as_const(m_presets))
        ids.append(preset.id);
    return guardedOnFailed(
        m_presetRepository.reorder(movedIds(ids, fromOffsets, toOffset)), this, [](const Failure& failure) {
            qCCritical(Logger::persistence, "MyDrinksSection reorder failed: %s", qUtf8Printable(failure.text()));
        });
}

void SettingsMyDrinksViewModel::setPendingDeletion(const std::optional<DrinkPreset>& preset) {
    if (preset == m_pendingDeletion)
        return;
    m_pendingDeletion = preset;
    Q_EMIT pendingDeletionChanged();
}

QFuture<void> SettingsMyDrinksViewModel::confirmDeletion() {
    if (!m_pendingDeletion)
        return QtFuture::makeReadyFuture();
    const QUuid id = m_pendingDeletion->id;
    // Cleared before the delete starts, so the confirmation closes at once and a second confirm
    // finds nothing to delete.
    setPendingDeletion(std::nullopt);
    return guardedOnFailed(m_presetRepository.deletePreset(id), this, [](const Failure& failure) {
        const auto* refusal = dynamic_cast<const PresetFailure*>(&failure);
        // A refusal to delete a default preset logs a fixed line; any other failure logs its text.
        if (refusal && refusal->code() == PresetError::cannotDeleteDefault)
            qCCritical(Logger::persistence, "Cannot delete default preset");
        else
            qCCritical(Logger::persistence, "MyDrinksSection delete failed: %s", qUtf8Printable(failure.text()));
    });
}

void SettingsMyDrinksViewModel::setEditorState(const DrinkEditorState& state) {
    // An equal state emits nothing.
    if (state == m_editorState)
        return;
    m_editorState = state;
    Q_EMIT editorStateChanged();
}

void SettingsMyDrinksViewModel::beginEditorSession(const DrinkEditorState& state) {
    // Every editor start or close opens a new session and drops the committing flag, so a commit
    // still running from the old session can neither close nor mark the new editor.
    ++m_editorSession;
    setCommitting(false);
    setEditorState(state);
}

void SettingsMyDrinksViewModel::setValidationError(std::optional<DrinkValidationError> error) {
    // Equal errors, two nullopts included, emit nothing.
    if (error == m_validationError)
        return;
    m_validationError = error;
    Q_EMIT validationErrorChanged();
}

void SettingsMyDrinksViewModel::setCommitting(bool committing) {
    // An unchanged flag emits nothing, so beginEditorSession with no commit running adds no
    // signal.
    if (committing == m_committing)
        return;
    m_committing = committing;
    Q_EMIT committingChanged();
}

} // namespace Nerlo

#include "moc_SettingsMyDrinksViewModel.cpp"
