#pragma once

namespace Nerlo::KitAccessibility {

// Registers how the kit's painted controls appear to assistive technology (a stepper as one spin box with
// increase and decrease, the toggle and the dropdown as a choice with its value, a radio option with its
// checked state, the logo as one named image, the backdrop as nothing to act on). Safe to call repeatedly.
void install();

} // namespace Nerlo::KitAccessibility
