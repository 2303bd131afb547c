#pragma once

#include "app/records/core/UnitSystem.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace Nerlo {

class DayBoundaryService;
class LoginItemControlling;
class SettingsStore;
class UserProfileRepository;

// What a choice of theme or language does beyond storing it. The live pair switches the shared theme
// and the in-app language (liveLookEffects() beside the General page); kept as functions so this model
// links no widgets.
struct LookEffects {
    std::function<void(const QString& preference)> applyAppearance;
    std::function<void(const QString& code)> switchLanguage;
};

// The model behind the General page and the first run's preferences step: applies the theme and the
// in-app language, turns the login item on and off and words its failures, and turns day-start edits into
// a stored day-start hour. Reads the profile once, at bootstrap. Main thread only.
class GeneralSectionViewModel : public QObject {
    Q_OBJECT

public:
    // None of the services is owned; all outlive the model. Without a day-boundary service (the first
    // run) a new day start re-arms no rollover.
    GeneralSectionViewModel(SettingsStore& settings, UserProfileRepository& profileRepository,
                            LoginItemControlling& loginItemService, DayBoundaryService* dayBoundaryService,
                            LookEffects effects, QObject* parent = nullptr);

    // What the day-start picker shows: a whole hour, the one stored. Today at 04:00 until bootstrap.
    const QDateTime& dayStartDate() const { return m_dayStartDate; }
    // The picker's edits, taken on the hour: 05:40 is 05:00, and dayStartDateChanged tells the picker to show
    // that even when the hour was already the day start. Before bootstrap has read the profile they are shown
    // but never stored.
    void setDayStartDate(const QDateTime& date);

    // The words for the last failed login-item change; none after a success.
    const std::optional<QString>& loginItemError() const { return m_loginItemError; }
    // Why the latest day start was not stored (the picker is back on the stored hour); none after a success.
    const std::optional<QString>& dayStartError() const { return m_dayStartError; }
    UnitSystem unitSystem() const { return m_unitSystem; }

    // Reads the profile once per model (a second call returns at once), then brings the login-item flag in
    // line with the system. Finishes once the day start is seeded.
    QFuture<void> bootstrap();

    // "light" and "dark" force an appearance; anything else, stored as given, follows the system.
    void applyTheme(const QString& preference);
    // "system" removes the choice.
    void setLanguage(const QString& code);
    void setLaunchAtLogin(bool enabled);

    // Today at `hour`:00 in `zone`; when the zone skips that hour, the first instant after the gap.
    static QDateTime todayAt(int hour, const QDateTime& now, const QTimeZone& zone);

Q_SIGNALS:
    void dayStartDateChanged();
    void dayStartErrorChanged();
    void loginItemErrorChanged();
    void unitSystemChanged();

private:
    void dayStartChanged(const QDateTime& date);
    void commitDayStart(int hour);
    void setLoginItemError(std::optional<QString> text);
    void setDayStartError(std::optional<QString> text);

    SettingsStore& m_settings;
    UserProfileRepository& m_profileRepository;
    LoginItemControlling& m_loginItemService;
    QPointer<DayBoundaryService> m_dayBoundaryService;
    LookEffects m_effects;
    QTimeZone m_zone;

    QDateTime m_dayStartDate;
    std::optional<QString> m_loginItemError;
    std::optional<QString> m_dayStartError;
    UnitSystem m_unitSystem = UnitSystem::ml;
    std::optional<int> m_lastSavedDayStartHour;
    // The hour of the newest commit still under way. Edits compare with it rather than with the stored
    // hour, so 4 → 5 → 4 in quick succession stores 4 last instead of dropping the way back.
    std::optional<int> m_pendingDayStartHour;
    quint64 m_commitGeneration = 0;
    bool m_didBootstrap = false;
    bool m_dayStartBound = false;
};

} // namespace Nerlo
