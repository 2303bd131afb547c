#pragma once

#include "platform/core/Timer.h"

#include <functional>

class QWidget;

namespace Nerlo {

class PopoverViewModel;

// What the popover calls to show its statistics page: a new page, with a new model over the popover
// model's summary and log repositories (and the saves of the store they write to), each time. `timers`
// drive the log editor's minute check. The shell hands it to the popover, whose page factory has this
// signature, so neither includes the other.
using StatisticsPageMaker =
    std::function<QWidget*(PopoverViewModel& popover, std::function<void()> onBack, QWidget* parent)>;
StatisticsPageMaker makeStatisticsPageFactory(TimerFactory& timers = QtTimerFactory::shared());

} // namespace Nerlo
