#pragma once

#include "OnboardingDraft.h"
#include "app/settings/models/GeneralSectionViewModel.h"
#include "kit/core/NotificationAuthorization.h"
#include "platform/core/Clock.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace QuendrelKit {
class NotificationAuthorizationCenter;
}

namespace Nerlo {

class DrinkPresetRepository;
class LoginItemControlling;
class NotificationService;
class SettingsStore;
class UserProfileRepository;

// The one model behind the first-run window: the step on screen (1 welcome, 2 preferences, 3 profile,
// 4 notification permission, 5 reminder mode), the draft the steps edit, the pending launch-at-login
// choice, the permission request and the final commit, which stores everything and hands over to the
// running application. Main thread only.
class OnboardingViewModel : public QObject {
    Q_OBJECT

public:
    static constexpr int stepCount = 5;

    struct Services {
        UserProfileRepository& profileRepository;
        DrinkPresetRepository& presetRepository;
        SettingsStore& settings;
        NotificationService& notificationService;
        LoginItemControlling& loginItemService;
        const Clock& clock = SystemClock::shared();
        // What the preferences step's theme and language choices do beyond storing them.
        LookEffects lookEffects = {};
    };

    // None of the services is owned; all outlive the model. onFinish runs once per successful commit.
    OnboardingViewModel(Services services, OnboardingDraft draft, std::function<void()> onFinish,
                        QObject* parent = nullptr);
    ~OnboardingViewModel() override;

    int currentStep() const { return m_currentStep; }
    // The back button's way down (and tests'); limited to 1…5.
    void setCurrentStep(int step);

    const OnboardingDraft& draft() const { return m_draft; }
    void setDraft(const OnboardingDraft& draft);

    bool pendingLaunchAtLogin() const { return m_pendingLaunchAtLogin; }
    void setPendingLaunchAtLogin(bool pending);

    bool isCommitting() const { return m_isCommitting; }
    // The text of the last failed commit; kept once set, through every later commit.
    const std::optional<QString>& commitError() const { return m_commitError; }

    bool isRequestingNotification() const { return m_isRequestingNotification; }
    bool hasRequestedNotification() const { return m_hasRequestedNotification; }
    QuendrelKit::UNAuthorizationStatus notificationStatus() const { return m_notificationStatus; }

    // The model of the preferences step: the settings window's own, without a day-boundary service.
    GeneralSectionViewModel& preferences() const { return *m_preferences; }
    SettingsStore& settings() const { return m_services.settings; }
    UserProfileRepository& profileRepository() const { return m_services.profileRepository; }
    LoginItemControlling& loginItemService() const { return m_services.loginItemService; }
    const Clock& clock() const { return m_services.clock; }
    // The kit's centre behind the notification service; none when the service has no kit centre.
    QuendrelKit::NotificationAuthorizationCenter* notificationCentre() const;

    // Moves on one step (nothing at 5); leaving the preferences step applies the launch-at-login choice.
    void next();
    // Registers the login item when the choice is on and the system does not report it as registered;
    // never removes one. A failure is logged and otherwise ignored.
    void applyLaunchAtLoginChoice();
    // Whether the current step's primary button is enabled.
    bool canAdvance() const;

    // Re-reads the permission and asks the system only while it is undetermined; finishes when the
    // request has ended (at most the centre's 2 s wait). A second call while one runs returns at once.
    QFuture<void> requestNotificationPermission();

    // Saves the profile, seeds the default drinks, stores the reminder mode, marks onboarding complete and
    // calls onFinish. A failure of the save or the seeding stops there and shows its text. Finishes when
    // the commit has ended either way; a call while one runs returns at once.
    QFuture<void> commit();

    static constexpr std::chrono::milliseconds notificationRequestLimit{2000};

Q_SIGNALS:
    void currentStepChanged(int step);
    void draftChanged();
    void pendingLaunchAtLoginChanged(bool pending);
    void isCommittingChanged(bool committing);
    void commitErrorChanged();
    void notificationRequestChanged();
    void notificationStatusChanged(QuendrelKit::UNAuthorizationStatus status);
    // Any input of canAdvance() may have changed.
    void canAdvanceChanged();

private:
    void setCommitting(bool committing);
    void setRequestingNotification(bool requesting);
    void failCommit(const QString& logText, const QString& shownText);

    Services m_services;
    std::unique_ptr<GeneralSectionViewModel> m_preferences;
    std::function<void()> m_onFinish;
    int m_currentStep = 1;
    OnboardingDraft m_draft;
    bool m_isCommitting = false;
    std::optional<QString> m_commitError;
    bool m_pendingLaunchAtLogin = true;
    bool m_isRequestingNotification = false;
    bool m_hasRequestedNotification = false;
    QuendrelKit::UNAuthorizationStatus m_notificationStatus = QuendrelKit::UNAuthorizationStatus::notDetermined;
};

} // namespace Nerlo
