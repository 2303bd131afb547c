#pragma once

#include "app/shell/AppDelegate.h"

namespace Nerlo {

// What the running application's delegate is given: the kit's launch origin and login item, the desktop's
// activation, the theme.
AppDelegateEnvironment liveEnvironment(const QStringList& arguments);

} // namespace Nerlo
