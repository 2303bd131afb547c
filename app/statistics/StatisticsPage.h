#pragma once

#include "app/shell/popover/PopoverRootView.h"
#include "platform/Timer.h"

namespace Nerlo {

class PersistenceController;

// What the popover calls to show its statistics page: a new page, with a new model over the popover
// model's summary and log repositories, each time. `store` is the store those repositories write to (its
// saves reload the page); `timers` drive the log editor's minute check.
PopoverRootView::StatisticsPageFactory makeStatisticsPageFactory(PersistenceController& store,
                                                                 TimerFactory& timers = QtTimerFactory::shared());

} // namespace Nerlo
