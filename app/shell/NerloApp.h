#pragma once

namespace Nerlo {

// What runs once at start, before the delegate's launch callbacks: the string tables in the in-app language
// and the kit's bootstrap with Nerlo's configuration.
class NerloApp {
public:
    NerloApp();
};

} // namespace Nerlo
