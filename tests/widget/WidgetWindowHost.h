#pragma once

#include "FakeDeadline.h"
#include "FakeTime.h"
#include "tests/widget/WidgetFixtures.h"
#include "widget/core/WidgetTimelineRunner.h"
#include "widget/ui/WidgetSettings.h"

#include <QTemporaryDir>
#include <memory>

namespace Nerlo::Testing {

// What a widget window runs on: a fake source read at 12:00 on 14 December, fake time, and its settings in
// a temporary file.
struct WindowHost {
    FakeWidgetSource source;
    TestClock clock{berlin(14, 12)};
    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic, &clock};
    WidgetTimelineRunner runner{source, clock, std::make_unique<FakeDeadline>(), timers};
    QTemporaryDir folder;
    QString settingsPath = folder.filePath(QStringLiteral("widget.json"));
    WidgetSettings settings{settingsPath};
};

} // namespace Nerlo::Testing
