#pragma once

#include "StoreTesting.h"
#include "TestClock.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "app/records/store/GoalCalculatorService.h"
#include "app/records/store/SettingsStore.h"
#include "app/records/store/UserProfileRepository.h"
#include "platform/core/LocalizedBundle.h"
#include "tests/interface/AccessibleWalk.h"
#include "tests/settings/models/SettingsModelTesting.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace Nerlo::Testing {

// The stores behind the Profile and My drinks pages: an in-memory store with its repositories, a test
// clock and the preferences in a file of their own.
struct SettingsPagesFixture {
    DrinkPreset addPreset(const QString& name, double volumeMl = 250, DrinkKind kind = DrinkKind::water,
                          bool pinned = false) {
        DrinkPreset preset = await(presets.create(name, volumeMl, DrinkKinds::defaultIcon(kind), kind,
                                                  DrinkKinds::defaultHydrationCoefficient(kind), std::nullopt));
        if (pinned) {
            await(presets.setPinned(preset.id, true));
            preset.isPinnedToQuickAdd = true;
        }
        settle(store);
        return preset;
    }
    QList<DrinkPreset> stored() { return DrinkPresetRepository::fetchPresets(store.viewContext(), PresetFilter::all); }
    QStringList storedNames() {
        QStringList names;
        for (const DrinkPreset& preset : stored())
            names.append(preset.name);
        return names;
    }

    PersistenceController store{true};
    TestClock clock;
    DrinkPresetRepository presets{store, clock};
    UserProfileRepository profiles{store, clock};
    GoalCalculatorService goals{profiles};
    QTemporaryDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    SettingsStore settings{defaults};
};

// The control with the identifier under `root`, failing the test with what it sought when there is none.
template <typename T = QWidget> T* find(QWidget* root, const QString& identifier) {
    T* found = root->findChild<T*>(identifier);
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no control \"%1\"").arg(identifier)), __FILE__, __LINE__);
    return found;
}

inline void click(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline void setLanguage(const QString& code) {
    LocalizedBundle::shared().setLanguageOverride(code);
}

} // namespace Nerlo::Testing
