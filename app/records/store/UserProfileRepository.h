#pragma once

#include "PersistenceController.h"
#include "UserProfile.h"
#include "platform/core/Clock.h"
#include "platform/core/GuardedThen.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace Nerlo {

// Owns the one profile row of the store and keeps the last profile it loaded or saved as the current
// profile of the process. Lives on the main thread; its store work runs on the store's worker thread.
class UserProfileRepository : public QObject {
    Q_OBJECT

public:
    explicit UserProfileRepository(PersistenceController& persistence, QObject* parent = nullptr);
    UserProfileRepository(PersistenceController& persistence, const Clock& clock, QObject* parent = nullptr);

    // Sets one field of a profile. It runs on the store's worker thread, so it captures values only.
    using FieldChange = std::function<void(UserProfile&)>;

    // Reads the profile and publishes it (none when the store holds no profile), even when it equals the
    // current one: callers load to refresh, and subscribers drop equal repeats themselves. A failed read
    // is logged, yields none and leaves the current profile as it was.
    QFuture<std::optional<UserProfile>> load();

    // load() for a caller that needs more than the profile: `alongside` reads, in the same read transaction
    // on the store's worker, whatever follows from the profile it is given (none when none is stored or the
    // read failed, which is logged as load() logs it). The profile is published as load() publishes it, and
    // the result is what `alongside` returned: one trip to the worker and one answer on the main thread,
    // where reading one after the other would wake the main thread at each answer. `alongside` runs on the
    // worker, so it captures values only; its own failures are its to handle (one that escapes yields a
    // default result and publishes nothing).
    template <typename Alongside>
    auto loadWith(Alongside alongside)
        -> QFuture<std::invoke_result_t<Alongside, StoreContext&, const std::optional<UserProfile>&>>;

    // Validates, then writes the profile as given into the one profile row and publishes it once the
    // write is durable. A profile that fails validation (UserProfileFailure) or a failed write
    // (StoreFailure) comes back as a failed future, with nothing written and nothing published.
    QFuture<void> save(const UserProfile& profile);

    // Applies one field change to the stored profile, not to a copy the caller last saw, so edits of
    // different fields made in quick succession (from several pages) never overwrite one another. One
    // write transaction on the store's worker reads the row, applies the change, stamps updatedAt, validates,
    // saves; then the stored profile is published. Updates run and publish in the order they were asked
    // for. A change that alters nothing writes nothing and publishes the stored profile as it is. Yields
    // the stored profile after the change, none (nothing written) when no profile is stored; a field the
    // change sets to a value its rule refuses (UserProfileFailure) or a failed write (StoreFailure) fails
    // the future, with nothing written and nothing published. Only the fields the change sets are
    // checked: a stored value that breaks a rule (older builds allowed a 20 kg weight) is kept as it is.
    QFuture<std::optional<UserProfile>> update(FieldChange change);

    // The clock that stamps updatedAt.
    const Clock& clock() const { return m_clock; }

    // None until the first load or save.
    const std::optional<UserProfile>& currentProfile() const { return m_currentProfile; }

    enum class Presence {
        stored,     // the store holds a profile
        none,       // the store was read and holds none
        unreadable, // the read failed (logged): whether there is one is not known
    };
    // Whether the store holds a profile, read at once on the main thread's view context.
    Presence storedProfilePresence();

    // Throws UserProfileFailure for the first rule the profile breaks: weight 30…250 kg, age 13…120,
    // day-start hour 3…6, and a manual goal that is a finite number. Nothing is saved when it throws.
    static void validate(const UserProfile& profile);
    // The same rules, for the fields that differ from `before` only (every field without one): a value
    // stored before a rule was tightened does not lock the fields beside it.
    static void validateChanges(const UserProfile* before, const UserProfile& profile);

    // The first profile row; throws StoreFailure.
    static std::optional<UserProfile> fetchProfile(StoreConnection& connection);

    // Writes every field of the profile into the first profile row, inserting one when there is none, and
    // saves. Run inside a write context (BEGIN IMMEDIATE), so two savers can never both find the store
    // empty and insert two rows. Throws StoreFailure.
    static void upsert(const UserProfile& profile, StoreContext& context);

Q_SIGNALS:
    // Emitted on the main thread after every load and save, equal or not, in the order they were asked for:
    // one answered after a later one has been published is stale and is not.
    void profileChanged(const std::optional<UserProfile>& profile);

private:
    // Answers can reach this thread out of turn: a continuation attached to a future that has already
    // finished runs at once, ahead of an earlier one still waiting in the queue. The store runs the bodies in
    // the order they were handed in, so the answer to the latest ask is the newest, and an older one that
    // arrives after it would take the profile back.
    quint64 ask() { return ++m_asked; }
    void publish(quint64 asked, const std::optional<UserProfile>& profile);
    // The profile, or none with the failure logged; `read` tells a failed read from a store without one.
    static std::optional<UserProfile> fetchProfileLogged(StoreConnection& connection, bool& read);

    PersistenceController& m_persistence;
    const Clock& m_clock;
    std::optional<UserProfile> m_currentProfile;
    quint64 m_asked = 0;
    quint64 m_published = 0;
};

template <typename Alongside>
auto UserProfileRepository::loadWith(Alongside alongside)
    -> QFuture<std::invoke_result_t<Alongside, StoreContext&, const std::optional<UserProfile>&>> {
    using Result = std::invoke_result_t<Alongside, StoreContext&, const std::optional<UserProfile>&>;
    struct Read {
        std::optional<UserProfile> profile;
        bool read = false;
        Result result{};
    };
    auto read = m_persistence.performBackground([alongside = std::move(alongside)](StoreContext& context) mutable {
        Read done;
        done.profile = fetchProfileLogged(context, done.read);
        done.result = alongside(context, std::as_const(done.profile));
        return done;
    });
    return guardedThen(read, this, [this, asked = ask()](const Read& done) {
        if (done.read)
            publish(asked, done.profile);
        return done.result;
    });
}

} // namespace Nerlo
