/*
 * Implements the user's preferences over the user defaults: each getter reads one "settings." key
 * through the DefaultsValues helpers and substitutes its own fixed default, and enums are stored
 * as their stored-name text and parsed back. Every setter funnels through store(), which brackets
 * the Writer's write with objectWillChange and changed. The Writer is owned here and shared with
 * the embedded ReminderStateStore, so both stores' writes join the same batches. shared() builds
 * one process-wide instance over the user defaults that JsonSettings opens.
 */
#include "SettingsStore.h"

#include "DefaultsValues.h"
#include "platform/core/JsonSettings.h"

namespace Nerlo {

namespace {

const QString hasCompletedOnboardingKey = QStringLiteral("settings.hasCompletedOnboarding");
const QString themePreferenceKey = QStringLiteral("settings.themePreference");
const QString menuBarTextModeKey = QStringLiteral("settings.menuBarTextMode");
const QString appLanguageKey = QStringLiteral("settings.appLanguage");
const QString launchAtLoginKey = QStringLiteral("settings.launchAtLogin");
const QString caffeineTrackingEnabledKey = QStringLiteral("settings.caffeineTrackingEnabled");
const QString caffeineDailyLimitMgKey = QStringLiteral("settings.caffeineDailyLimitMg");
const QString pauseDuringCallsKey = QStringLiteral("settings.pauseDuringCalls");
const QString pauseWhenFullscreenKey = QStringLiteral("settings.pauseWhenFullscreen");
const QString permissionBannerDismissedKey = QStringLiteral("settings.permissionBannerDismissed");
const QString reminderModeKey = QStringLiteral("settings.reminderMode");
const QString reminderIntervalMinutesKey = QStringLiteral("settings.reminderIntervalMinutes");
const QString quietHoursStartKey = QStringLiteral("settings.quietHoursStart");
const QString quietHoursEndKey = QStringLiteral("settings.quietHoursEnd");

// The value appLanguage returns when nothing is stored, and the one setAppLanguage does not write
// as text.
const QString systemLanguage = QStringLiteral("system");

// For the two keys where 0 is no sensible value and means "not set".
int nonZeroOr(std::optional<int> stored, int fallback) {
    // Example: a stored 0 for the reminder interval gives 90, a stored 45 gives 45, a missing key
    // gives 90; a negative value is returned as stored.
    return stored && *stored != 0 ? *stored : fallback;
}

} // namespace

using namespace DefaultsValues;

SettingsStore::SettingsStore(QSettings& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_writer(defaults), m_reminderState(defaults, m_writer) {}

SettingsStore& SettingsStore::shared() {
    // One object so the user defaults are destroyed after the store that refers to them.
    struct Shared {
        // Members are destroyed in reverse order, so declaring defaults first is what makes it
        // outlive store.
        std::unique_ptr<QSettings> defaults = JsonSettings::openUserDefaults();
        SettingsStore store{*defaults};
    };
    // A function-local static: built on the first call, once even when several threads race to it,
    // and destroyed at exit.
    static Shared instance;
    return instance.store;
}

bool SettingsStore::hasCompletedOnboarding() const {
    return readBool(m_defaults, hasCompletedOnboardingKey).value_or(false);
}

void SettingsStore::setHasCompletedOnboarding(bool completed) {
    store(hasCompletedOnboardingKey, completed);
}

QString SettingsStore::themePreference() const {
    return readString(m_defaults, themePreferenceKey).value_or(QStringLiteral("auto"));
}

void SettingsStore::setThemePreference(const QString& preference) {
    store(themePreferenceKey, preference);
}

MenuBarTextMode SettingsStore::menuBarTextMode() const {
    const auto text = readString(m_defaults, menuBarTextModeKey);
    // Two cases fall back to off: a missing key, and a text that fromStoredText maps to no case.
    return text ? fromStoredText<MenuBarTextMode>(*text).value_or(MenuBarTextMode::off) : MenuBarTextMode::off;
}

void SettingsStore::setMenuBarTextMode(MenuBarTextMode mode) {
    store(menuBarTextModeKey, toStoredText(mode));
}

QString SettingsStore::appLanguage() const {
    return readString(m_defaults, appLanguageKey).value_or(systemLanguage);
}

void SettingsStore::setAppLanguage(const QString& language) {
    // For "system" an empty QVariant is written; any other text, even an empty one, is stored as
    // given.
    store(appLanguageKey, language == systemLanguage ? QVariant() : QVariant(language));
}

bool SettingsStore::launchAtLogin() const {
    return readBool(m_defaults, launchAtLoginKey).value_or(false);
}

void SettingsStore::setLaunchAtLogin(bool enabled) {
    store(launchAtLoginKey, enabled);
}

bool SettingsStore::caffeineTrackingEnabled() const {
    // Unlike onboarding, launch at login, fullscreen and the banner, this flag defaults to true,
    // as pauseDuringCalls does.
    return readBool(m_defaults, caffeineTrackingEnabledKey).value_or(true);
}

void SettingsStore::setCaffeineTrackingEnabled(bool enabled) {
    store(caffeineTrackingEnabledKey, enabled);
}

int SettingsStore::caffeineDailyLimitMg() const {
    // A stored negative limit passes through unchanged; only 0 and a missing key give 400.
    return nonZeroOr(readInt(m_defaults, caffeineDailyLimitMgKey), 400);
}

void SettingsStore::setCaffeineDailyLimitMg(int milligrams) {
    store(caffeineDailyLimitMgKey, milligrams);
}

bool SettingsStore::pauseDuringCalls() const {
    return readBool(m_defaults, pauseDuringCallsKey).value_or(true);
}

void SettingsStore::setPauseDuringCalls(bool pause) {
    store(pauseDuringCallsKey, pause);
}

bool SettingsStore::pauseWhenFullscreen() const {
    return readBool(m_defaults, pauseWhenFullscreenKey).value_or(false);
}

void SettingsStore::setPauseWhenFullscreen(bool pause) {
    store(pauseWhenFullscreenKey, pause);
}

bool SettingsStore::permissionBannerDismissed() const {
    return readBool(m_defaults, permissionBannerDismissedKey).value_or(false);
}

void SettingsStore::setPermissionBannerDismissed(bool dismissed) {
    store(permissionBannerDismissedKey, dismissed);
}

ReminderMode SettingsStore::reminderMode() const {
    const auto text = readString(m_defaults, reminderModeKey);
    // Like menuBarTextMode, a missing key and an unknown text both give notification.
    return text ? fromStoredText<ReminderMode>(*text).value_or(ReminderMode::notification) : ReminderMode::notification;
}

void SettingsStore::setReminderMode(ReminderMode mode) {
    store(reminderModeKey, toStoredText(mode));
}

int SettingsStore::reminderIntervalMinutes() const {
    return nonZeroOr(readInt(m_defaults, reminderIntervalMinutesKey), 90);
}

void SettingsStore::setReminderIntervalMinutes(int minutes) {
    store(reminderIntervalMinutesKey, minutes);
}

int SettingsStore::quietHoursStart() const {
    // 1380 is 23 × 60, i.e. 23:00. No nonZeroOr here, because a stored 0 means midnight and must
    // be kept.
    return readInt(m_defaults, quietHoursStartKey).value_or(1380);
}

void SettingsStore::setQuietHoursStart(int minuteOfDay) {
    store(quietHoursStartKey, minuteOfDay);
}

int SettingsStore::quietHoursEnd() const {
    // 480 is 8 × 60, i.e. 08:00; the default end is earlier in the day than the default start.
    return readInt(m_defaults, quietHoursEndKey).value_or(480);
}

void SettingsStore::setQuietHoursEnd(int minuteOfDay) {
    store(quietHoursEndKey, minuteOfDay);
}

// Both signals fire even when the value written equals the stored one, since nothing compares them
// first.
void SettingsStore::store(const QString& key, const QVariant& value) {
    Q_EMIT objectWillChange();
    m_writer.write(key, value);
    Q_EMIT changed();
}

} // namespace Nerlo

#include "moc_SettingsStore.cpp"
