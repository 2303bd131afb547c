#pragma once

namespace Nerlo::SettingsAccessibility {

// Registers how the settings form's painted tile appears to assistive technology. Safe to call repeatedly.
void install();

} // namespace Nerlo::SettingsAccessibility
