#pragma once

#include "app/records/store/UserProfileRepository.h"

#include <QObject>
#include <optional>

namespace Nerlo {

// What the Profile and the Goal-and-units models share: a mirror of the repository's profile and the
// one way of editing it. Each edit changes the shown profile at once and sends only its own field to the
// repository, which applies it to the stored row; every model then takes the profile the repository
// publishes, so quick edits on several pages never overwrite one another. An edit the repository refuses
// is taken back: the stored profile is shown again, with the reason in saveError(). Main thread only.
class ProfileEditingModel : public QObject {
    Q_OBJECT

public:
    // None until the repository delivers a profile.
    const std::optional<UserProfile>& profile() const { return m_profile; }
    // Why the latest edit was not stored; empty once a later edit is. The page clears it when shown.
    const QString& saveError() const { return m_saveError; }
    void clearSaveError();

Q_SIGNALS:
    void profileChanged();
    void previewChanged();
    void saveErrorChanged();

protected:
    // section: the page section named in the log line of a failed save, "<section> save failed: <text>".
    ProfileEditingModel(UserProfileRepository& profileRepository, const char* section, QObject* parent);

    double preview() const { return m_preview; }

    // Shows the field changed at once and sends it to the repository. Nothing happens without a profile or
    // when the change alters nothing. A newer edit supersedes the older one's completion: only the latest
    // edit's success reaches savedProfile(), and only its failure takes the shown profile back (an older
    // one's is undone by the newer edit's publication); every failure is logged.
    void applyField(const UserProfileRepository::FieldChange& change);

    // The stored profile after the model's latest edit was written.
    virtual void savedProfile(const UserProfile&) {}

private:
    void receive(const std::optional<UserProfile>& profile);
    void show(const std::optional<UserProfile>& profile);
    void setSaveError(const QString& text);

    UserProfileRepository& m_profileRepository;
    const char* m_section;
    std::optional<UserProfile> m_profile;
    double m_preview = 0;
    QString m_saveError;
    quint64 m_saveGeneration = 0;
};

} // namespace Nerlo
