/*
 * Builds the statistics page on demand. Each call makes a fresh StatisticsViewModel from the
 * popover model's repositories and clock, then hands it to a new StatisticsView.
 */
#include "StatisticsPage.h"

#include "StatisticsView.h"
#include "StatisticsViewModel.h"
#include "app/shell/popover/PopoverViewModel.h"

namespace Nerlo {

PopoverRootView::StatisticsPageFactory makeStatisticsPageFactory(PersistenceController& store, TimerFactory& timers) {
    // The lambda keeps references to store and timers, so both must outlive the factory and every
    // page it makes.
    return [&store, &timers](PopoverViewModel& popover, std::function<void()> onBack, QWidget* parent) -> QWidget* {
        auto model = std::make_unique<StatisticsViewModel>(popover.dailySummaries(), popover.hydrationLogs(), store,
                                                           popover.clock());
        // The view takes ownership of the model. The new widget belongs to `parent`.
        return new StatisticsView(popover, std::move(model), std::move(onBack), timers, parent);
    };
}

} // namespace Nerlo
