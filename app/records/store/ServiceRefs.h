#pragma once

#include <QObject>

namespace Nerlo {

class DailySummaryRepository;
class DrinkPresetRepository;
class HydrationLogRepository;
class SettingsStore;
class UserProfileRepository;

// The long-lived objects every window is built over.
struct ServiceRefs {
    HydrationLogRepository& hydrationLogs;
    DrinkPresetRepository& presetRepository;
    UserProfileRepository& profileRepository;
    DailySummaryRepository& summaryRepository;
    SettingsStore& settings;
    QObject* notificationService;
};

} // namespace Nerlo
