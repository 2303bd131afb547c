#include "GeneralSectionViewModel.h"

#include "LoginItemService.h"
#include "app/records/core/DayKey.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/DayBoundaryService.h"
#include "app/settings/ProfileRefusal.h"
#include "platform/core/Clock.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

namespace Nerlo {

namespace {

constexpr int firstDayStartHour = 3;
constexpr int lastDayStartHour = 6;

} // namespace

GeneralSectionViewModel::GeneralSectionViewModel(SettingsStore& settings, UserProfileRepository& profileRepository,
                                                 LoginItemControlling& loginItemService,
                                                 DayBoundaryService* dayBoundaryService, LookEffects effects,
                                                 QObject* parent)
    : QObject(parent), m_settings(settings), m_profileRepository(profileRepository),
      m_loginItemService(loginItemService), m_dayBoundaryService(dayBoundaryService), m_effects(std::move(effects)),
      m_zone(processTimeZone()),
      m_dayStartDate(todayAt(DayKey::defaultDayStartHour, profileRepository.clock().now(), m_zone)) {}

QDateTime GeneralSectionViewModel::todayAt(int hour, const QDateTime& now, const QTimeZone& zone) {
    const QDateTime date = DayKey::firstInstantAtHour(now.toTimeZone(zone).date(), hour, zone);
    return date.isValid() ? date : now;
}

void GeneralSectionViewModel::setDayStartDate(const QDateTime& date) {
    // Only the hour is stored, so the picker shows that hour on the hour: a minute picked, or the last minute
    // the picker's clamp gives past the range's end, would show a time that is not kept.
    const QDateTime onTheHour = todayAt(date.toTimeZone(m_zone).time().hour(), date, m_zone);
    if (onTheHour == m_dayStartDate) {
        // Still showing the minute picked.
        if (date != onTheHour)
            Q_EMIT dayStartDateChanged();
        return;
    }
    m_dayStartDate = onTheHour;
    Q_EMIT dayStartDateChanged();
    if (m_dayStartBound)
        dayStartChanged(onTheHour);
}

QFuture<void> GeneralSectionViewModel::bootstrap() {
    if (m_didBootstrap)
        return QtFuture::makeReadyFuture();
    // Set before the read, so a second call while it runs returns at once.
    m_didBootstrap = true;

    // A failed read counts as no profile. A cancelled one (the repository went first, at exit) seeds nothing.
    auto read =
        guardedOnFailed(m_profileRepository.load(), [](const Failure&) { return std::optional<UserProfile>(); });
    return guardedThen(read, this, [this](const std::optional<UserProfile>& profile) {
        int hour = DayKey::defaultDayStartHour;
        if (profile) {
            if (profile->unitSystem != m_unitSystem) {
                m_unitSystem = profile->unitSystem;
                Q_EMIT unitSystemChanged();
            }
            hour = profile->dayStartHour;
        }
        m_lastSavedDayStartHour = hour;
        setDayStartDate(todayAt(hour, m_profileRepository.clock().now(), m_zone));
        // Bound only now, so neither the first value nor the stored one commits anything, and edits made
        // while the profile was being read are never stored.
        m_dayStartBound = true;
        m_loginItemService.syncStatus();
    });
}

void GeneralSectionViewModel::dayStartChanged(const QDateTime& date) {
    const int hour = date.toTimeZone(m_zone).time().hour();
    if (hour < firstDayStartHour || hour > lastDayStartHour)
        return;
    const std::optional<int> latest = m_pendingDayStartHour ? m_pendingDayStartHour : m_lastSavedDayStartHour;
    if (latest == hour)
        return;
    commitDayStart(hour);
}

void GeneralSectionViewModel::commitDayStart(int hour) {
    const quint64 generation = ++m_commitGeneration;
    m_pendingDayStartHour = hour;
    // Only the hour is sent: the profile page may have saved other fields since this page read them.
    auto change = [hour](UserProfile& profile) { profile.dayStartHour = hour; };
    auto saved = guardedThen(m_profileRepository.update(change), this,
                             [this, hour, generation](const std::optional<UserProfile>& stored) {
                                 if (generation == m_commitGeneration)
                                     m_pendingDayStartHour.reset();
                                 if (!stored)
                                     return; // no profile yet: a day start alone creates none
                                 m_lastSavedDayStartHour = hour;
                                 if (generation == m_commitGeneration)
                                     setDayStartError(std::nullopt);
                                 if (m_dayBoundaryService)
                                     m_dayBoundaryService->scheduleNextRollover();
                             });
    guardedOnFailed(saved, this, [this, generation](const Failure& failure) {
        qCCritical(Logger::persistence, "Failed to persist day start change: %s", qUtf8Printable(failure.text()));
        if (generation != m_commitGeneration)
            return;
        m_pendingDayStartHour.reset();
        // The picker goes back to the hour that is stored, and says why; picking again retries.
        if (m_lastSavedDayStartHour)
            setDayStartDate(todayAt(*m_lastSavedDayStartHour, m_profileRepository.clock().now(), m_zone));
        setDayStartError(profileRefusalText(failure));
    });
}

void GeneralSectionViewModel::setDayStartError(std::optional<QString> text) {
    if (text == m_dayStartError)
        return;
    m_dayStartError = std::move(text);
    Q_EMIT dayStartErrorChanged();
}

void GeneralSectionViewModel::applyTheme(const QString& preference) {
    m_settings.setThemePreference(preference);
    if (m_effects.applyAppearance)
        m_effects.applyAppearance(preference);
}

void GeneralSectionViewModel::setLanguage(const QString& code) {
    m_settings.setAppLanguage(code);
    if (m_effects.switchLanguage)
        m_effects.switchLanguage(code);
}

void GeneralSectionViewModel::setLaunchAtLogin(bool enabled) {
    try {
        m_loginItemService.setEnabled(enabled);
        setLoginItemError(std::nullopt);
    } catch (const LoginItemError& error) {
        // Looked up now, so the words follow the language in force when it failed.
        switch (error.errorCase()) {
        case LoginItemError::Case::requiresUserApproval:
            setLoginItemError(localizedString(QStringLiteral("settings.general.login_item_error_approval")));
            break;
        case LoginItemError::Case::notFound:
            setLoginItemError(localizedString(QStringLiteral("settings.general.login_item_error_not_found")));
            break;
        case LoginItemError::Case::registrationFailed:
            setLoginItemError(error.message());
            break;
        }
    } catch (const Failure& failure) {
        setLoginItemError(failure.text());
    } catch (const std::exception& error) {
        setLoginItemError(QString::fromUtf8(error.what()));
    }
}

void GeneralSectionViewModel::setLoginItemError(std::optional<QString> text) {
    if (text == m_loginItemError)
        return;
    m_loginItemError = std::move(text);
    Q_EMIT loginItemErrorChanged();
}

} // namespace Nerlo

#include "moc_GeneralSectionViewModel.cpp"
