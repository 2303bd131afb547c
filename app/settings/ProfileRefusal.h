#pragma once

#include <QString>

namespace Nerlo {

class Failure;

// Why a profile edit was not stored, in words for the page that made it: the rule the value breaks, or
// that the store could not take it. Looked up when called, so it follows the language in force.
QString profileRefusalText(const Failure& failure);

} // namespace Nerlo
