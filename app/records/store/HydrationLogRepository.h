#pragma once

#include "DrinkChoice.h"
#include "HydrationLog.h"
#include "PersistenceController.h"
#include "ReminderContracts.h"
#include "StoreFeed.h"
#include "platform/core/Clock.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace Nerlo {

class UserProfileRepository;

// Owns every stored drink log: adds, edits, soft-deletes and undoes logs, keeps today's logs current for
// everything that shows today's progress, and answers the history questions. A change that touches a day
// that is already over corrects that day's summary in the same transaction as the change itself, so a
// summary is never out of step with its logs. Lives on the main thread; the store work runs on the
// store's worker and comes back as futures.
class HydrationLogRepository : public QObject, public ReminderHydrationLogging {
    Q_OBJECT

public:
    explicit HydrationLogRepository(PersistenceController& persistence, const Clock& clock = SystemClock::shared(),
                                    QObject* parent = nullptr);
    ~HydrationLogRepository() override;

    // Logs a drink now (the moment of the call). Fails with HydrationLogError::invalidAmount for an amount
    // that is negative or not finite and with profileMissing without a stored profile; nothing is stored
    // then.
    QFuture<HydrationLog> addLog(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl) override;
    // The same at a given time, which also becomes the log's creation time (and so starts its undo window).
    // Fails with invalidTimestamp for a time that is not valid.
    QFuture<HydrationLog> addLog(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl,
                                 const QDateTime& timestamp);
    // The same with the log's id given, for a drink handed over from another process: when a log with that
    // id is stored already, deleted or not, nothing is stored and that log is the result, so a hand-over
    // repeated after a crash never counts the drink twice. The check and the add are one transaction.
    // (Virtual so that a test can stand in for the store's answer.)
    virtual QFuture<HydrationLog> addLog(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl,
                                         const QDateTime& timestamp, const QUuid& id);

    // Marks the log deleted now, also when it was deleted already. Fails with notFound.
    QFuture<void> softDelete(const QUuid& id);

    // Sets the amount, the drink and the time. A time equal to the stored one keeps the stored day key.
    // Fails with invalidAmount, invalidTimestamp, profileMissing or notFound; nothing changes then.
    QFuture<HydrationLog> updateLog(const QUuid& id, double amountMl, const LogDrinkEdit& drink,
                                    const QDateTime& timestamp);

    // Removes the log for good when it was created at most 30 seconds ago (or in the future) and returns
    // it; nothing for an unknown id or an older log. Fails only when the store does.
    QFuture<std::optional<HydrationLog>> undo(const QUuid& id);

    // The live logs of one day, oldest first. Never fails: a failed read is an empty list.
    QFuture<QList<HydrationLog>> logs(const QString& dayKey);
    // The day keys before `dayKey` that have live logs, each once, in date order.
    QFuture<QStringList> earlierDayKeys(const QString& dayKey);
    // The live logs of a day-key range (both ends included) tallied by drink, most often drunk first, then
    // the larger total.
    QFuture<QList<DrinkTally>> topDrinks(const QString& firstKey, const QString& lastKey);

    // Today's key: now, at the stored profile's day-start hour (the default without one). Main thread.
    QString todayKey() const;

    // Takes the day-start hour of adds and of today's key from the profile `profiles` publishes, rather than
    // reading the stored profile for it on every add and every refresh of today's logs; profiles are
    // written through `profiles` alone. Until it has published one (and while none is stored) the store is
    // read as before. A new hour refreshes today's logs at once.
    void followProfile(const UserProfileRepository& profiles);

    // Today's live logs, newest first, kept current on the main thread: re-read after every save in the
    // process (today itself re-evaluated each time), except that a drink added today is put in its place
    // without a read, and announced by changed() only when the list differs.
    StoreFeed<QList<HydrationLog>>& todayLogs() { return *m_todayLogs; }

    // The store it reads and writes; whoever follows its logs follows that store's saves.
    PersistenceController& persistence() const { return m_persistence; }

private:
    // `handedOver`: the id comes from another process, whose drink may be stored already.
    QFuture<HydrationLog> insertLog(const std::optional<DrinkPreset>& preset, LogSource source, double amountMl,
                                    const QDateTime& timestamp, const QUuid& id, bool handedOver);
    QString todayKeyOn(StoreConnection& connection) const;

    PersistenceController& m_persistence;
    const Clock& m_clock;
    std::unique_ptr<StoreFeed<QList<HydrationLog>>> m_todayLogs;
    // The day key today's logs were last read for.
    QString m_todayLogsKey;
    // The published profile's day-start hour; none while no profile is published or stored.
    std::optional<int> m_publishedDayStartHour;
};

} // namespace Nerlo
