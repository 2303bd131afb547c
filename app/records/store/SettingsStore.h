#pragma once

#include "DefaultsValues.h"
#include "MenuBarTextMode.h"
#include "ReminderContracts.h"
#include "ReminderStateStore.h"

#include <QObject>
#include <QSettings>

namespace Nerlo {

// The user's preferences, kept in the user defaults under "settings." keys, and the reminder state
// beside them. It holds no copy: every getter reads the user defaults, applying its own default to a
// missing or wrongly typed value, and every setter writes them, durably before it returns unless a
// batch is open. Main thread only.
class SettingsStore : public QObject {
    Q_OBJECT

public:
    // The user defaults are not owned and must outlive the store.
    explicit SettingsStore(QSettings& defaults, QObject* parent = nullptr);

    // The process-wide store over the application's user defaults, created on first use and kept until
    // the process ends.
    static SettingsStore& shared();

    // Gathers the changes made while it lives, through this store and its reminder state, into one durable
    // write when the outermost batch ends; readers see each change at once, as without a batch. Only for
    // changes made together in one stretch of code: one kept open across a wait would hold back the durable
    // write of every change made meanwhile, by anyone (and the user defaults would write what they hold at
    // the event loop's next turn anyway).
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : m_writer(store.m_writer) { m_writer.beginBatch(); }
        ~Batch() { m_writer.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DefaultsValues::Writer& m_writer;
    };

    QSettings& defaults() const { return m_defaults; }
    // Announces its changes through its own signals, not through this store's.
    ReminderStateStore& reminderState() { return m_reminderState; }

    bool hasCompletedOnboarding() const; // false
    void setHasCompletedOnboarding(bool completed);

    // "light" and "dark" force an appearance; any other text follows the system. "auto" when absent.
    QString themePreference() const;
    void setThemePreference(const QString& preference);

    MenuBarTextMode menuBarTextMode() const; // off, also for a text that names no case
    void setMenuBarTextMode(MenuBarTextMode mode);

    // A language code, or "system" when absent; setting "system" removes the key.
    QString appLanguage() const;
    void setAppLanguage(const QString& language);

    bool launchAtLogin() const; // false
    void setLaunchAtLogin(bool enabled);

    bool caffeineTrackingEnabled() const; // true
    void setCaffeineTrackingEnabled(bool enabled);

    int caffeineDailyLimitMg() const; // 400, also for a stored 0
    void setCaffeineDailyLimitMg(int milligrams);

    bool pauseDuringCalls() const; // true
    void setPauseDuringCalls(bool pause);

    bool pauseWhenFullscreen() const; // false
    void setPauseWhenFullscreen(bool pause);

    bool permissionBannerDismissed() const; // false
    void setPermissionBannerDismissed(bool dismissed);

    ReminderMode reminderMode() const; // silent only for the exact text "silent"
    void setReminderMode(ReminderMode mode);

    int reminderIntervalMinutes() const; // 90, also for a stored 0
    void setReminderIntervalMinutes(int minutes);

    // Minutes after local midnight; a stored 0 is midnight.
    int quietHoursStart() const; // 1380 (23:00)
    void setQuietHoursStart(int minuteOfDay);
    int quietHoursEnd() const; // 480 (08:00)
    void setQuietHoursEnd(int minuteOfDay);

Q_SIGNALS:
    // Sent by every setter before it writes.
    void objectWillChange();
    // Sent by every setter after it has written, for receivers that read the new value at once.
    void changed();

private:
    void store(const QString& key, const QVariant& value);

    QSettings& m_defaults;
    DefaultsValues::Writer m_writer;
    ReminderStateStore m_reminderState;
};

} // namespace Nerlo
