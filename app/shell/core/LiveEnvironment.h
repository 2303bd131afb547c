#pragma once

#include "AppDelegate.h"

namespace Nerlo {

// Ends the launch feedback (a busy cursor) that a launcher shows for the start with this token, once that
// start has handed over to this Nerlo. Nothing for no token, or off X11.
void completeStartup(const QString& activationToken);

// What the running application's delegate is given: the kit's launch origin and login item, the desktop's
// activation, the theme.
AppDelegateEnvironment liveEnvironment(const QStringList& arguments);

} // namespace Nerlo
