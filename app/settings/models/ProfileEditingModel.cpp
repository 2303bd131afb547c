/*
 * Implements the shared editing flow. The model follows the repository's profileChanged, applies
 * each field change at once to a local copy, and sends the same change to the repository. A
 * generation counter ties each completion to its edit, so completions of superseded edits touch no
 * state beyond the log line.
 */
#include "ProfileEditingModel.h"

#include "app/records/store/GoalCalculatorService.h"
#include "app/settings/ProfileRefusal.h"
#include "platform/core/Failure.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

#include <QTimer>

namespace Nerlo {

ProfileEditingModel::ProfileEditingModel(UserProfileRepository& profileRepository, const char* section, QObject* parent)
    : QObject(parent), m_profileRepository(profileRepository), m_section(section) {
    connect(&m_profileRepository, &UserProfileRepository::profileChanged, this, &ProfileEditingModel::receive);
    // A model made after the profile loaded is filled on the next turn of the event loop.
    QTimer::singleShot(0, this, [this] { receive(m_profileRepository.currentProfile()); });
}

void ProfileEditingModel::receive(const std::optional<UserProfile>& profile) {
    // Dropping what equals the shown profile also drops every repeat of an unchanged publication.
    if (profile == m_profile)
        return;
    show(profile);
}

void ProfileEditingModel::show(const std::optional<UserProfile>& profile) {
    m_profile = profile;
    Q_EMIT profileChanged();
    // Recomputed for every shown profile but announced only when the value differs, so a change
    // that keeps the goal emits profileChanged alone.
    const double preview = GoalCalculatorService::effectiveGoal(profile);
    if (preview != m_preview) {
        m_preview = preview;
        Q_EMIT previewChanged();
    }
}

void ProfileEditingModel::applyField(const UserProfileRepository::FieldChange& change) {
    if (!m_profile)
        return;
    // The change runs on a copy first; an edit that leaves the profile equal returns before any
    // timestamp, generation or save.
    UserProfile copy = *m_profile;
    change(copy);
    if (copy == *m_profile)
        return;
    // updatedAt is set only on the shown copy; the repository receives just the change function.
    copy.updatedAt = m_profileRepository.clock().now();
    show(copy);

    // Example: edits A and B take generations 1 and 2; when A's success arrives, m_saveGeneration
    // is 2, so A's result is ignored.
    const quint64 generation = ++m_saveGeneration;
    auto saved = guardedThen(m_profileRepository.update(change), this,
                             [this, generation](const std::optional<UserProfile>& stored) {
                                 // A success that returns no profile clears no error and calls no
                                 // hook.
                                 if (generation != m_saveGeneration || !stored)
                                     return;
                                 setSaveError(QString());
                                 savedProfile(*stored);
                             });
    guardedOnFailed(saved, this, [this, generation](const Failure& failure) {
        qCCritical(Logger::persistence, "%s save failed: %s", m_section, qUtf8Printable(failure.text()));
        if (generation != m_saveGeneration)
            return;
        // Nothing was written or published: the repository's profile is still the stored one.
        show(m_profileRepository.currentProfile());
        setSaveError(profileRefusalText(failure));
    });
}

void ProfileEditingModel::clearSaveError() {
    setSaveError(QString());
}

// Equal text returns without a signal, so clearing an already empty error emits nothing.
void ProfileEditingModel::setSaveError(const QString& text) {
    if (text == m_saveError)
        return;
    m_saveError = text;
    Q_EMIT saveErrorChanged();
}

} // namespace Nerlo

#include "moc_ProfileEditingModel.cpp"
