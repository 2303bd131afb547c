#pragma once

namespace Nerlo {

// Lets assistive technology read the popover's painted controls: their accessible name as usual, their
// "accessibleValue" property as the value, and a press action on those that are buttons. Installs once;
// later calls do nothing.
void installPopoverAccessibility();

} // namespace Nerlo
