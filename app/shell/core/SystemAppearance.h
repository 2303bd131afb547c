#pragma once

#include "app/interface/widgets/Appearance.h"

#include <functional>

namespace Nerlo {

class DesktopSettingsPortal;

// The desktop-wide light or dark setting, which the "auto" theme follows: dark only when the portal's
// "color-scheme" prefers dark; no preference, light, an unknown value or no portal at all read as light.
// `done` runs later, on the portal's thread, and never once the portal is gone.
void systemAppearance(DesktopSettingsPortal& portal, std::function<void(Appearance)> done);

} // namespace Nerlo
