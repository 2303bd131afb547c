#pragma once

#include "app/shell/popover/PopoverRootView.h"
#include "platform/Timer.h"

namespace Nerlo {

// What the popover calls to show its statistics page: a new page, with a new model over the popover
// model's summary and log repositories (and the saves of the store they write to), each time. `timers`
// drive the log editor's minute check.
PopoverRootView::StatisticsPageFactory makeStatisticsPageFactory(TimerFactory& timers = QtTimerFactory::shared());

} // namespace Nerlo
