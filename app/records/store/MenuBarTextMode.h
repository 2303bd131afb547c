#pragma once

#include "app/records/core/StoredEnum.h"

namespace Nerlo {

// What the tray item shows beside its glyph: nothing, today's amount, or the share of the goal.
enum class MenuBarTextMode { off, amount, percent };

template <> struct StoredNames<MenuBarTextMode> {
    static constexpr StoredCaseTable<MenuBarTextMode, 3> cases{{
        {MenuBarTextMode::off, "off"},
        {MenuBarTextMode::amount, "amount"},
        {MenuBarTextMode::percent, "percent"},
    }};
};

} // namespace Nerlo
