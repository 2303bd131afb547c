#pragma once

#include "app/records/core/UnitSystem.h"

namespace Nerlo {

// What a successful profile save produced, for the toast that confirms it.
struct ProfileSaveOutcome {
    double goalMl = 0; // the effective goal of the saved profile
    UnitSystem unitSystem = UnitSystem::ml;

    bool operator==(const ProfileSaveOutcome&) const = default;
};

} // namespace Nerlo
