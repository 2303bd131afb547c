/*
 * Runs the profile's reads and writes as tasks on the store's background worker and brings each
 * answer back here. Here publish records the current profile and emits profileChanged. Each load,
 * save and update draws an ask number when it is called, and publish drops any answer numbered
 * below the last one published, so a late answer cannot replace a newer profile. update reads,
 * changes, validates and writes inside one background task, while save validates before any store
 * work is queued. The synchronous presence check and fetchProfileLogged catch Failure and log it
 * instead of passing it on.
 */
#include "UserProfileRepository.h"

#include "StoreRows.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/Logging.h"

#include <QPromise>

namespace Nerlo {

namespace {

// Passed to performBackground and printed at the front of this file's error log lines.
constexpr const char* category = "UserProfileRepository";

// Returns a future that has already finished with the given exception. This lets save report a
// validation failure through the same future type as a failed write, without any store work.
QFuture<void> failedFuture(std::exception_ptr error) {
    QPromise<void> promise;
    QFuture<void> future = promise.future();
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return future;
}

} // namespace

UserProfileRepository::UserProfileRepository(PersistenceController& persistence, QObject* parent)
    : UserProfileRepository(persistence, SystemClock::shared(), parent) {}

UserProfileRepository::UserProfileRepository(PersistenceController& persistence, const Clock& clock, QObject* parent)
    : QObject(parent), m_persistence(persistence), m_clock(clock) {}

QFuture<std::optional<UserProfile>> UserProfileRepository::load() {
    auto loaded = guardedThen(
        m_persistence.performBackground(category, [](StoreContext& context) { return fetchProfile(context); }), this,
        [this, asked = ask()](const std::optional<UserProfile>& profile) {
            publish(asked, profile);
            return profile;
        });
    // The failure is already logged by the store; the caller sees no profile.
    return guardedOnFailed(loaded, this, [] { return std::optional<UserProfile>(); });
}

QFuture<void> UserProfileRepository::save(const UserProfile& profile) {
    try {
        validate(profile);
    } catch (const Failure&) {
        return failedFuture(std::current_exception());
    }
    return guardedThen(
        m_persistence.performBackground(category, [profile](StoreContext& context) { upsert(profile, context); }), this,
        [this, profile, asked = ask()] { publish(asked, profile); });
}

QFuture<std::optional<UserProfile>> UserProfileRepository::update(FieldChange change) {
    // Only a pointer to the clock is captured, not this, because the body runs on the worker. The
    // clock has to outlive the queued task.
    const Clock* clock = &m_clock;
    auto written = m_persistence.performBackground(
        category, [change = std::move(change), clock](StoreContext& context) -> std::optional<UserProfile> {
            std::optional<UserProfile> stored = fetchProfile(context);
            if (!stored)
                return std::nullopt;
            UserProfile changed = *stored;
            change(changed);
            // The change edits a copy, so comparing the copy with the stored row shows a change
            // that alters nothing. That case skips both the timestamp and the write.
            if (changed == *stored)
                return stored;
            // updatedAt is stamped before validation. Validation compares with the stored row, so
            // only changed fields are checked. A throw fails the future before upsert runs.
            changed.updatedAt = clock->now();
            validateChanges(&*stored, changed);
            upsert(changed, context);
            return changed;
        });
    return guardedThen(written, this, [this, asked = ask()](const std::optional<UserProfile>& stored) {
        // With no stored profile nothing is published, and the current profile keeps its value.
        if (stored)
            publish(asked, stored);
        return stored;
    });
}

UserProfileRepository::Presence UserProfileRepository::storedProfilePresence() {
    try {
        // Reads on the calling thread through the view context, so the answer comes back directly
        // instead of through a future.
        return fetchProfile(m_persistence.viewContext()) ? Presence::stored : Presence::none;
    } catch (const Failure& failure) {
        qCCritical(Logger::persistence, "%s error: %s", category, qUtf8Printable(failure.text()));
        return Presence::unreadable;
    }
}

std::optional<UserProfile> UserProfileRepository::fetchProfile(StoreConnection& connection) {
    return CDUserProfile::fetchFirst(connection);
}

// Catches the store failure so loadWith can still run its alongside step. read separates "none
// stored" from "read failed", and loadWith publishes only when read is true.
std::optional<UserProfile> UserProfileRepository::fetchProfileLogged(StoreConnection& connection, bool& read) {
    try {
        std::optional<UserProfile> profile = fetchProfile(connection);
        read = true;
        return profile;
    } catch (const Failure& failure) {
        qCCritical(Logger::persistence, "%s error: %s", category, qUtf8Printable(failure.text()));
        read = false;
        return std::nullopt;
    }
}

void UserProfileRepository::upsert(const UserProfile& profile, StoreContext& context) {
    // apply returns true when it updated an existing row and false when it inserted one.
    if (CDUserProfile::apply(context, profile))
        qCInfo(Logger::persistence, "Updated user profile row");
    else
        qCInfo(Logger::persistence, "Inserted user profile row");
    if (context.hasChanges())
        context.save();
}

void UserProfileRepository::publish(quint64 asked, const std::optional<UserProfile>& profile) {
    // Example: asks 1 and 2 are issued and 2 answers first, setting m_published to 2. When answer
    // 1 arrives later it is dropped. m_published starts at 0 and asks start at 1, so the first
    // answer always publishes.
    if (asked < m_published)
        return;
    m_published = asked;
    m_currentProfile = profile;
    Q_EMIT profileChanged(profile);
}

} // namespace Nerlo

#include "moc_UserProfileRepository.cpp"
