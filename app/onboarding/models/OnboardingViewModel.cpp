/*
 * Drives the first-run flow: step navigation gated by canAdvance, a draft that is replaced whole
 * through setDraft, the launch-at-login choice applied on leaving step 2, the notification
 * permission request, and the final commit. Setters emit only on a real change, and those that
 * touch an input of canAdvance also emit canAdvanceChanged. The permission request and the commit
 * are chains of futures guarded by this object. Each has a flag that makes a second call return a
 * ready future while the first runs, and each clears its flag when its chain ends.
 */
#include "OnboardingViewModel.h"

#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "app/services/hydration/NotificationAuthorizationSource.h"
#include "app/services/hydration/NotificationService.h"
#include "app/settings/models/LoginItemService.h"
#include "kit/core/NotificationAuthorizationCenter.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/Logging.h"

namespace Nerlo {

namespace {

using QuendrelKit::UNAuthorizationOption;
using QuendrelKit::UNAuthorizationStatus;

// What the user reads under the step: the store's own texts are for the log, not for people.
QString shownCommitError(const Failure& failure) {
    // Only weight and age failures get their own text; the other profile codes, and every failure
    // of another type, fall through to the generic save message.
    if (const auto* profileFailure = dynamic_cast<const UserProfileFailure*>(&failure)) {
        switch (profileFailure->code()) {
        case UserProfileError::invalidWeight:
            return localizedString(QStringLiteral("onboarding.error.invalid_weight"));
        case UserProfileError::invalidAge:
            return localizedString(QStringLiteral("onboarding.error.invalid_age"));
        case UserProfileError::invalidDayStartHour:
        case UserProfileError::invalidManualGoal:
            break;
        }
    }
    return localizedString(QStringLiteral("onboarding.error.save_failed"));
}

} // namespace

OnboardingViewModel::OnboardingViewModel(Services services, OnboardingDraft draft, std::function<void()> onFinish,
                                         QObject* parent)
    : QObject(parent), m_services(services),
      m_preferences(std::make_unique<GeneralSectionViewModel>(
          services.settings, services.profileRepository, services.loginItemService, nullptr, services.lookEffects)),
      m_onFinish(std::move(onFinish)), m_draft(draft) {
    // The mirror follows the notification service from now on; the connection ends with this object.
    NotificationService& notifications = m_services.notificationService;
    // Seeded from the service at construction. Later changes arrive through the connection, which
    // drops repeats of the same status so the step is not redrawn for nothing.
    m_notificationStatus = notifications.authorizationStatus();
    connect(&notifications, &NotificationService::authorizationStatusChanged, this, [this] {
        const UNAuthorizationStatus status = m_services.notificationService.authorizationStatus();
        if (status == m_notificationStatus)
            return;
        m_notificationStatus = status;
        Q_EMIT notificationStatusChanged(status);
    });
}

OnboardingViewModel::~OnboardingViewModel() = default;

QuendrelKit::NotificationAuthorizationCenter* OnboardingViewModel::notificationCentre() const {
    using Source = CentreAuthorizationSource<QuendrelKit::NotificationAuthorizationCenter>;
    // Only the kit-centre adapter yields a centre. Any other authorization source, or none, gives
    // nullptr, and then polling, the request and opening the settings all do nothing.
    if (const auto* source = dynamic_cast<const Source*>(m_services.notificationService.authorization()))
        return &source->centre();
    return nullptr;
}

void OnboardingViewModel::setCurrentStep(int step) {
    // Out-of-range steps are clamped before the comparison, e.g. 0 becomes 1 and 9 becomes 5.
    step = std::clamp(step, 1, stepCount);
    if (step == m_currentStep)
        return;
    m_currentStep = step;
    Q_EMIT currentStepChanged(step);
    // canAdvance depends on the step, so every step change announces it again.
    Q_EMIT canAdvanceChanged();
}

void OnboardingViewModel::setDraft(const OnboardingDraft& draft) {
    if (draft == m_draft)
        return;
    m_draft = draft;
    Q_EMIT draftChanged();
    Q_EMIT canAdvanceChanged();
}

void OnboardingViewModel::setPendingLaunchAtLogin(bool pending) {
    if (pending == m_pendingLaunchAtLogin)
        return;
    m_pendingLaunchAtLogin = pending;
    Q_EMIT pendingLaunchAtLoginChanged(pending);
}

void OnboardingViewModel::next() {
    // At step 5 there is no further step, so nothing happens.
    if (m_currentStep > stepCount - 1)
        return;
    // Step 2 is the preferences step. Going back and forward again applies the choice again, and
    // the syncStatus check in the apply makes that a no-op once the item is registered.
    if (m_currentStep == 2)
        applyLaunchAtLoginChoice();
    setCurrentStep(m_currentStep + 1);
}

void OnboardingViewModel::applyLaunchAtLoginChoice() {
    if (!m_pendingLaunchAtLogin)
        return;
    LoginItemControlling& loginItem = m_services.loginItemService;
    if (loginItem.syncStatus())
        return;
    try {
        loginItem.setEnabled(true);
    } catch (const Failure& failure) {
        qCCritical(Logger::onboarding, "Onboarding login item registration failed: %s", qUtf8Printable(failure.text()));
    }
}

bool OnboardingViewModel::canAdvance() const {
    switch (m_currentStep) {
    // Step 3 is the profile step, so its button follows the draft's validity; step 5's button is
    // disabled while a commit runs.
    case 3:
        return m_draft.hasValidProfile();
    case 5:
        return !m_isCommitting;
    default:
        return true;
    }
}

void OnboardingViewModel::setRequestingNotification(bool requesting) {
    if (requesting == m_isRequestingNotification)
        return;
    m_isRequestingNotification = requesting;
    Q_EMIT notificationRequestChanged();
}

QFuture<void> OnboardingViewModel::requestNotificationPermission() {
    if (m_isRequestingNotification)
        return QtFuture::makeReadyFuture();
    // Marked as requested before the centre check, so the flag is set even when no centre exists
    // and the request ends at once.
    m_hasRequestedNotification = true;
    setRequestingNotification(true);

    QuendrelKit::NotificationAuthorizationCenter* centre = notificationCentre();
    if (!centre) {
        setRequestingNotification(false);
        return QtFuture::makeReadyFuture();
    }
    // The window may be closed before the desktop answers; its model then goes without a word.
    auto asked = guardedThen(centre->refresh(), this, [this, centre] {
        // The desktop asks only once; any answer on record is what the step shows.
        if (m_services.notificationService.authorizationStatus() != UNAuthorizationStatus::notDetermined)
            return QtFuture::makeReadyFuture();
        // Alert, sound and badge are asked for together, and the wait is limited to
        // notificationRequestLimit.
        const auto options = UNAuthorizationOption::alert | UNAuthorizationOption::sound | UNAuthorizationOption::badge;
        return guardedThen(centre->requestAuthorization(options, notificationRequestLimit), this,
                           [](UNAuthorizationStatus) {});
    });
    // unwrap flattens the nested future, so the flag clears only after the refresh and any request
    // have both ended.
    return guardedThen(asked.unwrap(), this, [this] { setRequestingNotification(false); });
}

void OnboardingViewModel::setCommitting(bool committing) {
    if (committing == m_isCommitting)
        return;
    m_isCommitting = committing;
    Q_EMIT isCommittingChanged(committing);
    Q_EMIT canAdvanceChanged();
}

void OnboardingViewModel::failCommit(const QString& logText, const QString& shownText) {
    // Logs the internal text, keeps the text shown to the user, and then clears committing so that
    // canAdvance lets the user try again.
    qCCritical(Logger::onboarding, "Onboarding commit failed: %s", qUtf8Printable(logText));
    m_commitError = shownText;
    Q_EMIT commitErrorChanged();
    setCommitting(false);
}

QFuture<void> OnboardingViewModel::commit() {
    if (m_isCommitting)
        return QtFuture::makeReadyFuture();
    setCommitting(true);

    // The profile's timestamps are the clock's time when the commit starts.
    const UserProfile profile = m_draft.makeProfile(m_services.clock.now());
    auto seeded = guardedThen(m_services.profileRepository.save(profile), this,
                              [this] { return m_services.presetRepository.seedDefaultsIfNeeded(); });
    // Runs only after both the save and the seeding succeed. Settings are written before onFinish,
    // and committing is cleared last.
    auto finished = guardedThen(seeded.unwrap(), this, [this] {
        SettingsStore& settings = m_services.settings;
        settings.setReminderMode(m_draft.reminderMode);
        // The store announces the change before it writes; nothing else ever writes this key.
        settings.setHasCompletedOnboarding(true);
        if (m_onFinish)
            m_onFinish();
        setCommitting(false);
    });
    auto known = guardedOnFailed(
        finished, this, [this](const Failure& failure) { failCommit(failure.text(), shownCommitError(failure)); });
    // The handler before this one takes Failure exceptions; this untyped handler takes anything
    // else that reaches it and shows the generic save message.
    return guardedOnFailed(known, this, [this] {
        failCommit(QStringLiteral("unexpected failure"),
                   localizedString(QStringLiteral("onboarding.error.save_failed")));
    });
}

} // namespace Nerlo

#include "moc_OnboardingViewModel.cpp"
