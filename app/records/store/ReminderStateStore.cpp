/*
 * Implements the reminder state over the user defaults: each getter reads one "reminderState." key
 * through the DefaultsValues helpers and falls back when it is missing, and each setter goes
 * through store(). Day keys are checked with DayKey::parse on every read, so an edited value never
 * reaches the engine. Optional values are written as an empty QVariant when absent. The writer is
 * passed in, so writes made through it follow whatever batching that writer is in.
 */
#include "ReminderStateStore.h"

#include "DefaultsValues.h"
#include "app/records/core/DayKey.h"

namespace Nerlo {

namespace {

// These keys share the user defaults with the "settings." keys of SettingsStore, which builds this
// store over the same QSettings and Writer.
const QString snoozedUntilKey = QStringLiteral("reminderState.snoozedUntil");
const QString lastReminderAtKey = QStringLiteral("reminderState.lastReminderAt");
const QString dailyReminderCountKey = QStringLiteral("reminderState.dailyReminderCount");
const QString dailyReminderCountDayKeyKey = QStringLiteral("reminderState.dailyReminderCountDayKey");
const QString mutedForDayKeyKey = QStringLiteral("reminderState.mutedForDayKey");
const QString lastNotificationVariantIndexKey = QStringLiteral("reminderState.lastNotificationVariantIndex");
const QString caffeineNoticeDayKeyKey = QStringLiteral("reminderState.caffeineNoticeDayKey");

// A stored text that is not a day key (an edited file) reads as none.
std::optional<QString> readDayKey(const QSettings& defaults, const QString& key) {
    std::optional<QString> text = DefaultsValues::readString(defaults, key);
    // The stored text itself is returned, not a reformatted parse of it.
    return text && DayKey::parse(*text) ? text : std::nullopt;
}

// A present value is wrapped with its own type, so a QDateTime stays a QDateTime; none gives an
// invalid QVariant.
template <typename T> QVariant optionalValue(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

using namespace DefaultsValues;

// Holds references only; SettingsStore hands it its own writer, so a SettingsStore::Batch also
// gathers these writes.
ReminderStateStore::ReminderStateStore(QSettings& defaults, DefaultsValues::Writer& writer, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_writer(writer) {}

std::optional<QDateTime> ReminderStateStore::snoozedUntil() const {
    return readDate(m_defaults, snoozedUntilKey);
}

void ReminderStateStore::setSnoozedUntil(const std::optional<QDateTime>& until) {
    store(snoozedUntilKey, optionalValue(until));
}

std::optional<QDateTime> ReminderStateStore::lastReminderAt() const {
    return readDate(m_defaults, lastReminderAtKey);
}

void ReminderStateStore::setLastReminderAt(const std::optional<QDateTime>& at) {
    store(lastReminderAtKey, optionalValue(at));
}

int ReminderStateStore::dailyReminderCount() const {
    // A missing key reads as 0, which is also what setDailyReminderCount(0) stores.
    return readInt(m_defaults, dailyReminderCountKey).value_or(0);
}

void ReminderStateStore::setDailyReminderCount(int count) {
    store(dailyReminderCountKey, count);
}

std::optional<QString> ReminderStateStore::dailyReminderCountDayKey() const {
    return readDayKey(m_defaults, dailyReminderCountDayKeyKey);
}

void ReminderStateStore::setDailyReminderCountDayKey(const std::optional<QString>& dayKey) {
    store(dailyReminderCountDayKeyKey, optionalValue(dayKey));
}

std::optional<QString> ReminderStateStore::mutedForDayKey() const {
    return readDayKey(m_defaults, mutedForDayKeyKey);
}

void ReminderStateStore::setMutedForDayKey(const std::optional<QString>& dayKey) {
    store(mutedForDayKeyKey, optionalValue(dayKey));
}

int ReminderStateStore::lastNotificationVariantIndex() const {
    return readInt(m_defaults, lastNotificationVariantIndexKey).value_or(0);
}

void ReminderStateStore::setLastNotificationVariantIndex(int index) {
    store(lastNotificationVariantIndexKey, index);
}

std::optional<QString> ReminderStateStore::caffeineNoticeDayKey() const {
    return readDayKey(m_defaults, caffeineNoticeDayKeyKey);
}

void ReminderStateStore::setCaffeineNoticeDayKey(const std::optional<QString>& dayKey) {
    store(caffeineNoticeDayKeyKey, optionalValue(dayKey));
}

// objectWillChange comes before the write, so its receivers can still read the old value; changed
// comes after, so its receivers see the new one.
void ReminderStateStore::store(const QString& key, const QVariant& value) {
    Q_EMIT objectWillChange();
    m_writer.write(key, value);
    Q_EMIT changed();
}

} // namespace Nerlo

#include "moc_ReminderStateStore.cpp"
