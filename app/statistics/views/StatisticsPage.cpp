/*
 * Each call builds a new StatisticsView over a fresh StatisticsViewModel, made from the popover's
 * daily summaries, its log repository, that repository's persistence and its clock.
 */
#include "StatisticsPage.h"

#include "StatisticsView.h"
#include "app/records/store/HydrationLogRepository.h"
#include "app/statistics/model/StatisticsViewModel.h"
#include "app/today/model/PopoverViewModel.h"

namespace Nerlo {

StatisticsPageMaker makeStatisticsPageFactory(TimerFactory& timers) {
    // `timers` is captured by reference, so the factory must not outlive the TimerFactory it was
    // given.
    return [&timers](PopoverViewModel& popover, std::function<void()> onBack, QWidget* parent) -> QWidget* {
        HydrationLogRepository& logs = popover.hydrationLogs();
        auto model =
            std::make_unique<StatisticsViewModel>(popover.dailySummaries(), logs, logs.persistence(), popover.clock());
        return new StatisticsView(popover, std::move(model), std::move(onBack), timers, parent);
    };
}

} // namespace Nerlo
