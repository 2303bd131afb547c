#pragma once

#include "app/records/core/StoredEnum.h"

namespace Nerlo {

// Where a log came from. A stored text that names no case reads as quickAdd.
enum class LogSource { quickAdd, customAmount, notificationAction, contextMenu, widget, manualEntry };

template <> struct StoredNames<LogSource> {
    static constexpr StoredCaseTable<LogSource, 6> cases{{
        {LogSource::quickAdd, "quickAdd"},
        {LogSource::customAmount, "customAmount"},
        {LogSource::notificationAction, "notificationAction"},
        {LogSource::contextMenu, "contextMenu"},
        {LogSource::widget, "widget"},
        {LogSource::manualEntry, "manualEntry"},
    }};
};

} // namespace Nerlo
