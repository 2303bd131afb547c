#pragma once

#include "ShellFactory.h"

namespace Nerlo {

// The stores and services of the running application, built in the order the delegate asks for them. The
// delegate owns it; the services it makes live as long as it does and go in the reverse order.
class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;

    // The store's repositories, the settings store and the notification service, made when this is built.
    virtual ServiceRefs refs() = 0;

    // The installation's service steps, named after what each makes or starts.
    virtual void becomeNotificationCentreDelegate() = 0;
    // Starts the first profile load and returns; a failure is ignored.
    virtual void loadProfile() = 0;
    // Always a new one.
    virtual void makeGoalCalculator() = 0;
    virtual void makeHydrationViewModel() = 0;
    // Bound, its timer started and evaluated once.
    virtual void makeDryingAnimator() = 0;
    // The reminder engine, not started, and the sleep and wake monitor, started.
    virtual void makeReminderEngine() = 0;
    virtual void startDayBoundaryService() = 0;
    // With its four inputs wired.
    virtual void makeWidgetSnapshotWriter() = 0;
    // Started, then drained once at once for the drinks parked while Nerlo was not running.
    virtual void startPendingLogDrain() = 0;
    virtual void startReminderEngine() = 0;
    virtual void makeCaffeineNotice() = 0;
    // Starts the default-icon migration and returns; a failure is ignored.
    virtual void migrateDefaultIcons() = 0;

    // The goal calculator, made when none exists yet (the settings window may need one before the
    // interface is installed).
    virtual GoalCalculatorService* ensureGoalCalculator() = 0;

    // What has been made so far; none before.
    virtual GoalCalculatorService* goalCalculator() const = 0;
    virtual QObject* hydrationViewModel() const = 0;
    virtual QObject* dryingAnimator() const = 0;
    virtual QObject* reminderEngine() const = 0;
    virtual DayBoundaryService* dayBoundaryService() const = 0;
};

} // namespace Nerlo
