#pragma once

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <optional>

namespace Nerlo {

namespace DefaultsValues {
class Writer;
}

// The reminder engine's small memory, kept in the user defaults under "reminderState." keys. It holds
// no copy: every getter reads the user defaults and every setter writes them. Main thread only.
class ReminderStateStore : public QObject {
    Q_OBJECT

public:
    // The user defaults and the writer over them are not owned and must outlive the store.
    ReminderStateStore(QSettings& defaults, DefaultsValues::Writer& writer, QObject* parent = nullptr);

    QSettings& defaults() const { return m_defaults; }

    // Setting none removes the key.
    std::optional<QDateTime> snoozedUntil() const;
    void setSnoozedUntil(const std::optional<QDateTime>& until);
    std::optional<QDateTime> lastReminderAt() const;
    void setLastReminderAt(const std::optional<QDateTime>& at);

    int dailyReminderCount() const; // 0 when absent
    void setDailyReminderCount(int count);
    std::optional<QString> dailyReminderCountDayKey() const;
    void setDailyReminderCountDayKey(const std::optional<QString>& dayKey);
    std::optional<QString> mutedForDayKey() const;
    void setMutedForDayKey(const std::optional<QString>& dayKey);

    int lastNotificationVariantIndex() const; // 0 when absent
    void setLastNotificationVariantIndex(int index);

    std::optional<QString> caffeineNoticeDayKey() const;
    void setCaffeineNoticeDayKey(const std::optional<QString>& dayKey);

Q_SIGNALS:
    // Sent by every setter before it writes.
    void objectWillChange();
    // Sent by every setter after it has written, for receivers that read the new value at once.
    void changed();

private:
    void store(const QString& key, const QVariant& value);

    QSettings& m_defaults;
    DefaultsValues::Writer& m_writer;
};

} // namespace Nerlo
